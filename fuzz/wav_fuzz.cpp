// Feeds arbitrary bytes to the sound readers in the game's order: the chunk walk, then (for what
// it lets through) SDL's WAV loader, which the mixer uses for effects.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/wav_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = eng::wavLayoutProblem(std::span<const uint8_t>(data, size));
    if (!problem.empty()) return 0;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) SDL_FreeWAV(samples);
    return 0;
}
