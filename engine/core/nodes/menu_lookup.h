#pragma once

#include <string>
#include <vector>

namespace eng {

class MenuItem;
class Node;

// The visible, enabled menu item under `root` that shows `name`: first an item whose own text,
// image file or sprite frame is `name` (the first in drawing order); otherwise the item a caption
// of that text names. A caption is a visible label with some opacity that is a child of the item,
// or that is drawn after it with the centre of its box on the item's box (in world space); over
// two items, the one drawn later (on top) is named. nullptr when there is none.
MenuItem* findMenuItemNamed(Node& root, const std::string& name);

// Every visible, enabled menu item of an enabled menu (or of none) under `root`, in drawing order.
std::vector<MenuItem*> pressableMenuItems(Node& root);

}  // namespace eng
