// Frames of 200, 500 and 2,000 sprites of 48 points drawn by the engine's SDL backend (node tree,
// transforms, batching, the choice of SDL call) against bare SDL loops drawing the same textured
// quads with the same transforms: one SDL_RenderCopyEx per sprite, and one SDL_RenderGeometry per
// sprite. Everything draws offscreen into a 960 x 640 surface with SDL's software renderer, so the
// figures compare code paths, not GPUs. The goal: the engine keeps at least 0.9 of the faster bare
// loop's frames per second. Sprites wholly outside the view must cost next to nothing: a frame of
// 2,000 of them against an empty frame.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "engine/backends/sdl/drawing/sdl_offscreen.h"
#include "engine/backends/sdl/pictures/texture_cache.h"
#include "engine/backends/sdl/sdl_handles.h"
#include "engine/core/director.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/nodes/sprite.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"

namespace {

constexpr int kWidth = 960, kHeight = 640;
constexpr int kPicture = 48;  // pixels each way
const char* const kImage = "bench_sprite.png";

struct Placement {
    float x, y, rotation, scale;
};

enum class Layout { Turned, Upright, OutsideView };

// The same scattering every run: a small linear congruential generator, not the game's random source.
std::vector<Placement> placements(int count, Layout layout) {
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Placement> out(static_cast<size_t>(count));
    for (Placement& p : out) {
        p.x = next() * kWidth;
        p.y = next() * kHeight;
        p.rotation = layout == Layout::Upright ? 0 : next() * 360;
        p.scale = 0.5f + next();
        if (layout == Layout::OutsideView) p.x += 2 * kWidth;  // the arena beyond the screen
    }
    return out;
}

// A disc with soft edges on a transparent square, written once into a scratch folder.
class BenchAssets {
public:
    BenchAssets() {
        eng::setLogEcho(false);
        dir_ =
            std::filesystem::temp_directory_path() / ("podstorm-render-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::sdl::SurfacePtr s(
            SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888));
        const float c = (kPicture - 1) / 2.0f, r = kPicture / 2.0f;
        for (int y = 0; y < kPicture; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kPicture; ++x) {
                const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
                const float edge = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(5 * x), static_cast<Uint8>(5 * y), 200,
                                     static_cast<Uint8>(edge * 255));
            }
        }
        IMG_SavePNG(s.get(), (dir_ / kImage).string().c_str());
        eng::resources().setSearchPaths({dir_.string()});
    }
    ~BenchAssets() { std::filesystem::remove_all(dir_); }
    std::string path() const { return (dir_ / kImage).string(); }

private:
    std::filesystem::path dir_;
};

BenchAssets& assets() {
    static BenchAssets instance;
    return instance;
}

