#include "low/shape.h"
#include "mid/body.h"
#include <vector>
