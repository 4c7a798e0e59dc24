#include "engine/core/nodes/menu_lookup.h"

#include <vector>

#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"

namespace eng {

namespace {

// A disabled menu takes no touch, so none of its items can be pressed.
bool inEnabledMenu(const MenuItem* item) {
    const auto* menu = dynamic_cast<const Menu*>(item->getParent());
    return !menu || menu->isEnabled();
}

bool pressable(const MenuItem* item) {
    return item && item->isEnabled() && inEnabledMenu(item) && item->isVisibleInTree();
}

// Every node in the order it is drawn: children below zero, the node, then the rest.
void inDrawingOrder(Node& node, std::vector<Node*>& out) {
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawingOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) inDrawingOrder(*children[i], out);
}

bool isCaption(const Node* node, const std::string& name) {
    const auto* label = dynamic_cast<const Label*>(node);
    return label && label->getString() == name && label->getOpacity() > 0 && label->isVisibleInTree();
}

// The item a caption names: the item it belongs to as a child, else the topmost pressable item
// drawn before it (beneath it) whose box holds the caption's centre.
MenuItem* itemUnder(const Label& caption, const std::vector<Node*>& drawn, size_t captionAt) {
    for (Node* n = caption.getParent(); n; n = n->getParent())
        if (auto* item = dynamic_cast<MenuItem*>(n)) return pressable(item) ? item : nullptr;
    const Rect box = caption.getWorldBoundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    for (size_t i = captionAt; i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(drawn[i]);
        if (pressable(item) && item->getWorldBoundingBox().containsPoint(centre)) return item;
    }
    return nullptr;
}

}  // namespace

std::vector<MenuItem*> pressableMenuItems(Node& root) {
    std::vector<Node*> drawn;
    inDrawingOrder(root, drawn);
    std::vector<MenuItem*> items;
    for (Node* node : drawn)
        if (auto* item = dynamic_cast<MenuItem*>(node); pressable(item)) items.push_back(item);
    return items;
}

MenuItem* findMenuItemNamed(Node& root, const std::string& name) {
    std::vector<Node*> drawn;
    inDrawingOrder(root, drawn);
    for (Node* node : drawn)
        if (auto* item = dynamic_cast<MenuItem*>(node); pressable(item) && item->showsName(name)) return item;
    // The topmost caption wins when several read the same.
    for (size_t i = drawn.size(); i-- > 0;)
        if (isCaption(drawn[i], name))
            if (MenuItem* item = itemUnder(*static_cast<const Label*>(drawn[i]), drawn, i)) return item;
    return nullptr;
}

}  // namespace eng
