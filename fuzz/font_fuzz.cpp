// Feeds arbitrary bytes to the font loader as the game uses it: SDL_ttf opens the font, the layout
// measures a line and its height, and the renderer draws the line.
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>

namespace {
bool started() {
    static const bool ok = TTF_Init() == 0;
    return ok;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!started()) return 0;
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, 16);
    if (!font) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "PLAY 0123 \xc3\xa9", &w, &h);
    TTF_FontLineSkip(font);
    if (SDL_Surface* line = TTF_RenderUTF8_Blended(font, "PLAY", SDL_Color{255, 255, 255, 255}))
        SDL_FreeSurface(line);
    TTF_CloseFont(font);
    return 0;
}
