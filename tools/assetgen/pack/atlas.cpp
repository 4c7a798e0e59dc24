/*
 * Packs named pictures into one sheet and describes them in a matching property list. Atlas::write
 * goes over the frames twice after packing: first it draws each picture where packShelves put it,
 * then it writes the coordinates from the same placements. Frame i, footprint i and placement i
 * belong together, so the three lists must keep one order. The sink throws on a repeated file or
 * frame name, which stops the write. AtlasSet makes atlases by name and writes them in name order.
 */
#include "pack/atlas.h"

#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "pack/asset_sink.h"
#include "pack/plist_writer.h"
#include "pack/shelf_packer.h"

namespace assetgen {
namespace {

constexpr int kPadding = 2;

std::string sizeText(int w, int h) {
    char text[48];
    std::snprintf(text, sizeof text, "{%d,%d}", w, h);
    return text;
}

std::string rectText(int x, int y, int w, int h) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return text;
}

}  // namespace

Atlas::Atlas(std::string plistName) : plistName_(std::move(plistName)) {
    // Seven characters leave at least one before the ending: "a.plist" passes and gives "a.png",
    // while ".plist" alone is refused.
    if (plistName_.size() < 7 || plistName_.substr(plistName_.size() - 6) != ".plist") {
        throw std::runtime_error("atlas name must end in .plist: " + plistName_);
    }
}

std::string Atlas::textureName() const { return plistName_.substr(0, plistName_.size() - 6) + ".png"; }

void Atlas::addOverflowing(std::string frameName, Canvas picture, int boxWidth, int boxHeight, bool rotated) {
    frames_.push_back({std::move(frameName), std::move(picture), rotated, boxWidth, boxHeight});
}

void Atlas::add(std::string frameName, Canvas picture, bool rotated) {
    frames_.push_back({std::move(frameName), std::move(picture), rotated});
}

void Atlas::write(AssetSink& sink) const {
    std::vector<PackSize> footprints;
    footprints.reserve(frames_.size());
    for (const auto& f : frames_) {
        const int w = f.picture.width(), h = f.picture.height();
        // A rotated picture takes up its height across and its width down, so the packer gets the
        // sides swapped.
        footprints.push_back(f.rotated ? PackSize{h, w} : PackSize{w, h});
    }
    const PackResult packed = packShelves(footprints, kPadding);

    Canvas sheet(packed.sheetWidth, packed.sheetHeight);
    cairo_t* cr = sheet.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        const int w = f.picture.width(), h = f.picture.height();
        const PackPlacement at = packed.placements[i];
        cairo_surface_flush(f.picture.surface());
        cairo_save(cr);
        if (f.rotated) {
            // Quarter turn clockwise: the picture's top edge becomes the region's right edge.
            cairo_translate(cr, at.x + h, at.y);
            // For a 10 x 4 picture placed at (2,2) the origin moves to (6,2); after the turn its
            // top left pixel lands at (5,2) and the rows below it go further left.
            cairo_rotate(cr, std::numbers::pi / 2);
        } else {
            cairo_translate(cr, at.x, at.y);
        }
        // With the SOURCE operator an unclipped paint would also clear everything outside the
        // picture, wiping the frames already drawn.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, f.picture.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    sink.writePng(textureName(), sheet);

    PlistWriter plist;
    plist.beginDict();
    plist.key("frames");
    plist.beginDict();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        const int w = f.picture.width(), h = f.picture.height();
        const PackPlacement at = packed.placements[i];
        plist.key(f.name);
        plist.beginDict();
        plist.entry("frame", rectText(at.x, at.y, w, h));
        plist.entry("offset", "{0,0}");
        plist.entryBool("rotated", f.rotated);
        const int boxW = f.boxWidth > 0 ? f.boxWidth : w, boxH = f.boxHeight > 0 ? f.boxHeight : h;
        // The picture is centred on its box, so a larger one gets a negative corner: 60 x 40 in a
        // 40 x 40 box gives {{-10,0},{60,40}}.
        plist.entry("sourceColorRect", rectText((boxW - w) / 2, (boxH - h) / 2, w, h));
        plist.entry("sourceSize", sizeText(boxW, boxH));
        plist.endDict();
        sink.recordFrame(f.name, plistName_);
    }
    plist.endDict();
    plist.key("metadata");
    plist.beginDict();
    plist.entryInteger("format", 2);
    plist.entry("textureFileName", textureName());
    plist.entry("realTextureFileName", textureName());
    plist.entry("size", sizeText(packed.sheetWidth, packed.sheetHeight));
    plist.endDict();
    plist.endDict();
    sink.writeFile(plistName_, plist.finish());
}

Atlas& AtlasSet::operator[](const std::string& plistName) {
    auto it = atlases_.find(plistName);
    // The Atlas is constructed only on a miss, and map entries don't move, so references handed
    // out earlier stay valid as more atlases are added.
    if (it == atlases_.end()) it = atlases_.emplace(plistName, Atlas(plistName)).first;
    return it->second;
}

const Atlas* AtlasSet::find(const std::string& plistName) const {
    auto it = atlases_.find(plistName);
    return it == atlases_.end() ? nullptr : &it->second;
}

void AtlasSet::writeAll(AssetSink& sink) const {
    for (const auto& [name, atlas] : atlases_) atlas.write(sink);
}

}  // namespace assetgen
