// The start-up anchor: the least a program does to show one frame in a window. SDL video, a
// 960 x 640 window, one renderer, one clear and one present, then quit. The renderer kind comes
// from the environment as in any SDL program (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION), so
// the start-up script opens the kind the game chose. Says when it presented, as the game's window
// does (bench/startup/first_frame_timer.cpp reads the line).
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_present: SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_present: no renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // The same line as the game's window logs, for first_frame_timer.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "bare_present: first frame presented (steady clock %.3f ms)\n",
                 std::chrono::duration<double, std::milli>(since).count());
    std::printf("bare_present: renderer %s\n", info.name ? info.name : "?");
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
