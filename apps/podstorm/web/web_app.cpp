#include "web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "driver/headless_driver.h"
#include "driver/screen_state.h"
#include "driver/snapshot.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/backends/sdl/window/sdl_window.h"
#include "engine/platform/log.h"
#include "game/battle/hello_world.h"
#include "web_save_sync.h"

namespace {
// A tab brought back after minutes must not turn into one giant physics step.
constexpr double kMaxFrameSeconds = 0.1;

std::unique_ptr<eng::Clock> makeClock(bool driven) {
    if (driven) return std::make_unique<eng::VirtualClock>();
    return std::make_unique<eng::SteadyClock>();
}

std::unique_ptr<eng::AudioEngine> makeAudio(bool driven) {
    // Driven, sounds are recorded for the snapshot as --headless records them.
    if (driven) return std::make_unique<eng::RecordingAudio>(resolveSound);
    return eng::SdlMixerAudio::create(resolveSound);
}

// A phone's player who switches away finds the battle paused on return, not running on under
// their thumb: the battle opens its pause, as Esc does.
void pauseRunningBattle(const eng::Director& director) {
    if (auto* battle = dynamic_cast<HelloWorld*>(runningStateSource(director))) battle->openPause();
}
}  // namespace

WebApp::WebApp(const Options& options, bool driven)
    : options_(options), driven_(driven), clock_(makeClock(driven)) {
    if (driven_) virtualClock_ = static_cast<eng::VirtualClock*>(clock_.get());
    options_.save = kWebSavePath;
    options_.headless = driven_;  // a driven page keeps the player's settings as they are
    runtime_ = std::make_unique<Runtime>(options_, *clock_, makeAudio(driven_));
    runtime_->store().setDurabilityHook(flushSaveToIndexedDb);
    input_ = std::make_unique<WebInput>(
        eng::Size{static_cast<float>(options_.width), static_cast<float>(options_.height)});
    hooks_.onBackground = [this] {
        pauseRunningBattle(runtime_->director());
        runtime_->enterBackground();
        // The browser keeps a hidden page's audio playing: it is held until the page is back.
        EM_ASM({ Module.podstormHoldAudio(true); });
        // A page is closed without a clean exit: what is not committed yet goes to IndexedDB now,
        // while the browser still runs the page.
        runtime_->store().commit();
    };
    hooks_.onForeground = [this] {
        EM_ASM({ Module.podstormHoldAudio(false); });
        runtime_->enterForeground();
        lastFrameMs_ = clock_->nowMs();  // time away is not frame time
    };
    hooks_.onToggleOverlay = [this] { window_->setOverlayVisible(!window_->overlayVisible()); };
    hooks_.onToggleFullscreen = [] {
        EmscriptenFullscreenChangeEvent state{};
        if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen) {
            emscripten_exit_fullscreen();
            return;
        }
        // The page's own layout keeps the picture's aspect, full screen as in a window.
        emscripten_request_fullscreen("#canvas", 1);
    };
}

WebApp::~WebApp() = default;

bool WebApp::start(std::string* error) {
    eng::sdl::WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    window_ = eng::sdl::SdlWindow::open(windowOptions, error);
    if (!window_) return false;
    int units[2] = {0, 0};
    SDL_GetWindowSize(window_->sdlWindow(), &units[0], &units[1]);
    input_->setWindowUnits(units[0], units[1]);
    if (!runtime_->launch(options_.start, error)) return false;
    lastFrameMs_ = clock_->nowMs();
    return true;
}

void WebApp::handOverInput() { input_->pump(runtime_->director(), hooks_); }

void WebApp::animationFrame() {
    handOverInput();
    auto& director = runtime_->director();
    if (!driven_ && !director.isInBackground()) {
        const double now = clock_->nowMs();
        const double dt = std::clamp((now - lastFrameMs_) / 1000.0, 0.0, kMaxFrameSeconds);
        lastFrameMs_ = now;
        director.stepFrame(static_cast<float>(dt));
    }
    window_->present(director);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        EM_ASM({ Module.podstormFirstFrame(); });
        // After the first picture, which does not wait for them.
        input_->startGamepads();
    }
}

std::string WebApp::runScript(const std::string& script) {
    const auto commands = parseScript(script);
    // The played page may be looked at (no commands: just the snapshot), not driven.
    if (!driven_) return commands.empty() ? "" : "commands need the driven page (?driven in the address)";
    const std::string name = "call " + std::to_string(++scriptCalls_);
    return runScriptCommands(options_, *runtime_, *virtualClock_, commands, name,
                             [this] { handOverInput(); });
}

std::string WebApp::snapshotJson() {
    Json snapshot = takeSnapshot(runtime_->director(), runtime_->store(), runtime_->audio(), clock_->nowMs());
    return snapshot.dump(-1, ' ', false, Json::error_handler_t::replace);
}
