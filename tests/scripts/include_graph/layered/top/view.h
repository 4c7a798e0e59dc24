#pragma once
#include "low/shape.h"
#include "mid/body.h"
