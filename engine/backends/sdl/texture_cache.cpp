/*
 * Loads image files as textures for one renderer and remembers each attempt by asset name, failed
 * ones too. A lookup tries the last name asked for, then the map, and then a load, which resolves
 * the path, checks the size, decodes, converts and fills the map entry. The pointers handed out
 * point into map entries, which stay put as the map grows, so they hold until the cache is
 * cleared. The checker picture is built in memory and goes through the same conversion.
 */
#include "engine/backends/sdl/texture_cache.h"

#include <SDL_image.h>

#include "engine/platform/log.h"
#include "engine/resources/png_header.h"
#include "engine/resources/resources.h"

namespace eng::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TexturePtr TextureCache::createTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // A failed conversion costs only the preferred format: the source surface is uploaded as it
    // is.
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

const LoadedTexture* TextureCache::find(const std::string& name) {
    // A failed name has a null last_, so it goes on to the map, which still answers without a new
    // load.
    if (last_ && name == lastName_) return last_;
    auto it = textures_.find(name);
    const LoadedTexture* found = nullptr;
    if (it != textures_.end()) {
        found = it->second.texture ? &it->second.info : nullptr;
    } else {
        found = load(name);
    }
    lastName_ = name;
    last_ = found;
    return found;
}

// True means a load was tried just now, even if it failed.
bool TextureCache::preload(const std::string& name) {
    if (contains(name)) return false;
    load(name);
    return true;
}

const LoadedTexture* TextureCache::load(const std::string& name) {
    // The entry is made before anything can fail, so each early return leaves one without a
    // texture, which marks the name as tried.
    Entry& entry = textures_[name];
    const std::string path = resources().fullPath(name);
    if (path.empty()) return nullptr;  // the resources module has logged the missing file
    // Checked before decoding: a decoded picture costs 4 bytes a pixel, all of it at once.
    if (const std::string refused = sizeRefusal(path); !refused.empty()) {
        logf("sdl renderer: cannot load texture '%s': %s", name.c_str(), refused.c_str());
        return nullptr;
    }
    ++decodes_;
    SurfacePtr surface(IMG_Load(path.c_str()));
    if (surface) entry.texture = createTexture(renderer_, surface.get());
    if (!entry.texture) {
        logf("sdl renderer: cannot load texture '%s': %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.info = {entry.texture.get(), static_cast<float>(surface->w), static_cast<float>(surface->h)};
    return &entry.info;
}

std::string TextureCache::sizeRefusal(const std::string& path) const {
    const PngSize png = readPngSizeFromFile(path);
    if (!png.size) return png.error;
    SDL_RendererInfo info{};
    // If the renderer cannot be queried, no limit is applied and the load goes on.
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    const auto side = [](float v) { return static_cast<int>(v); };
    // Zero means the renderer names no limit.
    if ((info.max_texture_width > 0 && side(png.size->width) > info.max_texture_width) ||
        (info.max_texture_height > 0 && side(png.size->height) > info.max_texture_height)) {
        return "PNG size " + std::to_string(side(png.size->width)) + "x" +
               std::to_string(side(png.size->height)) + " is beyond the renderer's " +
               std::to_string(info.max_texture_width) + "x" + std::to_string(info.max_texture_height) +
               " limit";
    }
    return {};
}

void TextureCache::clear() {
    textures_.clear();
    lastName_.clear();
    // last_ points into the map just emptied; left set, it would dangle.
    last_ = nullptr;
}

TexturePtr createCheckerTexture(SDL_Renderer* renderer) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerCells, kCheckerCells, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < kCheckerCells; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kCheckerCells; ++x) row[x] = (x + y) % 2 == 0 ? magenta : black;
    }
    TexturePtr texture = TextureCache::createTexture(renderer, surface.get());
    // Nearest scaling keeps the cell edges sharp when the tiny picture is stretched.
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng::sdl
