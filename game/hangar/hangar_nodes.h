#pragma once

#include <array>
#include <memory>

namespace eng {
class Label;
class Layer;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace eng

// The main panel: balance, the item in view with its arrows, UPGRADE and EQUIP, and the two
// corner buttons; and the prompt over everything.
struct HangarMainNodes {
    std::shared_ptr<eng::Layer> spareLayer;  // stays empty
    std::shared_ptr<eng::Layer> scoreLayer;  // holds the hidden high score
    std::shared_ptr<eng::Layer> mainLayer;
    std::shared_ptr<eng::Layer> weaponPanel;  // the enhancement panel: shown while a weapon is in view
    std::shared_ptr<eng::Label> highScore;
    std::shared_ptr<eng::Label> title;
    std::shared_ptr<eng::Label> balance;
    std::shared_ptr<eng::Label> spent;
    std::shared_ptr<eng::Sprite> crystal;
    std::shared_ptr<eng::Label> name;
    std::shared_ptr<eng::Sprite> itemPicture;
    std::shared_ptr<eng::Label> level;
    std::shared_ptr<eng::Label> upgradeCaption;
    std::shared_ptr<eng::Sprite> priceIcon;
    std::shared_ptr<eng::Label> price;
    std::shared_ptr<eng::MenuItemSprite> upgradeButton;
    std::shared_ptr<eng::MenuItemSprite> equipButton;
    std::shared_ptr<eng::Label> equipCaption;
    std::shared_ptr<eng::MenuItemSprite> leftArrow;
    std::shared_ptr<eng::MenuItemSprite> rightArrow;
    std::shared_ptr<eng::MenuItemSprite> playButton;
    std::shared_ptr<eng::MenuItemSprite> resetButton;
    std::shared_ptr<eng::Menu> menu;
    std::shared_ptr<eng::Sprite> prompt;
    std::shared_ptr<eng::Label> status;
};

// One of the two enhanced forms in the enhancement panel.
struct EnhancementOptionNodes {
    std::shared_ptr<eng::MenuItemSprite> button;
    std::shared_ptr<eng::Sprite> picture;
    std::shared_ptr<eng::Label> name;
    std::shared_ptr<eng::Sprite> priceIcon;
    std::shared_ptr<eng::Label> price;
    // Drawn over a form that cannot be bought yet: a rim over the darkened button and a lock
    // where the form's picture sits. Opaque while locked, transparent otherwise.
    std::shared_ptr<eng::Sprite> lockedRim;
    std::shared_ptr<eng::Sprite> lock;
};

struct EnhancementNodes {
    std::shared_ptr<eng::Label> heading;
    std::array<EnhancementOptionNodes, 2> options;
    std::shared_ptr<eng::Menu> menu;
};

// The pod panel: the three ship parts the next version needs and the next pod.
struct PodPanelNodes {
    std::shared_ptr<eng::Node> panel;
    std::shared_ptr<eng::Menu> menu;  // empty
    std::shared_ptr<eng::Label> heading;
    std::array<std::shared_ptr<eng::Sprite>, 3> parts;  // booster, engine, chassis
    std::array<std::shared_ptr<eng::Label>, 3> counts;
    std::shared_ptr<eng::Sprite> nextPod;
};
