/*
 * Rebuilds the state a recorded run started from, feeds its events to a live Runtime in file
 * order, then writes the screenshot and snapshot that were asked for. The game's clock is a
 * ReplayClock, which play moves to each recorded reading, and the global random generator is put
 * back to its recorded state. The save, settings, earlier log lines and random state must all be
 * in place before launch, because the first screen starts from them. An event that cannot be
 * played ends the run before any output is written.
 */
#include "replay/replay_player.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "driver/screen_state.h"
#include "driver/snapshot.h"
#include "driver/state_setter.h"
#include "engine/audio/recording_audio.h"
#include "engine/backends/sdl/drawing/sdl_offscreen.h"
#include "engine/platform/clock.h"
#include "engine/platform/input_file.h"
#include "engine/platform/log.h"
#include "engine/platform/output_file.h"
#include "engine/platform/random.h"
#include "game/ads/ad_service.h"
#include "game/common/settings.h"
#include "replay/replay_format.h"
#include "runtime.h"

namespace {

namespace fs = std::filesystem;

// Reads what the log says the clock read.
class ReplayClock : public eng::Clock {
public:
    // Time stands still between events: a touch after a frame recorded at 5000 ms still reads
    // 5000, until the next Frame, Background or Foreground event moves it.
    double nowMs() const override { return now_; }
    void set(double ms) { now_ = ms; }

private:
    double now_ = 0;
};

// A folder for the replay's own save, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "podstorm-replay-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer. On
        // failure path_ stays empty, which runReplay tests for and the destructor skips.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing, as a destructor must
        // not throw.
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A recorded hour of play is about ten megabytes; the cap leaves room for long sessions.
constexpr std::size_t kMostReplayBytes = std::size_t{256} << 20;

// Plays one event; an empty string when it played, else why not.
std::string play(const ReplayEvent& e, Runtime& runtime, ReplayClock& clock) {
    auto& director = runtime.director();
    const eng::Vec2 p{e.x, e.y};
    switch (e.kind) {
        case ReplayEvent::Frame:
            // The clock moves before the step, so code run by this frame reads the frame's own
            // time. The step length comes from the log too and is not worked out from the clock.
            clock.set(e.clockMs);
            director.stepFrame(e.dt);
            break;
        case ReplayEvent::Touch:
            if (e.phase == ReplayEvent::Began) director.touchBegan(e.touchId, p);
            if (e.phase == ReplayEvent::Moved) director.touchMoved(e.touchId, p);
            if (e.phase == ReplayEvent::Ended) director.touchEnded(e.touchId, p);
            if (e.phase == ReplayEvent::Cancelled) director.touchCancelled(e.touchId, p);
            break;
        case ReplayEvent::KeyPress:
            if (e.down) {
                director.keyDown(e.key);
            } else {
                director.keyUp(e.key);
            }
            break;
        case ReplayEvent::StickMove:
            director.stickMoved(e.stick, p);
            break;
        case ReplayEvent::Background:
            clock.set(e.clockMs);
            runtime.enterBackground();
            break;
        case ReplayEvent::Foreground:
            clock.set(e.clockMs);
            runtime.enterForeground();
            break;
        case ReplayEvent::Seed:
            eng::globalRandom().seed(e.seed);
            break;
        case ReplayEvent::Store:
            if (e.entry.type == eng::KeyValueStore::Entry::Boolean) {
                runtime.store().setBool(e.entry.key, e.entry.value != 0);
            } else {
                runtime.store().setInteger(e.entry.key, e.entry.value);
            }
            runtime.store().commit();
            break;
        case ReplayEvent::Set: {
            // Looked up again for each event, since earlier events may have changed the running
            // screen.
            eng::StateSource* source = runningStateSource(director);
            if (!source) return "the running screen has no state to set (the replay no longer matches)";
            StateSetResult r = setStateField(*source, e.name, e.value);
            if (!r.ok) return r.error + " (the replay no longer matches)";
            break;
        }
        case ReplayEvent::Ad: {
            std::string error;
            if (!ads::deliverAdEvent(e.name, e.value, &error)) return error;
            break;
        }
        case ReplayEvent::Snapshot:
            // The recorded run took a snapshot here, which consumed the log and the sound effects.
            takeSnapshot(director, runtime.store(), runtime.audio(), clock.nowMs());
            break;
    }
    return {};
}

}  // namespace

