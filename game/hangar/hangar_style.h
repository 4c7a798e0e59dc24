#pragma once

#include <memory>
#include <string>

#include "engine/core/nodes/label.h"
#include "engine/math/geometry.h"

// Fonts of the hangar's texts and the one way its labels are made.
namespace hangar_style {

inline const std::string kFont = "ka1.ttf";
inline const std::string kSmallPrint = "Minecraftia-Regular.ttf";
inline constexpr float kBaseFontSize = 15.0f;

inline std::shared_ptr<eng::Label> label(const std::string& text, float size, float scaleX, float scaleY,
                                         eng::Color3B colour, const std::string& font = kFont) {
    auto l = eng::Label::createWithTTF(text, font, size);
    l->setScale(scaleX, scaleY);
    l->setTextColor(colour);
    return l;
}

// Width and height of a node's box once scaled.
inline float widthOf(const eng::Node& n) { return n.getBoundingBox().size.width; }
inline float heightOf(const eng::Node& n) { return n.getBoundingBox().size.height; }

}  // namespace hangar_style
