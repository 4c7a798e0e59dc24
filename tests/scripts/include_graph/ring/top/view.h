#pragma once
#include "mid/body.h"
