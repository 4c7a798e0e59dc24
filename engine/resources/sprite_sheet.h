#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/resources/plist.h"
#include "engine/resources/sprite_frame.h"

namespace eng {

// The frames of one sprite-sheet property list, before they enter the frame cache.
struct SpriteSheet {
    std::string texture;              // asset name of the sheet's image
    std::optional<Size> textureSize;  // from metadata, when given
    std::vector<SpriteFrame> frames;  // in file order
};

// Interprets a parsed property list as a sprite sheet. Accepts the common formats: 0 (x, y, width,
// height, offsetX, offsetY, originalWidth, originalHeight), 1 and 2 (frame, offset, rotated,
// sourceSize) and 3 (textureRect, textureRotated, spriteOffset, spriteSourceSize), decided per
// frame by the keys present. The texture is metadata's textureFileName, else the sheet's own name
// with ".png"; either way it lies in the sheet's folder. A frame that is malformed or reaches
// outside the texture fails the whole sheet: nothing half-loaded enters the cache.
std::optional<SpriteSheet> readSpriteSheet(const PlistValue& root, const std::string& plistName,
                                           std::string& error);

// `file` in the folder of the asset `owner` ("fx/a.plist" + "a.png" -> "fx/a.png").
std::string siblingAssetName(const std::string& owner, const std::string& file);

}  // namespace eng
