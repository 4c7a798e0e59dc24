// The two fonts the game names, copied from one free family (Debian's fonts-dejavu-core): its bold
// for titles, scores and buttons, its regular weight for small print.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "families.h"

namespace assetgen {
namespace {

void copyFirst(Pack& pack, const std::string& name, const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        if (std::filesystem::is_regular_file(path)) {
            pack.sink.copyFile(name, path);
            return;
        }
    }
    std::string tried;
    for (const auto& path : candidates) tried += " " + path.string();
    throw std::runtime_error("no source font for " + name + " (tried" + tried +
                             "); install the Debian package fonts-dejavu-core");
}

}  // namespace

void makeFonts(Pack& pack) {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    copyFirst(pack, "ka1.ttf", {dejavu / "DejaVuSans-Bold.ttf"});
    // Small print in the same family as the titles, at its regular weight: one typeface everywhere.
    copyFirst(pack, "Minecraftia-Regular.ttf", {dejavu / "DejaVuSans.ttf"});
}

}  // namespace assetgen
