#pragma once

#include <string>

#include "engine/math/geometry.h"

// Fonts and colours of the battle's texts and pictures.
namespace battle_style {

inline const std::string kFont = "ka1.ttf";
inline const std::string kSmallFont = "Minecraftia-Regular.ttf";  // small print and prompts
inline constexpr float kBaseFontSize = 15.0f;
inline constexpr eng::Color3B kTextColour{253, 192, 130};
inline constexpr eng::Color3B kDimmed{96, 96, 96};
inline constexpr eng::Color3B kBlack{0, 0, 0};

// "zone" + n + suffix: the zone art names.
inline std::string zoneArt(int n, const std::string& suffix) { return "zone" + std::to_string(n) + suffix; }

}  // namespace battle_style