void countFrames(benchmark::State& state, int sprites) {
    state.SetItemsProcessed(state.iterations() * sprites);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void engineFrame(benchmark::State& state, Layout layout) {
    assets();
    const int count = static_cast<int>(state.range(0));
    eng::VirtualClock clock;
    eng::Director director({kWidth, kHeight}, clock);
    auto scene = eng::Scene::create();
    for (const Placement& p : placements(count, layout)) {
        auto sprite = eng::Sprite::create(kImage);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scale);
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    director.stepFrame(1.0f / 60);
    eng::sdl::OffscreenRenderer offscreen({kWidth, kHeight});
    if (!offscreen.ok()) {
        state.SkipWithError(offscreen.error().c_str());
        return;
    }
    for (auto _ : state) offscreen.render(director);
    countFrames(state, count);
}

enum class BareCall { CopyEx, Geometry };

// The bare loops: the sprite's centre, turn (clockwise degrees on screen) and scale, straight to SDL.
void bareFrame(benchmark::State& state, Layout layout, BareCall call) {
    assets();
    const int count = static_cast<int>(state.range(0));
    eng::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    eng::sdl::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    eng::sdl::SurfacePtr image(IMG_Load(assets().path().c_str()));
    if (!renderer || !image) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The same texture set-up as the engine's: 32-bit ARGB, alpha blending. Upright copies scale
    // linearly, as the engine's textures do; turned ones sample the nearest pixel, which is what the
    // software renderer's triangles show, so both bare loops draw the same picture.
    eng::sdl::TexturePtr texture = eng::sdl::TextureCache::createTexture(renderer.get(), image.get());
    SDL_SetTextureScaleMode(texture.get(),
                            layout == Layout::Upright ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const std::vector<Placement> sprites = placements(count, layout);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    constexpr float kHalf = kPicture / 2.0f;
    constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float corners[4][2] = {{-kHalf, kHalf}, {kHalf, kHalf}, {kHalf, -kHalf}, {-kHalf, -kHalf}};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Placement& p : sprites) {
            if (call == BareCall::CopyEx) {
                const float size = kPicture * p.scale;
                const SDL_FRect dst{p.x - size / 2, kHeight - p.y - size / 2, size, size};
                SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &dst, p.rotation, nullptr,
                                  SDL_FLIP_NONE);
                continue;
            }
            const float cs = std::cos(-p.rotation * kDegToRad) * p.scale;
            const float sn = std::sin(-p.rotation * kDegToRad) * p.scale;
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                const float x = corners[i][0], y = corners[i][1];
                v[i].position = {p.x + cs * x - sn * y, kHeight - (p.y + sn * x + cs * y)};
                v[i].color = {255, 255, 255, 255};
                v[i].tex_coord = kUv[i];
            }
            SDL_RenderGeometry(renderer.get(), texture.get(), v, 4, indices, 6);
        }
        SDL_RenderFlush(renderer.get());
    }
    countFrames(state, count);
}

void BM_Engine_Turned(benchmark::State& s) { engineFrame(s, Layout::Turned); }
void BM_BareCopyEx_Turned(benchmark::State& s) { bareFrame(s, Layout::Turned, BareCall::CopyEx); }
void BM_BareGeometry_Turned(benchmark::State& s) { bareFrame(s, Layout::Turned, BareCall::Geometry); }
void BM_Engine_Upright(benchmark::State& s) { engineFrame(s, Layout::Upright); }
void BM_BareCopyEx_Upright(benchmark::State& s) { bareFrame(s, Layout::Upright, BareCall::CopyEx); }
void BM_BareGeometry_Upright(benchmark::State& s) { bareFrame(s, Layout::Upright, BareCall::Geometry); }
void BM_Engine_OutsideView(benchmark::State& s) { engineFrame(s, Layout::OutsideView); }

constexpr int kCounts[] = {200, 500, 2000};
#define SPRITE_COUNTS(fn) BENCHMARK(fn)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)
SPRITE_COUNTS(BM_Engine_Turned);
SPRITE_COUNTS(BM_BareCopyEx_Turned);
SPRITE_COUNTS(BM_BareGeometry_Turned);
SPRITE_COUNTS(BM_Engine_Upright);
SPRITE_COUNTS(BM_BareCopyEx_Upright);
SPRITE_COUNTS(BM_BareGeometry_Upright);
BENCHMARK(BM_Engine_OutsideView)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioRow> rows;
    for (const char* kind : {"Turned", "Upright"}) {
        for (int n : kCounts) {
            const std::string arg = "/" + std::to_string(n);
            rows.push_back(
                {std::string("drawing, ") + std::to_string(n) + " sprites " +
                     (kind[0] == 'T' ? "turned" : "upright"),
                 std::string("BM_Engine_") + kind + arg,
                 {std::string("BM_BareCopyEx_") + kind + arg, std::string("BM_BareGeometry_") + kind + arg},
                 ">= 0.9 x"});
        }
    }
    rows.push_back({"drawing, 2000 sprites outside the view",
                    "BM_Engine_OutsideView/2000",
                    {"BM_Engine_OutsideView/0"},
                    "cost ~ an empty frame"});
    return bench::runWithTable(argc, argv, std::move(rows));
}
