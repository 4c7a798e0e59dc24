// What reading the default pack's pictures costs: the header alone (what the layout read before),
// the whole chunk walk (what it reads now), and a full decode with libpng from memory against
// SDL_image's, for the window's loading.

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_assets.h"
#include "engine/resources/png_decode.h"
#include "engine/resources/png_header.h"

namespace {

const std::vector<std::string>& packPictures() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(benchAssetDir()))
            if (entry.path().extension() == ".png") found.push_back(entry.path().string());
        return found;
    }();
    return files;
}

void BM_PackHeaders(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& file : packPictures())
            benchmark::DoNotOptimize(eng::readPngSizeFromFile(file));
    state.counters["pictures"] = static_cast<double>(packPictures().size());
}
BENCHMARK(BM_PackHeaders)->Unit(benchmark::kMillisecond);

void BM_PackChunkWalks(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& file : packPictures()) benchmark::DoNotOptimize(eng::checkPngFile(file));
    state.counters["pictures"] = static_cast<double>(packPictures().size());
}
BENCHMARK(BM_PackChunkWalks)->Unit(benchmark::kMillisecond);

void BM_PackDecodeLibpng(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& file : packPictures()) {
            // Read whole as the texture cache reads it, then decoded from memory.
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(eng::decodePng(bytes, eng::PixelOrder::Bgra));
        }
    }
}
BENCHMARK(BM_PackDecodeLibpng)->Unit(benchmark::kMillisecond);

void BM_PackDecodeSdlImage(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& file : packPictures()) SDL_FreeSurface(IMG_Load(file.c_str()));
}
BENCHMARK(BM_PackDecodeSdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
