#include "engine/resources/resources.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"
#include "engine/resources/particle_plist.h"
#include "engine/resources/plist.h"
#include "engine/resources/png_header.h"
#include "engine/resources/sprite_sheet.h"
#include "engine/resources/ttf_font_metrics.h"

namespace eng {

namespace {

// Why a name taken from a data file may not be looked up, or "" when it may.
std::string refusal(const std::string& name) {
    if (name.empty()) return "empty name";
    // Both slashes count on every platform, and has_root_name also catches a drive such as "C:"
    // where the platform has them.
    if (name[0] == '/' || name[0] == '\\' || std::filesystem::path(name).has_root_name())
        return "absolute path";
    size_t start = 0;
    // Compares whole path parts: "a/../b" is refused at its second part, while "a..b" passes. With
    // `<=` a name ending in a slash has its empty last part checked too, and the final `start` of
    // size + 1 ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "'..' in path";
        start = end + 1;
    }
    return "";
}

}  // namespace

// The font metrics find files through fullPath and report failures through the same log and
// missing list as other assets. The callbacks hold `this`, so the object must stay at its address
// while fonts_ lives.
Resources::Resources()
    : fonts_(std::make_unique<TtfFontMetrics>([this](const std::string& font) { return fullPath(font); },
                                              [this](const std::string& font, const std::string& reason) {
                                                  // An empty reason means the font was not found; any
                                                  // other text says what is wrong with it.
                                                  if (reason.empty()) {
                                                      reportMissing("font", font);
                                                  } else {
                                                      reportBroken("font", font, reason);
                                                  }
                                              })) {}

Resources::~Resources() = default;

Resources& resources() {
    static Resources instance;
    return instance;
}

void Resources::logOnce(const std::string& line) const {
    // insert() reports true only for a line not seen since the last clearCaches(). The "%s" keeps
    // a percent sign in an asset name from being read as a format.
    if (logged_.insert(line).second) logf("%s", line.c_str());
}

void Resources::reportMissing(const std::string& what, const std::string& name) {
    missing_.insert(name);
    logOnce("resources: missing " + what + " '" + name + "'");
}

void Resources::reportBroken(const std::string& what, const std::string& name, const std::string& reason) {
    // A broken asset joins the missing ones as well; only its log line tells the two apart.
    missing_.insert(name);
    logOnce("resources: broken " + what + " '" + name + "': " + reason);
}

// --- search paths ---

void Resources::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    // Everything cached, misses too, was found under the old folders and may resolve differently
    // now.
    clearCaches();
}

std::string Resources::fullPath(const std::string& name) const {
    std::string why = refusal(name);
    if (!why.empty()) {
        logOnce("resources: refused asset name '" + name + "': " + why);
        return "";
    }
    std::error_code ec;
    // Without search paths the name is taken relative to the working directory, as it is for an
    // empty folder entry below.
    if (searchPaths_.empty()) return std::filesystem::is_regular_file(name, ec) ? name : "";
    // The first folder holding the file wins, so the order of the paths is their priority. Errors
    // go to `ec` and count as no match, so an unreadable folder does not stop the search.
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return "";
}

// --- images ---

std::optional<Size> Resources::imageSize(const std::string& file) {
    auto cached = imageSizes_.find(file);
    // May be an empty optional: an image that failed once is not looked for again.
    if (cached != imageSizes_.end()) return cached->second;
    std::optional<Size> size;
    std::string path = fullPath(file);
    if (path.empty()) {
        reportMissing("image", file);
    } else {
        // The whole chunk layout, not only the header: a picture that could never decode is laid
        // out at the placeholder's size, as the window will draw it.
        PngSize png = checkPngFile(path);
        if (!png.size) reportBroken("image", file, png.error);
        size = png.size;
    }
    imageSizes_.emplace(file, size);
    return size;
}

SpriteFramePtr Resources::imageFrame(const std::string& file) {
    auto cached = imageFrames_.find(file);
    if (cached != imageFrames_.end()) return cached->second;
    SpriteFramePtr frame;
    // A loose image becomes a frame that covers its whole picture, with the file name serving as
    // both frame name and texture.
    if (auto size = imageSize(file)) {
        auto f = std::make_shared<SpriteFrame>();
        f->name = file;
        f->texture = file;
        f->rect = Rect{0, 0, size->width, size->height};
        f->originalSize = *size;
        frame = std::move(f);
    } else {
        frame = placeholderFrame(file);
    }
    imageFrames_.emplace(file, frame);
    return frame;
}

SpriteFramePtr Resources::placeholderFrame(const std::string& name) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = name;
    f->rect = Rect{0, 0, kPlaceholderSize.width, kPlaceholderSize.height};
    f->originalSize = kPlaceholderSize;
    f->placeholder = true;
    return f;
}

