/*
 * Turns lines of text into textures and keeps them in a list ordered by last use, with a hash
 * index from font, point size and text to the list node. A lookup moves its node to the front or
 * renders a new one there, so the back is the next to go. beginFrame advances the counter that
 * ages them.
 */
#include "engine/backends/sdl/pictures/text_cache.h"

#include <SDL_ttf.h>

#include "engine/backends/sdl/pictures/texture_cache.h"
#include "engine/resources/resources.h"
#include "engine/resources/ttf_font_metrics.h"

namespace eng::sdl {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

const TextImage* TextCache::find(const std::string& font, float size, const std::string& text) {
    if (text.empty()) return nullptr;
    const int points = TtfFontMetrics::pointSize(size);
    // The zero bytes keep the parts apart: without them, 12 points with text "3" and 1 point with
    // text "23" would both end in "123".
    key_.clear();
    key_.append(font).push_back('\0');
    key_.append(std::to_string(points)).push_back('\0');
    key_.append(text);
    if (auto it = index_.find(key_); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastFrame = frame_;
        return &it->second->image;
    }
    while (full()) evictOldest();
    Entry entry;
    entry.key = key_;
    entry.lastFrame = frame_;
    entry.image = render(font, size, text, entry.texture);
    entries_.push_front(std::move(entry));
    // The index key is a view of the string inside the list node, so it is taken only after the
    // entry has moved to its final place.
    index_.emplace(entries_.front().key, entries_.begin());
    return &entries_.front().image;
}

TextImage TextCache::render(const std::string& font, float size, const std::string& text,
                            TexturePtr& texture) {
    ++renders_;
    TtfFontMetrics& metrics = resources().ttfMetrics();
    TextImage image;
    image.lineHeight = metrics.lineHeight(font, size);
    if (TTF_Font* ttf = metrics.ttfFont(font, TtfFontMetrics::pointSize(size))) {
        SurfacePtr surface(TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (surface) {
            texture = TextureCache::createTexture(renderer_, surface.get());
            if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            image.texture = texture.get();
            image.width = static_cast<float>(surface->w);
            image.height = static_cast<float>(surface->h);
            return image;
        }
    }
    // No font: the stand-in box takes the size the layout estimated.
    image.width = metrics.lineWidth(font, size, text);
    image.height = image.lineHeight;
    return image;
}

void TextCache::beginFrame() {
    // A line last drawn in frame 10 survives frame 130 and goes in frame 131.
    ++frame_;
    while (!entries_.empty() && frame_ - entries_.back().lastFrame > kKeepFrames) evictOldest();
}

void TextCache::evictOldest() {
    if (dropped_ && entries_.back().texture) dropped_(entries_.back().texture.get());
    // The index goes first, since its key views characters that pop_back destroys.
    index_.erase(entries_.back().key);
    entries_.pop_back();
}

void TextCache::clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace eng::sdl
