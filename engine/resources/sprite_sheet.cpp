/*
 * Converts a parsed sprite-sheet property list into frames ready for the resource cache.
 * readSpriteSheet validates the metadata, settles the texture name, then passes each dictionary to
 * readFrame, which picks a layout by the keys present and reads it through FrameFields. Each frame
 * is then checked against the image limit and, when the sheet states a size, against the sheet's
 * bounds. One bad frame rejects the whole sheet. All steps share a single error string, which must
 * be empty when frame reading starts because FrameFields treats any text in it as failure.
 */
#include "engine/resources/sprite_sheet.h"

#include <cmath>

#include "engine/resources/geometry_string.h"
#include "engine/resources/png_header.h"

namespace eng {

namespace {

// Every number of a sheet describes pixels of one image, which is at most kMaxImageSide a side; a
// number beyond that would turn into absurd sprite and body sizes or overflow integer conversions.
constexpr float kMaxSheetCoordinate = static_cast<float>(kMaxImageSide);

// Tests magnitude, so negative values down to -kMaxSheetCoordinate pass; offsets need that. NaN
// and infinity fail.
bool withinImage(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxSheetCoordinate; }

// Why a frame's geometry cannot be used, or "".
std::string geometryProblem(const SpriteFrame& frame) {
    // The far edges are tested as well as the parts: x 4000 with width 200 passes on each number
    // but ends at 4200, beyond 4096.
    const Rect& r = frame.rect;
    if (!withinImage(r.origin.x) || !withinImage(r.origin.y) || !withinImage(r.size.width) ||
        !withinImage(r.size.height) || !withinImage(r.maxX()) || !withinImage(r.maxY()))
        return "its rectangle is beyond the largest image";
    if (!withinImage(frame.offset.x) || !withinImage(frame.offset.y)) return "its offset is out of range";
    if (!withinImage(frame.originalSize.width) || !withinImage(frame.originalSize.height))
        return "its source size is beyond the largest image";
    return {};
}

// Reads typed entries of one frame's dictionary; the first problem is kept in `error`.
class FrameFields {
public:
    // Keeps references only, so the dictionary, name and error string must outlive this object.
    FrameFields(const PlistValue& dict, const std::string& frameName, std::string& error)
        : dict_(dict), frameName_(frameName), error_(error) {}

    bool has(const char* key) const { return dict_.find(key) != nullptr; }
    bool ok() const { return error_.empty(); }

    // A required rectangle: an absent key is an error here, unlike in point and size below.
    std::optional<Rect> rect(const char* key) {
        const std::string* text = stringOf(key);
        if (!text) return std::nullopt;
        auto r = parseRect(*text);
        if (!r) fail(key, "is not a rectangle \"{{x,y},{w,h}}\"");
        return r;
    }

    // An absent key gives the fallback without an error. A key that is present but malformed gives
    // nullopt and sets the error, so bad data is not silently replaced by the default.
    std::optional<Vec2> point(const char* key, Vec2 fallback) {
        if (!has(key)) return fallback;
        const std::string* text = stringOf(key);
        if (!text) return std::nullopt;
        auto p = parsePoint(*text);
        if (!p) fail(key, "is not a point \"{x,y}\"");
        return p;
    }

    std::optional<Size> size(const char* key, Size fallback) {
        if (!has(key)) return fallback;
        const std::string* text = stringOf(key);
        if (!text) return std::nullopt;
        auto s = parseSize(*text);
        if (!s) fail(key, "is not a size \"{w,h}\"");
        return s;
    }

    // <true/>, <false/>, or an integer 0/1 as some writers emit.
    bool flag(const char* key) {
        // False stands for an absent key, a real false and a bad type alike. Only ok() tells the
        // last one apart, so callers must check it after reading.
        const PlistValue* v = dict_.find(key);
        if (!v) return false;
        if (auto b = v->boolean()) return *b;
        if (auto i = v->integer()) return *i != 0;
        fail(key, "is not a boolean");
        return false;
    }

