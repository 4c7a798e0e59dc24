// Checks that a PNG has the expected size and shows a picture, not a blank screen.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (!s || s->w != w || s->h != h) {
        std::fprintf(stderr, "expected %dx%d, got %dx%d\n", w, h, s ? s->w : 0, s ? s->h : 0);
        return 1;
    }
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 4) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    // A drawn screen has gradients and antialiased edges; a blank one has a colour or two.
    if (colours.size() < 50) {
        std::fprintf(stderr, "only %zu colours: the window looks blank\n", colours.size());
        return 1;
    }
    std::printf("ok: %dx%d, %zu colours\n", w, h, colours.size());
    return 0;
}
