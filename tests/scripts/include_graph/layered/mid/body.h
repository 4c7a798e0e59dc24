#pragma once
#include "low/shape.h"
#include "shape_parts.h"
