/*
 * Finds a pressable menu item by the name a user would see, in up to two passes over the node
 * tree. The first asks the items whether they show the name themselves. If none does, the second
 * gathers matching labels and pressable items, then pairs a label with an item by ancestry or by
 * position.
 */
#include "engine/core/menu_lookup.h"

#include <vector>

#include "engine/core/label.h"
#include "engine/core/menu.h"

namespace eng {

namespace {

// One hidden ancestor is enough to hide a node, so the walk goes on past the search root to the
// top of the tree.
bool visibleChain(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool pressable(const MenuItem* item) { return item && item->isEnabled() && visibleChain(item); }

MenuItem* itemShowing(Node& node, const std::string& name) {
    if (auto* item = dynamic_cast<MenuItem*>(&node); pressable(item) && item->showsName(name)) return item;
    for (const auto& child : node.getChildren())
        if (auto* found = itemShowing(*child, name)) return found;
    return nullptr;
}

// Visible labels of that text and pressable items, each in drawing order.
void collect(Node& node, const std::string& name, std::vector<const Label*>& captions,
             std::vector<MenuItem*>& items) {
    if (auto* label = dynamic_cast<const Label*>(&node);
        label && label->getString() == name && label->getOpacity() > 0 && visibleChain(label))
        captions.push_back(label);
    if (auto* item = dynamic_cast<MenuItem*>(&node); pressable(item)) items.push_back(item);
    for (const auto& child : node.getChildren()) collect(*child, name, captions, items);
}

MenuItem* itemUnder(const Label& caption, const std::vector<MenuItem*>& items) {
    // A caption inside an item belongs to the nearest such item. If that one cannot be pressed the
    // answer is nullptr, with no search by position, so the caption of a disabled button does not
    // press a button behind it.
    for (Node* n = caption.getParent(); n; n = n->getParent())
        if (auto* item = dynamic_cast<MenuItem*>(n)) return pressable(item) ? item : nullptr;
    const Rect box = caption.getWorldBoundingBox();
    const Vec2 centre{box.midX(), box.midY()};
    MenuItem* found = nullptr;
    // There is no early exit: where boxes overlap, the last item in drawing order wins.
    for (MenuItem* item : items)
        if (item->getWorldBoundingBox().containsPoint(centre)) found = item;
    return found;
}

}  // namespace

MenuItem* findMenuItemNamed(Node& root, const std::string& name) {
    if (MenuItem* item = itemShowing(root, name)) return item;
    std::vector<const Label*> captions;
    std::vector<MenuItem*> items;
    collect(root, name, captions, items);
    for (const Label* caption : captions)
        if (MenuItem* item = itemUnder(*caption, items)) return item;
    return nullptr;
}

}  // namespace eng