int runReplay(const Options& options) {
    eng::setLogEcho(false);
    const eng::InputFile file = eng::readInputFile(options.replay, kMostReplayBytes);
    if (file.status != eng::InputFile::Read) {
        std::fprintf(stderr, "podstorm: the replay: %s\n", file.error.c_str());
        return 1;
    }
    ReplayParseError parseError;
    auto replay = parseReplay(file.text, parseError);
    if (!replay) {
        std::fprintf(stderr, "%s:%d: %s\n", options.replay.c_str(), parseError.line,
                     parseError.message.c_str());
        return 2;
    }

    // Declared before the Runtime so that it is destroyed after it: the Runtime's destructor still
    // commits the store, whose file may lie in this folder. The folder is also needed with --save,
    // for the settings file.
    TemporaryFolder folder;
    Options run = options;
    if (options.save.empty()) {
        if (folder.path().empty()) {
            std::fprintf(stderr, "podstorm: cannot make a temporary folder for the replay's save\n");
            return 1;
        }
        run.save = folder.path() + "/progress.sqlite";
    } else if (options.save != ":memory:" && fs::exists(options.save)) {
        std::fprintf(stderr, "podstorm: --save '%s' exists; a replay starts from the save it recorded\n",
                     options.save.c_str());
        return 1;
    }
    run.headless = true;  // the player's own settings are only read
    // For an empty name launch skips the name checks and leaves the application's first screen
    // unset.
    run.start = replay->screen == "splash" ? std::string() : replay->screen;
    run.width = replay->width;
    run.height = replay->height;

    // The Runtime takes this clock by reference, so it must be declared first and outlive it.
    ReplayClock clock;
    clock.set(replay->launchClockMs);
    Runtime runtime(run, clock, std::make_unique<eng::RecordingAudio>(resolveSound));
    for (const auto& e : replay->save) {
        if (e.type == eng::KeyValueStore::Entry::Boolean) {
            runtime.store().setBool(e.key, e.value != 0);
        } else {
            runtime.store().setInteger(e.key, e.value);
        }
    }
    runtime.store().commit();
    // The settings the recorded run found, in a file of the replay's own: what the replay's pause
    // changes must not reach the player's settings.
    const std::string settingsPath = folder.path().empty() ? std::string() : folder.path() + "/settings.json";
    if (settingsPath.empty() ||
        !saveSettings(settingsPath,
                      Settings{replay->musicVolume, replay->effectsVolume, replay->fullscreen})) {
        std::fprintf(stderr, "podstorm: cannot make the replay's settings file\n");
        return 1;
    }
    // Takes over from the player's settings, which the Runtime's constructor opened as a copy
    // because headless is set. That constructor has already applied the player's levels, so the
    // recorded ones have to be applied again.
    AppSettings::instance().open(settingsPath);
    AppSettings::instance().applyLevels();
    // The recorded run's own lines so far (opening its window and save) stand in for this one's.
    eng::takeLogLines();
    // The "%s" keeps a percent sign in a recorded line from being read as a format.
    for (const auto& line : replay->log) eng::logf("%s", line.c_str());
    // Restored after the set-up above, so numbers drawn there cannot shift the sequence that
    // launch and the events draw from.
    eng::globalRandom().restoreState(replay->randomState);
    std::string error;
    if (!runtime.launch(run.start, &error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }

    for (const auto& e : replay->events) {
        const std::string why = play(e, runtime, clock);
        if (!why.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", options.replay.c_str(), e.line, why.c_str());
            return 2;
        }
    }
    if (!options.screenshot.empty()) {
        eng::sdl::OffscreenRenderer renderer({static_cast<float>(run.width), static_cast<float>(run.height)});
        if (!renderer.renderToPng(runtime.director(), options.screenshot, &error)) {
            std::fprintf(stderr, "podstorm: screenshot failed: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.dump.empty()) {
        // Snapshot events were replayed where they were recorded, so this one holds the log lines
        // and sound effects since the last of them. The replace handler swaps bytes that are not
        // valid UTF-8 for a replacement character, where the default handler would throw.
        const std::string snapshot =
            takeSnapshot(runtime.director(), runtime.store(), runtime.audio(), clock.nowMs())
                .dump(1, ' ', false, Json::error_handler_t::replace) +
            "\n";
        if (const std::string why = eng::writeWholeFile(options.dump, snapshot); !why.empty()) {
            std::fprintf(stderr, "podstorm: %s\n", why.c_str());
            return 2;
        }
    }
    return 0;
}
