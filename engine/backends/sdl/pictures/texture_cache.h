#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"

namespace eng::sdl {

struct LoadedTexture {
    SDL_Texture* texture = nullptr;
    float width = 0;
    float height = 0;
};

// Image files as textures of one renderer, by asset name, loaded on first use through the resource
// search paths. A file that cannot be loaded is logged once, by name, and answered with nullptr from
// then on, so the caller draws its placeholder without retrying every frame. The decoded pictures
// held at once are capped at kMaxTextureBytes (4 bytes a pixel): the default pack is 85 MiB whole.
class TextureCache {
public:
    static constexpr size_t kMaxTextureBytes = size_t{256} << 20;

    explicit TextureCache(SDL_Renderer* renderer, size_t maxTextureBytes = kMaxTextureBytes);

    const LoadedTexture* find(const std::string& name);
    // Decodes `name` now unless it was tried already; true when it decoded it.
    bool preload(const std::string& name);
    bool contains(const std::string& name) const { return textures_.count(name) != 0; }
    // Forgets every texture (search paths changed, or the renderer goes away).
    void clear();
    // Starts a frame: what find() and preload() hand out from now on counts as used in it.
    void beginFrame() { ++frame_; }
    unsigned long frame() const { return frame_; }
    // Lets go of every picture not used since frame `since` whose name is not in `keep` (a screen
    // that has ended leaves its pictures behind otherwise); `dropping` sees each texture before it
    // goes. A picture asked for again is decoded again. Returns the bytes let go.
    size_t dropUnusedSince(unsigned long since, const std::vector<std::string>& keep,
                           const std::function<void(SDL_Texture*)>& dropping);
    size_t size() const { return textures_.size(); }
    // Image files decoded (or tried) since creation: drawing a frame should add none once its
    // pictures were preloaded.
    unsigned long decodeCount() const { return decodes_; }
    // Bytes of decoded pixels the textures held hold.
    size_t textureBytes() const { return textureBytes_; }

    // Textures in the 32-bit format the software renderer blends fastest, for every renderer.
    static TexturePtr createTexture(SDL_Renderer* renderer, SDL_Surface* surface);

private:
    struct Entry {
        TexturePtr texture;
        LoadedTexture info;
        size_t bytes = 0;
        unsigned long lastUsed = 0;  // the frame it was last handed out in
    };
    const LoadedTexture* load(const std::string& name);
    // Why the image at `path` may not be decoded (not a PNG, or beyond the engine's or the renderer's
    // size limit), or "".
    std::string sizeRefusal(const std::string& path) const;
    // The file at `path` as a surface (over `pixels` when they hold its picture), or nullptr with
    // `error` set; libpng's notes go to the log under `name`.
    SurfacePtr decode(const std::string& name, const std::string& path, std::vector<uint8_t>& pixels,
                      std::string& error) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
    // The last name asked for: sprites of one sheet come in runs.
    std::string lastName_;
    Entry* last_ = nullptr;  // null too when that name could not be loaded
    bool lastKnown_ = false;
    unsigned long decodes_ = 0;
    size_t maxTextureBytes_;
    size_t textureBytes_ = 0;
    unsigned long frame_ = 0;
};

// The magenta and black checker drawn for a picture that is missing.
TexturePtr createCheckerTexture(SDL_Renderer* renderer);
inline constexpr int kCheckerCells = 6;  // cells along each side

}  // namespace eng::sdl