    // Passing nullopt as the fallback makes the key required. The range is tested on the double,
    // before narrowing to float.
    std::optional<float> number(const char* key, std::optional<float> fallback) {
        const PlistValue* v = dict_.find(key);
        if (!v) {
            if (!fallback) fail(key, "is missing");
            return fallback;
        }
        auto n = v->number();
        if (!n || !std::isfinite(*n) || std::fabs(*n) > kMaxSheetCoordinate) {
            fail(key, "is not a number in range");
            return std::nullopt;
        }
        return static_cast<float>(*n);
    }

private:
    const std::string* stringOf(const char* key) {
        const PlistValue* v = dict_.find(key);
        if (!v) {
            fail(key, "is missing");
            return nullptr;
        }
        // string() also answers for dates, so the type is checked first.
        const std::string* text = v->type() == PlistValue::Type::String ? v->string() : nullptr;
        if (!text) fail(key, "is not a string");
        return text;
    }

    void fail(const char* key, const char* what) {
        // Later failures leave the first message in place, since they are often found while
        // reading on past it.
        if (error_.empty()) error_ = "frame '" + frameName_ + "': '" + key + "' " + what;
    }

    const PlistValue& dict_;
    const std::string& frameName_;
    std::string& error_;
};

// Reads one frame in whichever layout its keys show; the sheet's metadata is not consulted for a
// format number. If several layouts are present, "textureRect" wins over "frame", and "frame" over
// "x".
std::optional<SpriteFrame> readFrame(const std::string& name, const PlistValue& dict, std::string& error) {
    if (!dict.isDict()) {
        error = "frame '" + name + "' is not a dictionary";
        return std::nullopt;
    }
    FrameFields f(dict, name, error);
    SpriteFrame frame;
    frame.name = name;
    if (f.has("textureRect")) {  // format 3
        auto rect = f.rect("textureRect");
        if (!rect) return std::nullopt;
        frame.rect = *rect;
        // A bad flag does not stop the reading here; the ok() check at the end of the function
        // catches it.
        frame.rotated = f.flag("textureRotated");
        auto offset = f.point("spriteOffset", {});
        // Without a source size the frame counts as untrimmed, so its content size is the
        // rectangle's own.
        auto source = f.size("spriteSourceSize", rect->size);
        if (!offset || !source) return std::nullopt;
        frame.offset = *offset;
        frame.originalSize = *source;
    } else if (f.has("frame")) {  // formats 1 and 2
        auto rect = f.rect("frame");
        if (!rect) return std::nullopt;
        frame.rect = *rect;
        frame.rotated = f.flag("rotated");
        auto offset = f.point("offset", {});
        auto source = f.size("sourceSize", rect->size);
        if (!offset || !source) return std::nullopt;
        frame.offset = *offset;
        frame.originalSize = *source;
    } else if (f.has("x")) {  // format 0
        // All six numbers are read before any check, and the error names the first bad one.
        auto x = f.number("x", std::nullopt), y = f.number("y", std::nullopt);
        auto w = f.number("width", std::nullopt), h = f.number("height", std::nullopt);
        auto ox = f.number("offsetX", 0.0f), oy = f.number("offsetY", 0.0f);
        // Each nullopt from number comes with an error, so past this check all six values can be
        // dereferenced.
        if (!f.ok()) return std::nullopt;
        if (*w < 0 || *h < 0) {
            error = "frame '" + name + "': negative width or height";
            return std::nullopt;
        }
        // Some writers store the untrimmed size negated.
        auto ow = f.number("originalWidth", *w), oh = f.number("originalHeight", *h);
        if (!f.ok()) return std::nullopt;
        frame.rect = Rect{*x, *y, *w, *h};
        frame.offset = Vec2{*ox, *oy};
        frame.originalSize = Size{std::fabs(*ow), std::fabs(*oh)};
    } else {
        error = "frame '" + name + "' has no 'frame', 'textureRect' or 'x'";
        return std::nullopt;
    }
    // Needed for the flags, whose errors do not show in their return value.
    if (!f.ok()) return std::nullopt;
    return frame;
}

// The region a frame occupies in the sheet: width and height swap when it is stored rotated.
Rect footprint(const SpriteFrame& frame) {
    // A 30 x 50 frame at (10, 20) stored rotated covers 50 x 30 pixels: x 10 to 60, y 20 to 50.
    const Size s = frame.rect.size;
    return frame.rotated ? Rect{frame.rect.origin.x, frame.rect.origin.y, s.height, s.width} : frame.rect;
}

}  // namespace

// Places a file in the folder of the asset that names it: "ui/hud.plist" with "hud.png" gives
// "ui/hud.png". An owner without a slash leaves the file name as it is.
std::string siblingAssetName(const std::string& owner, const std::string& file) {
    size_t slash = owner.find_last_of('/');
    return slash == std::string::npos ? file : owner.substr(0, slash + 1) + file;
}

std::optional<SpriteSheet> readSpriteSheet(const PlistValue& root, const std::string& plistName,
                                           std::string& error) {
    // Text left over from an earlier call would make every FrameFields::ok() fail.
    error.clear();
    if (!root.isDict()) {
        error = "root is not a dictionary";
        return std::nullopt;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        error = frames ? "'frames' is not a dictionary" : "no 'frames' dictionary";
        return std::nullopt;
    }

    SpriteSheet sheet;
    std::string textureFile;
    if (const PlistValue* meta = root.find("metadata")) {
        if (!meta->isDict()) {
            error = "'metadata' is not a dictionary";
            return std::nullopt;
        }
        if (const PlistValue* tex = meta->find("textureFileName")) {
            if (tex->type() != PlistValue::Type::String) {
                error = "'metadata/textureFileName' is not a string";
                return std::nullopt;
            }
            textureFile = *tex->string();
        }
        // The size may be absent, which skips the bounds check on frames, but a size that is
        // present must parse.
        if (const PlistValue* size = meta->find("size")) {
            const std::string* text = size->type() == PlistValue::Type::String ? size->string() : nullptr;
            sheet.textureSize = text ? parseSize(*text) : std::nullopt;
            if (!sheet.textureSize) {
                error = "'metadata/size' is not a size \"{w,h}\"";
                return std::nullopt;
            }
            if (!withinImage(sheet.textureSize->width) || !withinImage(sheet.textureSize->height)) {
                error = "'metadata/size' is beyond the largest image (" + std::to_string(kMaxImageSide) +
                        " a side)";
                return std::nullopt;
            }
        }
    }
    // An absent and an empty texture name are treated alike: the sheet's own name is used with its
    // last extension replaced, so "ui/hud.v2.plist" gives "hud.v2.png". Without a slash,
    // find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole name.
    if (textureFile.empty()) {
        std::string base = plistName.substr(plistName.find_last_of('/') + 1);
        size_t dot = base.find_last_of('.');
        textureFile = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    sheet.texture = siblingAssetName(plistName, textureFile);

    // Keys and items run in parallel, so index i gives a frame's name and its dictionary.
    const auto& names = frames->keys();
    const auto& dicts = frames->items();
    sheet.frames.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        auto frame = readFrame(names[i], dicts[i], error);
        if (!frame) return std::nullopt;
        // number() already limits single values in the "x" layout, but rectangles, points and
        // sizes parsed from text get their range check only here.
        if (const std::string problem = geometryProblem(*frame); !problem.empty()) {
            error =
                "frame '" + names[i] + "': " + problem + " (" + std::to_string(kMaxImageSide) + " a side)";
            return std::nullopt;
        }
        frame->texture = sheet.texture;
        // A stated size with a zero side is treated as unknown, and the bounds check is skipped.
        if (sheet.textureSize && sheet.textureSize->width > 0 && sheet.textureSize->height > 0) {
            // The stored region is tested rather than the rect, because a rotated frame may fit
            // one way and not the other. Touching the far edge is allowed: a region ending at 1024
            // fits a sheet 1024 wide.
            Rect region = footprint(*frame);
            if (region.minX() < 0 || region.minY() < 0 || region.maxX() > sheet.textureSize->width ||
                region.maxY() > sheet.textureSize->height) {
                error = "frame '" + names[i] + "' lies outside the " +
                        std::to_string(static_cast<long>(sheet.textureSize->width)) + "x" +
                        std::to_string(static_cast<long>(sheet.textureSize->height)) + " texture";
                return std::nullopt;
            }
        }
        sheet.frames.push_back(std::move(*frame));
    }
    return sheet;
}

}  // namespace eng
