#include "engine/resources/ttf_font_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace eng {

namespace {

// Code points, not bytes, so the estimate does not widen accented text.
size_t countCodePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and A9 & C0
    // is 80, so it counts once.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

}  // namespace

TtfFontMetrics::TtfFontMetrics(Resolver resolve, Reporter report)
    : resolve_(std::move(resolve)), report_(std::move(report)) {}

TtfFontMetrics::~TtfFontMetrics() {
    fonts_.clear();  // before TTF_Quit: closing a font needs the library
    if (ttfStarted_) TTF_Quit();
}

void TtfFontMetrics::clear() {
    fonts_.clear();
    paths_.clear();
    widths_.clear();
}

void TtfFontMetrics::setFallbackFonts(std::vector<std::string> paths) {
    fallbacks_ = std::move(paths);
    // A font that failed before may now be measured with a fallback.
    widths_.clear();
}

int TtfFontMetrics::pointSize(float size) {
    // The negated test catches NaN, since every comparison with it is false. Otherwise 12.5 gives
    // 13, and the cap keeps the result within int.
    if (!(size >= 1)) return 1;  // also NaN
    return static_cast<int>(std::lround(std::min(size, 10000.0f)));
}

bool TtfFontMetrics::ensureTtf(const std::string& font) {
    if (ttfStarted_) return true;
    if (ttfFailed_) return false;
    if (TTF_Init() != 0) {
        ttfFailed_ = true;
        report_(font, std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    return true;
}

TTF_Font* TtfFontMetrics::ttfFont(const std::string& font, int size) {
    size = std::max(size, 1);
    auto pathIt = paths_.find(font);
    if (pathIt == paths_.end()) {
        std::string path = resolve_ ? resolve_(font) : std::string();
        if (path.empty()) report_(font, "");
        pathIt = paths_.emplace(font, std::move(path)).first;
    }
    const std::string& path = pathIt->second;
    if (!ensureTtf(font)) return nullptr;

    // A missing font is keyed by its name, so each missing font finds its own fallback.
    auto key = std::make_pair(path.empty() ? "missing:" + font : path, size);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
        if (!opened) {
            const std::string error = path.empty() ? std::string() : TTF_GetError();
            std::string used;
            opened = openFallback(path, size, used);
            // A missing file was reported when it was looked up.
            if (!path.empty())
                report_(font, used.empty() ? error : error + "; drawn with '" + used + "' instead");
        }
        it = fonts_.emplace(key, std::unique_ptr<TTF_Font, CloseFont>(opened)).first;
    }
    return it->second.get();
}

TTF_Font* TtfFontMetrics::openFallback(const std::string& failed, int size, std::string& usedPath) const {
    for (const std::string& candidate : fallbacks_) {
        if (candidate == failed) continue;
        if (TTF_Font* opened = TTF_OpenFont(candidate.c_str(), size)) {
            usedPath = std::filesystem::path(candidate).filename().string();
            return opened;
        }
    }
    return nullptr;
}

float TtfFontMetrics::lineWidth(const std::string& font, float size, const std::string& text) {
    if (text.empty()) return 0;
    // The font's file, point size and fallback are settled by the first measurement of a key, so a
    // repeat would only shape the same text again (a battle relays out its score on every kill).
    std::string key = font;
    key.push_back('\0');
    char sizeBytes[sizeof size];
    std::memcpy(sizeBytes, &size, sizeof size);
    key.append(sizeBytes, sizeof size);
    key.append(text);
    if (const auto it = widths_.find(key); it != widths_.end()) return it->second;
    const float width = measureLine(font, size, text);
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

float TtfFontMetrics::measureLine(const std::string& font, float size, const std::string& text) {
    if (TTF_Font* f = ttfFont(font, pointSize(size))) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    return kEstimateCharWidth * std::max(size, 0.0f) * static_cast<float>(countCodePoints(text));
}

float TtfFontMetrics::lineHeight(const std::string& font, float size) {
    if (TTF_Font* f = ttfFont(font, pointSize(size))) return static_cast<float>(TTF_FontLineSkip(f));
    return kEstimateLineHeight * std::max(size, 0.0f);
}

}  // namespace eng
