#include "windowed.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "bot/autoplayer.h"
#include "bot/bot_report.h"
#include "driver/screen_state.h"
#include "driver/snapshot.h"
#include "driver/starting_sets.h"
#include "engine/audio/sdl_mixer_audio.h"
#include "engine/backends/sdl/window/sdl_display.h"
#include "engine/backends/sdl/window/sdl_window.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/output_file.h"
#include "game/ads/ad_service.h"
#include "game/ads/desktop_ad_service.h"
#include "game/common/settings.h"
#include "replay/input_recorder.h"
#include "runtime.h"

namespace {
// A long stall (a debugger, a dragged window) must not turn into one giant physics step.
constexpr double kMaxFrameSeconds = 0.1;

// Real time read once a frame (and at each trip to the background), so everything in a frame
// sees the same time and a recorded run can give every reading back.
class FrameClock : public eng::Clock {
public:
    double nowMs() const override { return now_; }
    double latch() { return now_ = source_.nowMs(); }

private:
    eng::SteadyClock source_;
    double now_ = source_.nowMs();
};
}  // namespace

int runWindowed(const Options& options) {
    std::string why;
    // Video stays started for the window: starting it is most of a window's start-up.
    const auto video = eng::sdl::openDisplay(&why);
    if (!video) {
        std::fprintf(stderr, "podstorm: no display (%s); run it with --headless to play without a window\n",
                     why.c_str());
        return 1;
    }
    eng::setLogEcho(true);
    FrameClock clock;
    // The audio goes only when the program ends: quitting does not wait for its buffer to drain. Its
    // device opens on its own thread after the first frame is shown.
    Runtime runtime(
        options, clock,
        eng::SdlMixerAudio::createOpeningLater(resolveSound, eng::SdlMixerAudio::DeviceClose::withProcess));
    // The frames must not wait for the disk; quitting and going to the background still do.
    runtime.store().writeInBackground();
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
    std::unique_ptr<InputRecorder> recorder;
    if (!startRecording(
            options, runtime.store(), runtime.director(), [&clock] { return clock.latch(); }, recorder,
            error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }
    if (!runtime.launch(options.start, &error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }

    eng::sdl::WindowHooks hooks;
    hooks.onBackground = [&runtime, &clock, &recorder] {
        const double now = clock.latch();
        if (recorder) recorder->background(now);
        runtime.enterBackground();
    };
    hooks.onForeground = [&runtime, &clock, &recorder] {
        const double now = clock.latch();
        if (recorder) recorder->foreground(now);
        runtime.enterForeground();
    };
    hooks.onFullscreenChanged = [](bool on) { AppSettings::instance().setFullscreen(on); };

    StartingSets sets;
    for (const std::string& set : options.sets) {
        if (!sets.add(set, error)) {
            std::fprintf(stderr, "podstorm: %s\n", error.c_str());
            return 1;
        }
    }
    const eng::Scene* setsLastTried = nullptr;

    auto& director = runtime.director();
    std::unique_ptr<Autoplayer> bot;
    if (options.bot) bot = std::make_unique<Autoplayer>(options.botSeed);
    double last = clock.nowMs();
    long frames = 0;
    while (window->pumpEvents(director, hooks)) {
        if (director.isInBackground()) {
            // The frame loop stops; wait for the window to come back.
            window->waitForEvent(100);
            last = clock.latch();
            continue;
        }
        const double now = clock.latch();
        const float dt = static_cast<float>(std::clamp((now - last) / 1000.0, 0.0, kMaxFrameSeconds));
        last = now;
        if (bot) bot->beforeFrame(director);
        if (recorder) recorder->frame(dt, now);
        director.stepFrame(dt);
        window->present(director);
        if (!sets.empty() && director.getRunningScene() != setsLastTried) {
            setsLastTried = director.getRunningScene();
            if (eng::StateSource* screen = runningStateSource(director)) {
                const std::string refused =
                    sets.applyTo(*screen, [&recorder](const std::string& name, const std::string& value) {
                        if (recorder) recorder->set(name, value);
                    });
                if (!refused.empty()) {
                    std::fprintf(stderr, "podstorm: --set: %s\n", refused.c_str());
                    return 1;
                }
            }
        }
        runtime.audio().update();
        // The last frame asked for is not held back to the frame rate: `--frames 1` times start-up.
        ++frames;
        if (options.frames && frames >= *options.frames) break;
        window->pace();
        if (director.isQuitRequested()) break;
    }
    int code = 0;
    if (recorder) {
        if (const std::string failure = recorder->end(); !failure.empty()) {
            std::fprintf(stderr, "podstorm: %s\n", failure.c_str());
            code = 1;
        }
    }
    if (bot) {
        bot->finish(director);
        printBotReport(bot->tally(), frames, stdout);
    }
    if (!options.dump.empty()) {
        const std::string text = takeSnapshot(director, runtime.store(), runtime.audio(), clock.nowMs())
                                     .dump(1, ' ', false, Json::error_handler_t::replace) +
                                 "\n";
        if (const std::string failure = eng::writeWholeFile(options.dump, text); !failure.empty()) {
            std::fprintf(stderr, "podstorm: %s\n", failure.c_str());
            return 1;
        }
    }
    if (!options.screenshot.empty() && !window->screenshot(options.screenshot)) {
        std::fprintf(stderr, "podstorm: cannot write the screenshot '%s' (the log says why)\n",
                     options.screenshot.c_str());
        return 1;
    }
    return code;
}
