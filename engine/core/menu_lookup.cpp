#include "engine/core/menu_lookup.h"

#include <vector>

#include "engine/core/label.h"
#include "engine/core/menu.h"

namespace eng {

namespace {

bool visibleChain(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Every node in the order it is drawn: children below zero, the node, then the rest.
void inDrawingOrder(Node& node, std::vector<Node*>& out) {
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawingOrder(*children[i], out);
    out.push_back(&node);
    for (; i < children.size(); ++i) inDrawingOrder(*children[i], out);
}

MenuItem* pressable(Node* node) {
    auto* item = dynamic_cast<MenuItem*>(node);
    return item && item->isEnabled() && visibleChain(item) ? item : nullptr;
}

}  // namespace

MenuItem* findMenuItemShowing(Node& root, const std::string& name) {
    std::vector<Node*> drawn;
    inDrawingOrder(root, drawn);
    for (Node* node : drawn)
        if (MenuItem* item = pressable(node); item && item->showsName(name)) return item;

    for (size_t i = 0; i < drawn.size(); ++i) {
        MenuItem* item = pressable(drawn[i]);
        if (!item) continue;
        const Rect box = item->getWorldBoundingBox();
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const auto* label = dynamic_cast<const Label*>(drawn[j]);
            if (!label || label->getString() != name || !visibleChain(label)) continue;
            const Rect caption = label->getWorldBoundingBox();
            if (box.containsPoint({caption.midX(), caption.midY()})) return item;
        }
    }
    return nullptr;
}

}  // namespace eng
