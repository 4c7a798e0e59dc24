/*
 * Picks a screenshot folder from the environment and builds a time-stamped PNG path inside it. The
 * caller asks for the folder first, gives up if it is empty, and passes it on for a path; only
 * folders are created here, not the picture.
 */
#include "engine/backends/sdl/window/screenshot_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng::sdl {

namespace {
std::string folderFromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

std::string screenshotFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::string pictures = folderFromEnv("XDG_PICTURES_DIR"); !pictures.empty()) {
        // A failure is not reported here: the folder is returned anyway, and the trouble shows
        // when the picture is written.
        fs::create_directories(pictures, ec);
        return pictures;
    }
    const std::string home = folderFromEnv("HOME");
    if (!home.empty() && fs::is_directory(fs::path(home) / "Pictures", ec))
        return (fs::path(home) / "Pictures").string();
    std::string data = folderFromEnv("XDG_DATA_HOME");
    if (data.empty()) {
        if (home.empty()) return "";
        data = (fs::path(home) / ".local" / "share").string();
    }
    const fs::path folder = fs::path(data) / "podstorm";
    fs::create_directories(folder, ec);
    return folder.string();
}

std::string screenshotFileName(const std::tm& t) {
    char name[64];
    std::strftime(name, sizeof name, "podstorm-%Y%m%d-%H%M%S.png", &t);
    return name;
}

std::string newScreenshotPath(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = screenshotFileName(local);
    // Cuts the four characters of ".png" so the number can go before the extension.
    const std::string stem = name.substr(0, name.size() - 4);
    fs::path path = fs::path(folder) / name;
    std::error_code ec;
    // If the check itself fails, exists returns false and the loop ends with the current name.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = fs::path(folder) / (stem + "-" + std::to_string(n) + ".png");
    return path.string();
}

}  // namespace eng::sdl
