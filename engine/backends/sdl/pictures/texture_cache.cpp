/*
 * Loads PNG files by asset name into textures and remembers each outcome, failures included, in
 * one map. A first request resolves the path, checks the dimensions, reads and decodes the file,
 * checks the byte budget and then uploads the pixels. Later requests are answered from the map,
 * with a shortcut for a name repeated back to back. Frame numbers stamped on entries let
 * dropUnusedSince pick what to release, and the byte total has to follow each load and release for
 * the budget to hold.
 */
#include "engine/backends/sdl/pictures/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/platform/log.h"
#include "engine/resources/png_header.h"
#include "engine/resources/resources.h"
#ifndef __EMSCRIPTEN__
#include "engine/resources/png_decode.h"
#endif

namespace eng::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, size_t maxTextureBytes)
    : renderer_(renderer), maxTextureBytes_(maxTextureBytes) {}

TexturePtr TextureCache::createTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    TexturePtr texture;
    SDL_RendererInfo info{};
    if (converted && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // The software renderer's streaming textures are its plain surfaces, the same memory, and
        // give their pixels to work done off the frame (BackgroundFlattening).
        texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        converted->w, converted->h));
        // A failed upload drops the streaming texture, so the general path below gets a try.
        if (texture && SDL_UpdateTexture(texture.get(), nullptr, converted->pixels, converted->pitch) != 0)
            texture.reset();
    }
    // Serves the other renderers as well, and falls back to the surface as given when the
    // conversion failed.
    if (!texture)
        texture.reset(SDL_CreateTextureFromSurface(renderer, converted ? converted.get() : surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

const LoadedTexture* TextureCache::find(const std::string& name) {
    // A repeated name skips the hash lookup. The kept pointer survives later loads because
    // unordered_map does not move its elements when it grows.
    if (!(lastKnown_ && name == lastName_)) {
        auto it = textures_.find(name);
        if (it == textures_.end()) {
            load(name);
            it = textures_.find(name);
        }
        lastName_ = name;
        // A failed name is kept as a known null, so repeating it is as quick as repeating a good
        // one.
        last_ = it->second.texture ? &it->second : nullptr;
        lastKnown_ = true;
    }
    if (!last_) return nullptr;
    last_->lastUsed = frame_;
    return &last_->info;
}

bool TextureCache::preload(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        // Stamped without a find(), so a picture asked for ahead of its first drawing counts as in
        // use.
        it->second.lastUsed = frame_;
        return false;
    }
    // The result is not needed: a name that fails to load also returns true and is in the map from
    // then on.
    load(name);
    return true;
}

size_t TextureCache::dropUnusedSince(unsigned long since, const std::vector<std::string>& keep,
                                     const std::function<void(SDL_Texture*)>& dropping) {
    size_t released = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        const bool recent = entry.lastUsed >= since;
        // Entries without a texture stay, because they hold no pixels and record that the name
        // failed; erasing one would bring back the load attempt and its log line.
        if (!entry.texture || recent || std::find(keep.begin(), keep.end(), it->first) != keep.end()) {
            ++it;
            continue;
        }
        // The callback runs while the texture still exists, so the caller can remove whatever
        // refers to it.
        if (dropping) dropping(entry.texture.get());
        released += entry.bytes;
        textureBytes_ -= entry.bytes;
        it = textures_.erase(it);
    }
    // The remembered entry may be among those erased, so the shortcut is reset and the next find()
    // looks it up afresh.
    lastKnown_ = false;
    last_ = nullptr;
    return released;
}

