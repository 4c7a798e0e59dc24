// A frame of 2,000 sprites drawn by the engine's SDL backend (node tree, transforms, batching)
// against a bare SDL loop drawing the same 2,000 textured quads with the same transforms, one
// SDL_RenderGeometry call per quad. Both draw offscreen into a 960 x 640 surface with SDL's software
// renderer, so the figures compare the two code paths and not two GPUs. The goal: the engine keeps
// at least 0.9 of the bare loop's frames per second. The ratio is printed at the end of the run.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backends/sdl/sdl_handles.h"
#include "engine/backends/sdl/sdl_offscreen.h"
#include "engine/backends/sdl/texture_cache.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/resources/resources.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 960, kHeight = 640;
constexpr int kPicture = 32;  // pixels each way
const char* const kImage = "bench_sprite.png";

struct Placement {
    float x, y, rotation, scale;
};

// The same scattering every run: a small linear congruential generator, not the game's random source.
std::vector<Placement> placements(bool turned) {
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Placement> out(kSprites);
    for (Placement& p : out) {
        p.x = next() * kWidth;
        p.y = next() * kHeight;
        p.rotation = turned ? next() * 360 : 0;
        p.scale = 0.5f + next();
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
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kPicture; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < kPicture; ++x) {
                const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
                const float edge = std::clamp(16.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(8 * x), static_cast<Uint8>(8 * y), 200,
                                     static_cast<Uint8>(edge * 255));
            }
        }
        IMG_SavePNG(s, (dir_ / kImage).string().c_str());
        SDL_FreeSurface(s);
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

void engineFrame(benchmark::State& state, bool turned) {
    assets();
    eng::VirtualClock clock;
    eng::Director director({kWidth, kHeight}, clock);
    auto scene = eng::Scene::create();
    for (const Placement& p : placements(turned)) {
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
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void bareFrame(benchmark::State& state, bool turned) {
    assets();
    eng::sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    eng::sdl::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    eng::sdl::SurfacePtr image(IMG_Load(assets().path().c_str()));
    if (!renderer || !image) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The same texture set-up as the engine's: 32-bit ARGB, alpha blending.
    eng::sdl::TexturePtr texture = eng::sdl::TextureCache::createTexture(renderer.get(), image.get());
    const std::vector<Placement> sprites = placements(turned);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    constexpr float kHalf = kPicture / 2.0f;
    constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float corners[4][2] = {{-kHalf, kHalf}, {kHalf, kHalf}, {kHalf, -kHalf}, {-kHalf, -kHalf}};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        for (const Placement& p : sprites) {
            // Clockwise degrees, y up, then into SDL's y-down window.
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
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_EngineFrame_Turned(benchmark::State& state) { engineFrame(state, true); }
void BM_BareSdlFrame_Turned(benchmark::State& state) { bareFrame(state, true); }
void BM_EngineFrame_Upright(benchmark::State& state) { engineFrame(state, false); }
void BM_BareSdlFrame_Upright(benchmark::State& state) { bareFrame(state, false); }
BENCHMARK(BM_EngineFrame_Turned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame_Turned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrame_Upright)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFrame_Upright)->Unit(benchmark::kMillisecond);

// The console report, then the engine's frames per second as a share of the bare loop's (from the
// median when the run is repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Iteration || median)
                msPerFrame_[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* kind : {"Turned", "Upright"}) {
            const auto engine = msPerFrame_.find(std::string("BM_EngineFrame_") + kind);
            const auto bare = msPerFrame_.find(std::string("BM_BareSdlFrame_") + kind);
            if (engine == msPerFrame_.end() || bare == msPerFrame_.end()) continue;
            std::printf("%s: engine %.1f fps, bare SDL %.1f fps, ratio %.3f (goal >= 0.9)\n", kind,
                        1000.0 / engine->second, 1000.0 / bare->second, bare->second / engine->second);
        }
    }

private:
    std::map<std::string, double> msPerFrame_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(::isatty(STDOUT_FILENO) != 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
