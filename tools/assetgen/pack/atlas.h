#pragma once

#include <map>
#include <string>
#include <vector>

#include "paint/canvas.h"

namespace assetgen {

class AssetSink;

// A sprite sheet in the making: named pictures that are packed into one PNG and listed in a
// property list of the common sprite-sheet format (format 2).
//
// A rotated frame is stored turned 90 degrees clockwise in the sheet: its `frame` rectangle gives
// the unrotated width and height, and the region it occupies in the sheet is height x width. The
// unrotated pixel (u, v), v counted down from the top, lies at sheet pixel (x + h - 1 - v, y + u).
class Atlas {
public:
    explicit Atlas(std::string plistName);

    void add(std::string frameName, Canvas picture, bool rotated = false);
    // A frame whose picture overflows the box a sprite showing it takes (its source size), centred
    // on it: an effect larger than the body it belongs to, without making the body larger.
    void addOverflowing(std::string frameName, Canvas picture, int boxWidth, int boxHeight, bool rotated);
    bool empty() const { return frames_.empty(); }
    const std::string& plistName() const { return plistName_; }
    std::string textureName() const;

    // Packs the sheet, writes the PNG and the property list, and records each frame in the sink.
    void write(AssetSink& sink) const;

private:
    struct Frame {
        std::string name;
        Canvas picture;
        bool rotated;
        int boxWidth = 0, boxHeight = 0;  // the source size; 0 for the picture's own
    };
    std::string plistName_;
    std::vector<Frame> frames_;
};

// Every atlas of the pack by property-list name, made on first use.
class AtlasSet {
public:
    Atlas& operator[](const std::string& plistName);
    bool contains(const std::string& plistName) const { return atlases_.count(plistName) != 0; }
    const Atlas* find(const std::string& plistName) const;
    void writeAll(AssetSink& sink) const;

private:
    std::map<std::string, Atlas> atlases_;
};

}  // namespace assetgen
