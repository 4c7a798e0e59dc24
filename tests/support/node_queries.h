#pragma once

// Finding nodes by the picture they show, for tests of screens.

#include <string>
#include <vector>

#include "engine/core/nodes/node.h"

// The image file or sprite frame a node shows; empty for nodes without a picture.
inline std::string imageOf(const eng::Node& node) {
    eng::NodeInfo info;
    node.inspect(info);
    return info.image;
}

// Direct children of `parent` showing an image or frame whose name starts with `prefix`.
inline std::vector<eng::Node*> childrenShowing(const eng::Node& parent, const std::string& prefix) {
    std::vector<eng::Node*> found;
    for (const auto& child : parent.getChildren())
        if (imageOf(*child).rfind(prefix, 0) == 0) found.push_back(child.get());
    return found;
}
