#pragma once

#include <optional>
#include <string_view>

#include "engine/math/geometry.h"

namespace eng {

// Readers for the geometry strings of property lists: "{x,y}" and "{{x,y},{w,h}}". Spaces may
// stand around every brace, comma and number; anything else, a missing part, trailing text or a
// number that is not finite makes the whole string invalid. Sizes must not be negative.
std::optional<Vec2> parsePoint(std::string_view text);
std::optional<Size> parseSize(std::string_view text);
std::optional<Rect> parseRect(std::string_view text);

}  // namespace eng
