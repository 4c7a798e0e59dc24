#pragma once
#include "low/shape.h"
