#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/resources/font_metrics.h"
#include "engine/resources/particle_config.h"
#include "engine/resources/sprite_frame.h"

namespace eng {

class TtfFontMetrics;

// Looks assets up by name along search paths (a player's folder before the default pack) and
// caches what it has read. A missing or broken file is logged once by name and replaced by a
// visible placeholder, so the game keeps running. Every log line starts with "resources: ".
class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Folders tried in order; an empty list means the current directory. Clears the caches.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Full path of the first match along the search paths, or "" when there is none. Names come
    // from data files, so absolute names and names with a ".." segment are refused (logged once).
    std::string fullPath(const std::string& name) const;

    // Size of an image file in pixels (read from its PNG header); nullopt when missing or broken.
    std::optional<Size> imageSize(const std::string& file);
    // A frame showing a whole image file; a placeholder when the file is missing or broken.
    SpriteFramePtr imageFrame(const std::string& file);

    // Loads a sprite-sheet property list into the frame cache; false (logged once) when it fails.
    // Loading a sheet again does nothing. A later sheet's frame replaces an earlier one of that name.
    bool addSpriteFramesFromFile(const std::string& plist);
    // The named frame from loaded sheets; nullptr when none has it.
    SpriteFramePtr spriteFrame(const std::string& name) const;
    // The named frame, else an image file of that name, else a placeholder (logged once).
    SpriteFramePtr spriteFrameOrFallback(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    // The image file a loaded sprite sheet takes its pixels from; "" when the sheet is not loaded.
    std::string sheetTexture(const std::string& plist) const;

    // Image files to have ready before they are first drawn, in order: each renderer decodes them
    // a few a frame (a screen shown for a while asks for the next screen's pictures). A new list
    // replaces the last; the generation tells a renderer that it did.
    void preloadPictures(std::vector<std::string> files);
    const std::vector<std::string>& picturesToPreload() const { return preload_; }
    unsigned preloadGeneration() const { return preloadGeneration_; }
    // A placeholder frame for `name`, neither logged nor recorded as missing.
    static SpriteFramePtr placeholderFrame(const std::string& name);

    // A particle property list; defaults with a placeholder texture when missing (logged once).
    std::shared_ptr<const ParticleConfig> particleConfig(const std::string& plist);

    FontMetrics& fonts();
    // The same metrics with access to the open fonts, for the renderer.
    TtfFontMetrics& ttfMetrics();

    // Every name that was asked for and could not be used (missing or broken), for tests of the
    // asset pack.
    const std::set<std::string>& missingNames() const { return missing_; }
    void clearCaches();

    // The placeholder picture's size: large enough to see, small enough not to cover the screen.
    static constexpr Size kPlaceholderSize{48, 48};

private:
    SpriteFramePtr placeholder(const std::string& name);
    void reportMissing(const std::string& what, const std::string& name);
    void reportBroken(const std::string& what, const std::string& name, const std::string& reason);
    void logOnce(const std::string& line) const;

    std::vector<std::string> searchPaths_;
    std::map<std::string, std::optional<Size>> imageSizes_;
    std::map<std::string, SpriteFramePtr> imageFrames_;
    std::map<std::string, SpriteFramePtr> frames_;
    std::map<std::string, SpriteFramePtr> fallbacks_;  // placeholders for unknown frame names
    std::set<std::string> loadedSheets_;
    std::map<std::string, std::string> sheetTextures_;  // plist -> its image file
    std::set<std::string> failedSheets_;
    std::map<std::string, std::shared_ptr<const ParticleConfig>> particles_;
    std::set<std::string> missing_;
    mutable std::set<std::string> logged_;
    std::unique_ptr<TtfFontMetrics> fonts_;
    std::vector<std::string> preload_;
    unsigned preloadGeneration_ = 0;
};

// The process-wide resource cache.
Resources& resources();

}  // namespace eng
