#pragma once

#include <memory>
#include <string>

#include "engine/math/geometry.h"

namespace eng {

// A picture: a region of a texture (an image file), maybe stored rotated in a sprite sheet.
//
// `rect` is in texture pixels with the origin at the image's top-left corner, y down, as sheet
// files give it. A rotated frame is stored turned a quarter clockwise: `rect` still holds the
// unrotated width w and height h, the pixels occupy the h x w region at rect.origin, and the
// unrotated pixel (u, v) (v counted down from the picture's top) sits at texture pixel
// (x + h - 1 - v, y + u). So the picture's top edge runs down the region's right edge; to draw it,
// take the h x w region and turn it a quarter anticlockwise.
struct SpriteFrame {
    std::string name;          // frame name, or the image file name for a whole image
    std::string texture;       // asset name of the image the pixels come from; empty for a placeholder
    Rect rect;                 // region in the texture, with the frame's unrotated width and height
    bool rotated = false;      // stored turned a quarter clockwise in the sheet
    Vec2 offset;               // offset of the trimmed rectangle's centre from the source centre (y up)
    Size originalSize;         // untrimmed size: the content size of a sprite showing the frame
    bool placeholder = false;  // nothing to show: the renderer draws a magenta and black checker
};

using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

}  // namespace eng
