#include <cstdlib>
#include <filesystem>
#include <string>

#include "options.h"

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::filesystem::path programDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::string defaultDataDir() {
    std::string base = env("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = env("HOME");
        base = (home.empty() ? std::string(".") : home) + "/.local/share";
    }
    return base + "/podstorm";
}

std::string defaultSavePath() { return defaultDataDir() + "/progress.sqlite"; }

std::string defaultAssetDir() {
    // An installed program finds the pack in its prefix's share folder; a build keeps it in the
    // build tree; a pack copied beside the program is found too.
    for (const auto& candidate : {programDir() / "../share/podstorm/assets", programDir() / "assets",
                                  programDir() / "../../assets"}) {
        std::error_code ec;
        if (std::filesystem::exists(candidate / "manifest.json", ec))
            return std::filesystem::weakly_canonical(candidate, ec).string();
    }
    return PODSTORM_ASSET_DIR;
}
