#pragma once

// Small builders shared by the continue offer and the result screens.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "game/battle/battle_style.h"

namespace end_widgets {

inline float width(const eng::Node& node) { return node.getBoundingBox().size.width; }
inline float height(const eng::Node& node) { return node.getBoundingBox().size.height; }

// A text in the button font and the menu colour.
inline std::shared_ptr<eng::Label> menuLabel(const std::string& text, float size) {
    auto label = eng::Label::createWithTTF(text, battle_style::kFont, size);
    label->setTextColor(battle_style::kTextColour);
    return label;
}

// A text button calling `pressed`.
inline std::shared_ptr<eng::MenuItemLabel> textButton(const std::string& text, float size, float scaleX,
                                                      float scaleY, std::function<void()> pressed) {
    auto item = eng::MenuItemLabel::create(menuLabel(text, size),
                                           [pressed = std::move(pressed)](eng::Node*) { pressed(); });
    item->setScale(scaleX, scaleY);
    return item;
}

}  // namespace end_widgets
