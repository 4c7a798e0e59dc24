#include "engine/backends/sdl/texture_cache.h"

#include <SDL_image.h>

#include "engine/platform/log.h"
#include "engine/resources/resources.h"

namespace eng::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TexturePtr TextureCache::createTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

const LoadedTexture* TextureCache::find(const std::string& name) {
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

const LoadedTexture* TextureCache::load(const std::string& name) {
    Entry& entry = textures_[name];
    const std::string path = resources().fullPath(name);
    if (path.empty()) return nullptr;  // the resources module has logged the missing file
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

void TextureCache::clear() {
    textures_.clear();
    lastName_.clear();
    last_ = nullptr;
}

TexturePtr createCheckerTexture(SDL_Renderer* renderer) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerCells, kCheckerCells, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < kCheckerCells; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kCheckerCells; ++x) row[x] = (x + y) % 2 == 0 ? magenta : black;
    }
    TexturePtr texture = TextureCache::createTexture(renderer, surface.get());
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng::sdl
