#include "windowed.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/sdl_mixer_audio.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/backends/sdl/sdl_window.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "game/ads/ad_service.h"
#include "game/ads/desktop_ad_service.h"
#include "game/app/settings.h"
#include "runtime.h"

namespace {
// A long stall (a debugger, a dragged window) must not turn into one giant physics step.
constexpr double kMaxFrameSeconds = 0.1;
}  // namespace

int runWindowed(const Options& options) {
    std::string why;
    if (!eng::sdl::hasDisplay(&why)) {
        std::fprintf(stderr, "podstorm: no display (%s); run it with --headless to play without a window\n",
                     why.c_str());
        return 1;
    }
    eng::setLogEcho(true);
    eng::SteadyClock clock;
    Runtime runtime(options, clock, eng::SdlMixerAudio::create(resolveSound));
    // In the window the videos are the desktop stand-ins; they go before the scenes they draw on.
    ads::installAdService(std::make_unique<ads::DesktopAdService>());
    struct AdsBack {
        ~AdsBack() { ads::installAdService(nullptr); }
    } adsBack;

    eng::sdl::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen || AppSettings::instance().values().fullscreen;
    std::string error;
    auto window = eng::sdl::SdlWindow::open(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr, "podstorm: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    if (!runtime.launch(options.start, &error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }

    eng::sdl::WindowHooks hooks;
    hooks.onBackground = [&runtime] { runtime.enterBackground(); };
    hooks.onForeground = [&runtime] { runtime.enterForeground(); };
    hooks.onFullscreenChanged = [](bool on) { AppSettings::instance().setFullscreen(on); };

    auto& director = runtime.director();
    double last = clock.nowMs();
    long frames = 0;
    while (window->pumpEvents(director, hooks)) {
        if (director.isInBackground()) {
            // The frame loop stops; wait for the window to come back.
            window->waitForEvent(100);
            last = clock.nowMs();
            continue;
        }
        const double now = clock.nowMs();
        const double dt = std::clamp((now - last) / 1000.0, 0.0, kMaxFrameSeconds);
        last = now;
        director.stepFrame(static_cast<float>(dt));
        window->present(director);
        // The last frame asked for is not held back to the frame rate: `--frames 1` times start-up.
        if (options.frames && ++frames >= *options.frames) break;
        window->pace();
        if (director.isQuitRequested()) break;
    }
    if (!options.screenshot.empty() && !window->screenshot(options.screenshot)) {
        std::fprintf(stderr, "podstorm: cannot write the screenshot '%s'\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}