const LoadedTexture* TextureCache::load(const std::string& name) {
    // The entry is made before anything can fail. Each early return below leaves it without a
    // texture, which marks the name as tried, and find() relies on it being there after the call.
    Entry& entry = textures_[name];
    const std::string path = resources().fullPath(name);
    if (path.empty()) return nullptr;  // the resources module has logged the missing file
    // Checked before decoding: a decoded picture costs 4 bytes a pixel, all of it at once.
    if (const std::string refused = sizeRefusal(path); !refused.empty()) {
        logf("sdl renderer: cannot load texture '%s': %s", name.c_str(), refused.c_str());
        return nullptr;
    }
    ++decodes_;
    std::string error;
    // Declared before the surface, which may borrow these pixels, so that it is destroyed after
    // it.
    std::vector<uint8_t> pixels;
    SurfacePtr surface = decode(name, path, pixels, error);
    if (surface) {
        const size_t bytes = size_t{4} * static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
        // The total never passes the cap, so the subtraction cannot wrap. With a 256 MiB cap and
        // 200 MiB held, a 4096x4096 picture needs 64 MiB, more than the 56 MiB left, and is
        // refused.
        if (bytes > maxTextureBytes_ - textureBytes_) {
            logf(
                "sdl renderer: cannot load texture '%s': its %zu bytes would pass the %zu-byte cap on "
                "decoded pictures (%zu held)",
                name.c_str(), bytes, maxTextureBytes_, textureBytes_);
            return nullptr;
        }
        entry.texture = createTexture(renderer_, surface.get());
        if (!entry.texture) error = SDL_GetError();
        if (entry.texture) {
            textureBytes_ += bytes;
            entry.bytes = bytes;
            entry.lastUsed = frame_;
        }
    }
    if (!entry.texture) {
        logf("sdl renderer: cannot load texture '%s': %s", name.c_str(), error.c_str());
        return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.info = {entry.texture.get(), static_cast<float>(surface->w), static_cast<float>(surface->h)};
    return &entry.info;
}

SurfacePtr TextureCache::decode(const std::string& name, const std::string& path,
                                std::vector<uint8_t>& pixels, std::string& error) const {
    // The whole file in memory, its size checked first: a decoder never reads past what is there.
    std::vector<uint8_t> bytes;
    {
        // Opened at its end, so tellg gives the size; -1 stands for a file that did not open.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0 || static_cast<uint64_t>(size) > kMaxImageFileBytes) {
            error = size < 0 ? "cannot read the file" : "the file is beyond the size limit";
            return nullptr;
        }
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // Catches a file that yields fewer bytes than its measured size.
        if (in.gcount() != size) {
            error = "cannot read the file";
            return nullptr;
        }
    }
    if (const PngSize chunks = checkPngChunks(bytes); !chunks.size) {
        error = chunks.error;
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    (void)name;
    (void)pixels;
    SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!surface) error = IMG_GetError();
    return surface;
#else
    // Blue first in memory: the textures' ARGB8888 on this machine, so the texture takes the
    // pixels as they are.
    DecodedPng png = decodePng(bytes, PixelOrder::Bgra);
    for (const std::string& warning : png.warnings)
        logf("sdl renderer: texture '%s': libpng warning: %s", name.c_str(), warning.c_str());
    if (!png.error.empty()) {
        error = png.error;
        return nullptr;
    }
    // Moved into the caller's vector because the surface made below borrows the memory instead of
    // copying it. Rows are packed at 4 bytes a pixel, so a picture 100 wide has a pitch of 400.
    pixels = std::move(png.rgba);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), static_cast<int>(png.width), static_cast<int>(png.height), 32,
        static_cast<int>(png.width * 4), SDL_PIXELFORMAT_BGRA32));
    if (!surface) error = SDL_GetError();
    return surface;
#endif
}

std::string TextureCache::sizeRefusal(const std::string& path) const {
    const PngSize png = checkPngFile(path);
    if (!png.size) return png.error;
    SDL_RendererInfo info{};
    // Without the renderer's limits nothing is refused here; creating the texture can still fail
    // and is reported by load().
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    const auto side = [](float v) { return static_cast<int>(v); };
    // Zero means the renderer names no limit.
    if ((info.max_texture_width > 0 && side(png.size->width) > info.max_texture_width) ||
        (info.max_texture_height > 0 && side(png.size->height) > info.max_texture_height)) {
        // Either side alone is enough: 5000x100 is refused under a 4096x4096 limit.
        return "PNG size " + std::to_string(side(png.size->width)) + "x" +
               std::to_string(side(png.size->height)) + " is beyond the renderer's " +
               std::to_string(info.max_texture_width) + "x" + std::to_string(info.max_texture_height) +
               " limit";
    }
    return {};
}

// Failed names are forgotten too, so each is tried again on its next request. The shortcut is
// reset with the map because it points into it.
void TextureCache::clear() {
    textures_.clear();
    textureBytes_ = 0;
    lastName_.clear();
    last_ = nullptr;
    lastKnown_ = false;
}

TexturePtr createCheckerTexture(SDL_Renderer* renderer) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerCells, kCheckerCells, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    for (int y = 0; y < kCheckerCells; ++y) {
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer before it is treated as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kCheckerCells; ++x) row[x] = (x + y) % 2 == 0 ? magenta : black;
    }
    TexturePtr texture = TextureCache::createTexture(renderer, surface.get());
    // Nearest sampling keeps the cell edges hard when the texture, one pixel a cell, is stretched
    // over a picture's box.
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace eng::sdl