SpriteFramePtr Resources::placeholder(const std::string& name) {
    auto cached = fallbacks_.find(name);
    if (cached != fallbacks_.end()) return cached->second;
    // Reached only on the first request for the name; placeholderFrame itself neither caches nor
    // reports.
    reportMissing("sprite frame", name);
    return fallbacks_.emplace(name, placeholderFrame(name)).first->second;
}

// --- sprite sheets ---

bool Resources::addSpriteFramesFromFile(const std::string& plist) {
    // The outcome of the first load stands either way: a failed sheet is not tried again until
    // clearCaches().
    if (loadedSheets_.count(plist)) return true;
    if (failedSheets_.count(plist)) return false;

    std::string error;
    std::optional<SpriteSheet> sheet;
    std::string path = fullPath(plist);
    if (path.empty()) {
        error = "file not found";
    } else if (PlistResult parsed = parsePlistFile(path); !parsed) {
        error = parsed.error;
    } else {
        sheet = readSpriteSheet(*parsed.value, plist, error);
    }
    if (!sheet) {
        failedSheets_.insert(plist);
        missing_.insert(plist);
        logOnce("resources: cannot load sprite sheet '" + plist + "': " + error);
        return false;
    }
    // The frames still give sizes for the layout when the texture is gone; the miss is logged.
    imageSize(sheet->texture);
    for (SpriteFrame& frame : sheet->frames) {
        // Copied because the move below takes the frame's own name away.
        std::string name = frame.name;
        // A frame of the same name from an earlier sheet is replaced in the table; whoever holds
        // the old pointer keeps the old frame.
        frames_[name] = std::make_shared<const SpriteFrame>(std::move(frame));
        // Drops a placeholder made before the sheet was loaded, now that the name has a real
        // frame.
        fallbacks_.erase(name);
    }
    loadedSheets_.insert(plist);
    sheetTextures_[plist] = sheet->texture;
    return true;
}

std::string Resources::sheetTexture(const std::string& plist) const {
    auto it = sheetTextures_.find(plist);
    return it == sheetTextures_.end() ? std::string() : it->second;
}

void Resources::preloadPictures(std::vector<std::string> files) {
    preload_ = std::move(files);
    // Changes with every new list, even an equal one, so a reader can compare numbers instead of
    // lists.
    ++preloadGeneration_;
}

SpriteFramePtr Resources::spriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

bool Resources::hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

SpriteFramePtr Resources::spriteFrameOrFallback(const std::string& name) {
    // Tries the sheets first, then an earlier placeholder, then an image file of that name. Since
    // frames_ comes first, a sheet loaded later takes over from a loose image.
    if (auto frame = spriteFrame(name)) return frame;
    if (auto cached = fallbacks_.find(name); cached != fallbacks_.end()) return cached->second;
    // The cache test spares a search on disk. A name with no file goes to placeholder() and is
    // reported as a missing sprite frame, not as a missing image.
    if (imageFrames_.count(name) || !fullPath(name).empty()) return imageFrame(name);
    return placeholder(name);
}

// --- particles ---

std::shared_ptr<const ParticleConfig> Resources::particleConfig(const std::string& plist) {
    auto cached = particles_.find(plist);
    if (cached != particles_.end()) return cached->second;

    std::optional<ParticleConfig> config;
    std::string path = fullPath(plist);
    if (path.empty()) {
        reportMissing("particle effect", plist);
    } else {
        std::string error;
        PlistResult parsed = parsePlistFile(path);
        if (parsed) {
            config = readParticleConfig(*parsed.value, plist, error);
        } else {
            error = parsed.error;
        }
        if (!config) reportBroken("particle effect", plist, error);
    }
    // A missing or broken effect becomes a default emitter that carries only the name. It is
    // cached like a real one, so the file is not parsed again.
    if (!config) {
        config.emplace();
        config->name = plist;
    }
    auto shared = std::make_shared<const ParticleConfig>(std::move(*config));
    particles_.emplace(plist, shared);
    return shared;
}

// --- fonts and caches ---

FontMetrics& Resources::fonts() { return *fonts_; }

TtfFontMetrics& Resources::ttfMetrics() { return *fonts_; }

void Resources::clearCaches() {
    // Only the tables let go here; frames and particle configs already handed out live on in their
    // shared pointers.
    imageSizes_.clear();
    imageFrames_.clear();
    frames_.clear();
    fallbacks_.clear();
    loadedSheets_.clear();
    sheetTextures_.clear();
    failedSheets_.clear();
    preload_.clear();
    // Counted up, not reset, so a reader that remembers the old number notices that the list is
    // gone.
    ++preloadGeneration_;
    particles_.clear();
    missing_.clear();
    // Forgetting the logged lines lets an asset that is still missing be reported again after the
    // reset.
    logged_.clear();
    fonts_->clear();
}

}  // namespace eng
