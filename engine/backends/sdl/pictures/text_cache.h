#pragma once

#include <SDL.h>

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

// One rendered line of text: white glyphs on transparent, tinted when drawn.
struct TextImage {
    SDL_Texture* texture = nullptr;  // null when the font cannot be opened: draw a stand-in box
    float width = 0;
    float height = 0;
    float lineHeight = 0;  // the font's line skip, as the layout measured it
};

// Lines of text rendered with the same SDL_ttf fonts the layout measures, kept while they are
// drawn: a line not drawn for kKeepFrames frames is dropped, and the least recently drawn goes
// first once kCapacity lines are held.
class TextCache {
public:
    static constexpr size_t kCapacity = 512;
    static constexpr unsigned long kKeepFrames = 120;

    explicit TextCache(SDL_Renderer* renderer);

    // The line, rendered now if it is not held; nullptr for nothing to draw (empty text).
    const TextImage* find(const std::string& font, float size, const std::string& text);
    // Starts a frame: drops the lines left undrawn too long.
    void beginFrame();
    // True when the next new line would push the oldest out.
    bool full() const { return entries_.size() >= kCapacity; }
    void clear();
    // Called with each line's texture just before it is destroyed (not on clear()).
    void onDrop(std::function<void(SDL_Texture*)> dropped) { dropped_ = std::move(dropped); }

    size_t size() const { return entries_.size(); }
    // Lines rendered since creation: a line drawn again from the cache does not count.
    unsigned long renderCount() const { return renders_; }

private:
    struct Entry {
        std::string key;
        TexturePtr texture;
        TextImage image;
        unsigned long lastFrame = 0;
    };
    using List = std::list<Entry>;  // most recently drawn first

    TextImage render(const std::string& font, float size, const std::string& text, TexturePtr& texture);
    void evictOldest();

    SDL_Renderer* renderer_;
    List entries_;
    std::unordered_map<std::string_view, List::iterator> index_;  // keys point into the entries
    std::string key_;                                             // reused so a hit allocates nothing
    unsigned long frame_ = 0;
    unsigned long renders_ = 0;
    std::function<void(SDL_Texture*)> dropped_;
};

}  // namespace eng::sdl
