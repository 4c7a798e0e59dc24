// The two fonts the game names, copied from free system fonts (Debian's fonts-dejavu-core and,
// as a fallback for the second, fonts-freefont-ttf).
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
    copyFirst(pack, "Minecraftia-Regular.ttf",
              {dejavu / "DejaVuSansMono.ttf", "/usr/share/fonts/truetype/freefont/FreeMono.ttf"});
}

}  // namespace assetgen
