#pragma once

#include "engine/math/geometry.h"

// The design window the battle lays its HUD out in and the scale its sprites take to fit the
// device: two values every owner that builds nodes reads together.
struct ScreenFit {
    eng::Size window;
    eng::Vec2 scale{1, 1};
};
