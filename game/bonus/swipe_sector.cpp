#include "game/bonus/swipe_sector.h"

#include <cmath>
#include <numbers>

namespace swipe {

int sectorOfAngle(double a) {
    if (a > 0 && a < 90) return 1;
    if (a >= 90) return 2;
    if (a > -90 && a < 0) return 3;
    if (a < -90) return 4;
    return kNoSector;
}

double angleDegrees(eng::Vec2 from, eng::Vec2 to) {
    // In double, so a point straight below gives exactly -90 and one straight right exactly 0.
    const double dx = static_cast<double>(to.x) - static_cast<double>(from.x);
    const double dy = static_cast<double>(to.y) - static_cast<double>(from.y);
    return std::atan2(dy, dx) * (180.0 / std::numbers::pi);
}

float nextSpeed(float speed, int sector, int lastSector) {
    if (sector == kNoSector) return speed;
    return sector == lastSector ? speed + kSpeedStep : kSpeedStep;
}

}  // namespace swipe
