#pragma once
#include "mid/body.h"
#include "low/shape.h"
