#pragma once
#include "shape_parts.h"
#include "low/shape.h"
