#pragma once

#include <memory>

namespace eng {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace eng

// The weapon-switch panel in the top-right corner: one button per slot, a highlight over the
// active one, and each slot's weapon icon and name.
struct WeaponSwitchPanel {
    std::shared_ptr<eng::Menu> menu;
    std::shared_ptr<eng::MenuItemSprite> button1;
    std::shared_ptr<eng::MenuItemSprite> button2;
    std::shared_ptr<eng::Sprite> highlight;
    std::shared_ptr<eng::Sprite> icon1;
    std::shared_ptr<eng::Sprite> icon2;
    std::shared_ptr<eng::Label> label1;
    std::shared_ptr<eng::Label> label2;
};
