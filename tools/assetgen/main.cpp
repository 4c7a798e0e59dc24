// podstorm_assetgen OUTDIR: draws and synthesizes the default asset pack into OUTDIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "families.h"
#include "pack/asset_catalog.h"

namespace {

using assetgen::AssetSink;
using assetgen::AtlasSet;

// Every name each screen asks for must be in the pack, and every frame in an atlas that screen loads.
std::vector<std::string> findGaps(const AssetSink& sink) {
    // Gaps are collected rather than ending the search at the first, so one run shows the complete
    // list.
    std::vector<std::string> gaps;
    for (const auto& needs : assetgen::catalog::screens()) {
        const std::set<std::string> loaded(needs.atlases.begin(), needs.atlases.end());
        auto needFile = [&](const std::string& name) {
            if (!sink.hasFile(name)) gaps.push_back(needs.screen + ": no file " + name);
        };
        for (const auto& atlas : needs.atlases) needFile(atlas);
        for (const auto& image : needs.images) needFile(image);
        for (const auto& particle : needs.particles) needFile(particle);
        for (const auto& sound : needs.sounds) needFile(sound);
        for (const auto& font : needs.fonts) needFile(font);
        for (const auto& frame : needs.frames) {
            auto it = sink.frames().find(frame);
            // Being in the pack is not enough for a frame: the atlas that holds it, it->second,
            // must also be among those the screen loads. The two failures get different messages.
            if (it == sink.frames().end()) {
                gaps.push_back(needs.screen + ": no frame " + frame);
            } else if (loaded.count(it->second) == 0) {
                gaps.push_back(needs.screen + ": frame " + frame + " is in " + it->second +
                               ", which it does not load");
            }
        }
    }
    return gaps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        // A wrong call exits with 2, a failed or incomplete build with 1.
        return 2;
    }
    try {
        AssetSink sink{std::filesystem::path(argv[1])};
        AtlasSet atlases;
        assetgen::Pack pack{sink, atlases};
        assetgen::makeZones(pack);
        assetgen::makeMonsters(pack);
        assetgen::makePods(pack);
        assetgen::makeWeapons(pack);
        assetgen::makePickups(pack);
        assetgen::makeHud(pack);
        assetgen::makeButtons(pack);
        assetgen::makeScreens(pack);
        assetgen::makeExtraAtlases(pack);
        assetgen::makeParticles(pack);
        assetgen::makeSounds(pack);
        assetgen::makeMusic(pack);
        assetgen::makeFonts(pack);
        // Has to follow the make calls, which receive the atlas set through pack, and come before
        // findGaps, which looks for atlases and frames in the sink.
        atlases.writeAll(sink);

        const auto gaps = findGaps(sink);
        for (const auto& gap : gaps) std::fprintf(stderr, "assetgen: %s\n", gap.c_str());
        // An incomplete pack ends here, before the manifest is written.
        if (!gaps.empty()) return 1;
        sink.writeManifest();
    } catch (const std::exception& e) {
        // Exceptions from the steps above end up here, such as the one copyFirst throws when no
        // source font is found.
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
