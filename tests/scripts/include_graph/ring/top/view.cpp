#include <vector>

#include "low/shape.h"
#include "mid/body.h"
