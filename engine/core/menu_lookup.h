#pragma once

#include <string>

namespace eng {

class MenuItem;
class Node;

// The visible, enabled menu item under `root` that shows `name`: by its own label text, image
// file or sprite frame first; else by a caption, a visible label reading `name` that is drawn
// after the item with its centre on the item (a caption over a picture button). The first in
// drawing order wins; nullptr when none shows the name. Used by tools that press items by name.
MenuItem* findMenuItemShowing(Node& root, const std::string& name);

}  // namespace eng
