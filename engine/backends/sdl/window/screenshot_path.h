#pragma once

#include <ctime>
#include <string>

namespace eng::sdl {

// Where F12 puts its pictures: $XDG_PICTURES_DIR, else ~/Pictures when it exists, else the game's
// data folder ($XDG_DATA_HOME/podstorm, ~/.local/share/podstorm), created if need be. "" when
// there is no home to put it in.
std::string screenshotFolder();

// "podstorm-YYYYmmdd-HHMMSS.png" for that local time.
std::string screenshotFileName(const std::tm& localTime);

// A path in `folder` for a picture taken now, with "-2", "-3", ... before the extension when
// another was taken in the same second.
std::string newScreenshotPath(const std::string& folder);

}  // namespace eng::sdl
