#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources/font_metrics.h"

namespace eng {

// Font metrics from SDL2_ttf, so the headless layout measures text exactly as the window draws it.
// Fonts are opened on first use by (resolved file, whole point size) and kept open. A font that
// cannot be found or opened is reported once and measured by a fixed estimate instead.
class TtfFontMetrics : public FontMetrics {
public:
    // Maps a font's asset name to a file path, "" when there is none.
    using Resolver = std::function<std::string(const std::string& font)>;
    // Told once per font that falls back to the estimate; `reason` is empty when the file is missing.
    using Reporter = std::function<void(const std::string& font, const std::string& reason)>;

    static constexpr float kEstimateCharWidth = 0.6f;   // times the size, per character
    static constexpr float kEstimateLineHeight = 1.2f;  // times the size
    // Line widths are remembered by font, size and text; past this many the memory starts over.
    static constexpr std::size_t kMaxCachedWidths = 4096;

    TtfFontMetrics(Resolver resolve, Reporter report);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    float lineWidth(const std::string& font, float size, const std::string& text) override;
    float lineHeight(const std::string& font, float size) override;

    // The open font the renderer draws with, the same one the layout measured; nullptr when the
    // font falls back to the estimate. Owned here: valid until clear() or destruction.
    TTF_Font* ttfFont(const std::string& font, int pointSize);
    // The whole point size a fractional size is drawn at (at least 1).
    static int pointSize(float size);

    // Font files (full paths) to draw with, in order, when a font's own file is missing or cannot
    // be opened: the layout and the window then show the text in the first of them that opens
    // instead of a blank. Kept across clear().
    void setFallbackFonts(std::vector<std::string> paths);

    // Closes every font and forgets every lookup.
    void clear();
    std::size_t cachedWidths() const { return widths_.size(); }

private:
    struct CloseFont {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    bool ensureTtf(const std::string& font);
    float measureLine(const std::string& font, float size, const std::string& text);
    // The first fallback other than `failed` that opens at `size`, and its path; nullptr when none.
    TTF_Font* openFallback(const std::string& failed, int size, std::string& usedPath) const;

    Resolver resolve_;
    Reporter report_;
    bool ttfStarted_ = false;
    bool ttfFailed_ = false;
    std::vector<std::string> fallbacks_;
    std::map<std::string, std::string> paths_;  // font name -> resolved file ("" missing)
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, CloseFont>> fonts_;  // null: broken
    std::unordered_map<std::string, float> widths_;  // font, size bytes and text -> width
};

}  // namespace eng
