#include "runtime.h"

#include <filesystem>

#include "engine/resources/resources.h"
#include "engine/resources/ttf_font_metrics.h"
#include "game/app/app_delegate.h"
#include "game/app/screens.h"
#include "game/common/settings.h"

namespace {
constexpr eng::Size kDefaultWindow{960, 640};
}

void setUpAssetPaths(const Options& options) {
    std::vector<std::string> paths;
    if (!options.assets.empty()) paths.push_back(options.assets);
    paths.push_back(defaultAssetDir());
    eng::resources().setSearchPaths(paths);
    // A font that is missing or cannot be opened (a broken copy in the player's folder, or in the
    // pack) is drawn with the default pack's fonts, else a system font, never left blank.
    const std::filesystem::path pack = defaultAssetDir();
    eng::resources().ttfMetrics().setFallbackFonts({(pack / "ka1.ttf").string(),
                                                    (pack / "Minecraftia-Regular.ttf").string(),
                                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
}

// Depends on the search paths in force at the time of the call, so setUpAssetPaths has to run
// first.
std::string resolveSound(const std::string& name) { return eng::resources().fullPath(name); }

Runtime::Runtime(const Options& options, eng::Clock& clock, std::unique_ptr<eng::AudioEngine> audio)
    : store_(eng::KeyValueStore::open(options.save.empty() ? defaultSavePath() : options.save, "Podstorm")),
      audio_(std::move(audio)) {
    setUpAssetPaths(options);
    eng::Size window = kDefaultWindow;
    if (options.width > 0 && options.height > 0)
        window = {static_cast<float>(options.width), static_cast<float>(options.height)};
    director_ = std::make_unique<eng::Director>(window, clock);
    director_->setAudio(audio_.get());
    director_->setStore(store_.get());
    // The player's levels are heard from the first sound on. Only the player's own game in the
    // window writes them back; a headless run or the autoplayer keeps its changes to itself.
    if (options.headless || options.bot) {
        AppSettings::instance().openCopy(defaultSettingsPath());
    } else {
        AppSettings::instance().open(defaultSettingsPath());
    }
    AppSettings::instance().applyLevels();
}

Runtime::~Runtime() {
    // Scenes go before the services they use.
    app_.reset();
    director_.reset();
    // Committed after the scenes are gone, so that values they store while being destroyed are
    // kept.
    store_->commit();
}

bool Runtime::launch(const std::string& firstScreen, std::string* error) {
    if (!firstScreen.empty() && firstScreen != "splash") {
        const auto names = screenNames();
        if (std::find(names.begin(), names.end(), firstScreen) == names.end()) {
            *error = "unknown screen '" + firstScreen + "' for --start";
            return false;
        }
        if (!screenIsBuilt(firstScreen)) {
            *error = "the screen '" + firstScreen + "' is not part of this build";
            return false;
        }
    }
    app_ = std::make_unique<AppDelegate>();
    if (!firstScreen.empty()) app_->setFirstScreen(firstScreen);
    if (!app_->applicationDidFinishLaunching()) {
        *error = "the screen '" + (firstScreen.empty() ? std::string("splash") : firstScreen) +
                 "' could not be opened";
        return false;
    }
    return true;
}

void Runtime::enterBackground() { app_->applicationDidEnterBackground(); }
void Runtime::enterForeground() { app_->applicationWillEnterForeground(); }
