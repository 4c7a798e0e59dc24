/*
 * Steps the game on a virtual clock and turns script words into touches, keys, store writes,
 * snapshots and pictures. runHeadless reads the script, builds the runtime with an optional
 * recorder and bot, and hands each command to a Driver; runScriptCommands does only that last
 * step, on a runtime its caller owns. Inside Driver a command that cannot be done throws
 * ScriptError, which both functions catch and turn into a message. Tap, press and key commands
 * deliver events without stepping a frame, so a script has to follow them with frames, seconds or
 * drag for the game to move on.
 */
#include "driver/headless_driver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "bot/autoplayer.h"
#include "bot/bot_report.h"
#include "driver/screen_state.h"
#include "driver/script.h"
#include "driver/snapshot.h"
#include "driver/state_setter.h"
#include "engine/audio/recording_audio.h"
#include "engine/backends/sdl/drawing/sdl_offscreen.h"
#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/core/state_visitor.h"
#include "engine/platform/clock.h"
#include "engine/platform/input_file.h"
#include "engine/platform/log.h"
#include "engine/platform/output_file.h"
#include "engine/platform/random.h"
#include "engine/store/store_key.h"
#include "game/ads/ad_service.h"
#include "game/ads/desktop_ad_service.h"
#include "replay/input_recorder.h"
#include "runtime.h"

namespace {

// An hour at 60 frames a second, 216000 frames: how long the bot plays when neither a script nor
// --frames is given.
constexpr long kBotDefaultFrames = 60L * 3600;

// Carries the message alone; the catcher adds the script's name and line where there is one.
struct ScriptError {
    std::string message;
};

// An empty list reads "(none)", so the message that ends with it still says something.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

// Owns only the beforeFrame hook: options, runtime and clock are references, and recorder and bot
// plain pointers, so all of them must outlive the driver. A null recorder means nothing is
// recorded, a null bot that only the script plays.
class Driver {
public:
    Driver(const Options& options, Runtime& runtime, eng::VirtualClock& clock,
           InputRecorder* recorder = nullptr, Autoplayer* bot = nullptr,
           std::function<void()> beforeFrame = {})
        : options_(options),
          runtime_(runtime),
          clock_(clock),
          recorder_(recorder),
          bot_(bot),
          beforeFrame_(std::move(beforeFrame)) {}

    // The order matters. The hook and the bot give their input first, then the clock moves, and
    // the recorder is told the new time just before the step. Called ahead of the clock, the
    // recorder would note the previous frame's time.
    void frame() {
        if (beforeFrame_) beforeFrame_();
        if (bot_) bot_->beforeFrame(runtime_.director());
        clock_.advanceFrame();
        if (recorder_) recorder_->frame(kFrameSeconds, clock_.nowMs());
        runtime_.director().stepFrame(kFrameSeconds);
    }

    void frames(long n) {
        for (long i = 0; i < n; ++i) {
            // The autoplayer never asks to quit; if the game did anyway, there is nothing left to play.
            if (bot_ && runtime_.director().isQuitRequested()) return;
            frame();
        }
    }

    // Needs at least one word, since w[0] is read unchecked; parseScript drops lines without
    // words. Commands that are recorded are noted once they have been carried out, so one that
    // fails leaves no entry; background is noted as it goes, at both ends of the pause.
    void run(const ScriptCommand& c) {
        const auto& w = c.words;
        const std::string& verb = w[0];
        auto& director = runtime_.director();
        if (verb == "frames") {
            expectArgs(c, 1);
            frames(frameCount(static_cast<double>(integer(w[1])), w[1]));
        } else if (verb == "seconds") {
            expectArgs(c, 1);
            const double s = number(w[1]);
            if (s < 0) fail("seconds must not be negative");
            // Rounded up, so a short wait still steps the game: 0.01 seconds is 0.6 frames and
            // runs one.
            frames(frameCount(std::ceil(s * 60.0), w[1] + " seconds"));
        } else if (verb == "tap") {
            expectArgs(c, 2);
            eng::Vec2 p = point(w[1], w[2]);
            // Both events come before the next frame is stepped.
            director.touchBegan(0, p);
            director.touchEnded(0, p);
        } else if (verb == "down" || verb == "move" || verb == "up") {
            expectArgs(c, 2);
            eng::Vec2 p = point(w[1], w[2]);
            if (verb == "down") director.touchBegan(0, p);
            if (verb == "move") director.touchMoved(0, p);
            if (verb == "up") director.touchEnded(0, p);
        } else if (verb == "drag") {
            expectArgs(c, 5);
            eng::Vec2 from = point(w[1], w[2]), to = point(w[3], w[4]);
            // Checked before the finger goes down, so a refused count leaves no touch open.
            const long n = frameCount(static_cast<double>(integer(w[5])), w[5]);
            director.touchBegan(0, from);
            frame();
            // From x 0 to x 100 in 4 frames the finger moves to 25, 50, 75 and 100, five frames in
            // all with the one after the touch begins. With 0 the loop is skipped, nothing is
            // divided by zero, and the finger lifts at the end point.
            for (long i = 1; i <= n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(n);
                director.touchMoved(0, from + (to - from) * t);
                frame();
            }
            director.touchEnded(0, to);
        } else if (verb == "press") {
            if (w.size() < 2) fail("press needs the name of a menu item");
            // Words are joined by one blank, so an unquoted name of several words works too; a
            // name with wider gaps needs quotes.
            std::string name = w[1];
            for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
            eng::Scene* scene = director.getRunningScene();
            eng::MenuItem* item = scene ? eng::findMenuItemNamed(*scene, name) : nullptr;
            if (!item) fail("no visible, enabled menu item shows '" + name + "'");
            // The press is a touch at the middle of the item's box, sent by the same calls as a
            // tap, not a direct activation of the item.
            eng::Rect box = item->getWorldBoundingBox();
            director.touchBegan(0, {box.midX(), box.midY()});
            director.touchEnded(0, {box.midX(), box.midY()});
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            expectArgs(c, 1);
            const eng::Key k = keyNamed(w[1]);
            // "key" passes both tests and is a full press; "keydown" and "keyup" pass one each,
            // which lets a script hold a key over several frames.
            if (verb != "keyup") director.keyDown(k);
            if (verb != "keydown") director.keyUp(k);
        } else if (verb == "pad") {
            expectArgs(c, 1);
            const auto button = eng::padButtonFromName(w[1]);
            if (!button)
                fail("unknown gamepad button '" + w[1] +
                     "'; buttons: A, B, X, Y, Start, Back, Up, Down, Left, Right, LeftShoulder, "
                     "RightShoulder");
            // Buttons share the key events and are pressed and let go at once; there is no held
            // form.
            director.keyDown(*button);
            director.keyUp(*button);
        } else if (verb == "stick") {
            if (w.size() != 3 && w.size() != 4) fail("usage: stick X Y [left|right]");
            const eng::Vec2 at{stickAxis(w[1]), stickAxis(w[2])};
            if (w.size() == 4 && w[3] != "left" && w[3] != "right")
                fail("the stick is left or right, not '" + w[3] + "'");
            // Without a third argument the left stick moves.
            director.stickMoved(w.size() == 4 && w[3] == "right" ? eng::Stick::Right : eng::Stick::Left, at);
        } else if (verb == "store") {
            if (w.size() != 4 || w[1] != "set") fail("usage: store set KEY VALUE");
            if (!eng::isValidStoreKey(w[2])) fail(eng::kStoreKeyRule);
            using Entry = eng::KeyValueStore::Entry;
            // Filled with the same value the store gets, so that the recorder can be handed
            // exactly what was written.
            Entry entry{w[2], Entry::Integer, 0};
            // Only the words true and false are booleans here; 1 and 0 are stored as integers.
            if (auto b = parseBoolean(w[3])) {
                entry = {w[2], Entry::Boolean, *b ? 1 : 0};
                runtime_.store().setBool(w[2], *b);
            } else if (auto i = parseInteger(w[3]); i && *i >= INT32_MIN && *i <= INT32_MAX) {
                // The range test above makes this cast exact. Where long has 64 bits, 2147483648
                // gets through parseInteger and is turned down only there.
                entry.value = static_cast<int32_t>(*i);
                runtime_.store().setInteger(w[2], entry.value);
            } else {
                fail("store values are 32-bit integers, true or false, not '" + w[3] + "'");
            }
            if (recorder_) recorder_->store(entry);
            runtime_.store().commit();
        } else if (verb == "ad") {
            if (w.size() < 2) fail("usage: ad EVENT [PAYLOAD]");
            std::string payload, error;
            // Index 2 is the text after the verb and the event name, read from the raw line so
            // that blanks and inner quotes in the payload survive.
            if (!restOfLine(c, 2, payload)) fail("the payload's double quote is not closed");
            if (!ads::deliverAdEvent(w[1], payload, &error)) fail(error);
            // The pointer tells a missing payload from an empty one: `ad EVENT` records null, `ad
            // EVENT ""` a pointer to an empty text, though both deliver an empty string.
            if (recorder_) recorder_->ad(w[1], w.size() > 2 ? &payload : nullptr);
        } else if (verb == "background") {
            expectArgs(c, 1);
            double s = number(w[1]);
            if (s < 0) fail("background time must not be negative");
            if (recorder_) recorder_->background(clock_.nowMs());
            runtime_.enterBackground();
            // The clock jumps while the game is in the background and this command steps no frame:
            // 2.5 seconds adds 2500 ms. The recorder notes the time on either side of the jump.
            clock_.advanceMs(s * 1000.0);
            if (recorder_) recorder_->foreground(clock_.nowMs());
            runtime_.enterForeground();
        } else if (verb == "seed") {
            expectArgs(c, 1);
            eng::globalRandom().seed(integer(w[1]));
            if (recorder_) recorder_->seed(integer(w[1]));
        } else if (verb == "dump") {
            expectArgs(c, 1);
            dump(w[1]);
            // dump() throws when the file cannot be written, so the recorder marks only snapshots
            // that exist.
            if (recorder_) recorder_->snapshot();
        } else if (verb == "screenshot") {
            expectArgs(c, 1);
            screenshot(w[1]);
        } else if (verb == "set") {
            expectArgs(c, 2);
            eng::StateSource* source = runningStateSource(director);
            if (!source) fail("the running screen has no state to set");
            StateSetResult r = setStateField(*source, w[1], w[2]);
            // The message lists the fields this screen accepts, so a misspelt name can be put
            // right from it.
            if (!r.ok) fail(r.error + "; settable on this screen: " + joinNames(r.settable));
            if (recorder_) recorder_->set(w[1], w[2]);
        } else {
            fail("unknown command '" + verb + "'");
        }
    }

    void dump(const std::string& path) {
        // Texts need not be UTF-8; a snapshot must still be written.
        const std::string text =
            takeSnapshot(runtime_.director(), runtime_.store(), runtime_.audio(), clock_.nowMs())
                .dump(1, ' ', false, Json::error_handler_t::replace) +
            "\n";
        if (const std::string why = eng::writeWholeFile(path, text); !why.empty()) fail(why);
    }

    // Builds a renderer for this one picture, in the size given by the options.
    void screenshot(const std::string& path) {
        eng::sdl::OffscreenRenderer renderer(
            {static_cast<float>(options_.width), static_cast<float>(options_.height)});
        std::string error;
        if (!renderer.renderToPng(runtime_.director(), path, &error)) fail("screenshot failed: " + error);
    }

private:
    // Must never return: callers write `if (!v) fail(...)` and read *v on the next line.
    [[noreturn]] static void fail(const std::string& message) { throw ScriptError{message}; }

    // n leaves out the verb: drag takes 5 arguments and so needs 6 words.
    static void expectArgs(const ScriptCommand& c, size_t n) {
        if (c.words.size() != n + 1)
            fail("'" + c.words[0] + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
    }
    static long integer(const std::string& w) {
        auto v = parseInteger(w);
        if (!v) fail("'" + w + "' is not an integer");
        return *v;
    }
    // Takes a double so that the limit is tested before the cast, which is undefined for values a
    // long cannot hold. 1e308 seconds times 60 becomes infinity and is refused here.
    static long frameCount(double count, const std::string& asWritten) {
        if (const std::string why = frameCountProblem(count, asWritten); !why.empty()) fail(why);
        return static_cast<long>(count);
    }
    static double number(const std::string& w) {
        auto v = parseNumber(w);
        if (!v) fail("'" + w + "' is not a number");
        return *v;
    }
    static eng::Key keyNamed(const std::string& name) {
        const auto key = eng::keyFromName(name);
        if (!key)
            fail("unknown key '" + name +
                 "'; keys: Left, Right, Up, Down, W, A, S, D, Q, E, Tab, Space, Enter, Escape");
        return *key;
    }
    static float stickAxis(const std::string& w) {
        const double v = number(w);
        // parseNumber has already refused NaN, which would slip past both comparisons.
        if (v < -1 || v > 1) fail("a stick position runs from -1 to 1, not '" + w + "'");
        return static_cast<float>(v);
    }
    static eng::Vec2 point(const std::string& x, const std::string& y) {
        auto coordinate = [](const std::string& w) {
            const double v = number(w);
            // Converting a double beyond float's range is undefined, so 1e39 is refused first.
            if (std::abs(v) > std::numeric_limits<float>::max())
                fail("'" + w + "' is too far off the window");
            return static_cast<float>(v);
        };
        return {coordinate(x), coordinate(y)};
    }

    const Options& options_;
    Runtime& runtime_;
    eng::VirtualClock& clock_;
    InputRecorder* recorder_;
    Autoplayer* bot_;
    // May be empty; frame() tests it because calling an empty std::function throws.
    std::function<void()> beforeFrame_;
};

// A script is written by hand or by a tool; sixteen megabytes is hundreds of thousands of lines.
constexpr std::size_t kMostScriptBytes = std::size_t{16} << 20;

}  // namespace

// Drives without recorder or bot. Commands before the failing one keep their effect, since nothing
// is rolled back.
std::string runScriptCommands(const Options& options, Runtime& runtime, eng::VirtualClock& clock,
                              const std::vector<ScriptCommand>& commands, const std::string& scriptName,
                              std::function<void()> beforeFrame) {
    Driver driver(options, runtime, clock, nullptr, nullptr, std::move(beforeFrame));
    for (const auto& c : commands) {
        try {
            driver.run(c);
        } catch (const ScriptError& e) {
            return scriptName + ":" + std::to_string(c.line) + ": " + e.message;
        }
    }
    return "";
}

int runHeadless(const Options& options) {
    eng::setLogEcho(false);
    if (options.frames) {
        // Checked here because Driver::frames runs whatever count it is given.
        const std::string why =
            frameCountProblem(static_cast<double>(*options.frames), std::to_string(*options.frames));
        if (!why.empty()) {
            std::fprintf(stderr, "podstorm: --frames: %s\n", why.c_str());
            return 1;
        }
    }
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        // Read before the game is built, so an unreadable script ends with code 1 and no launch.
        const eng::InputFile script = eng::readInputFile(options.script, kMostScriptBytes);
        if (script.status != eng::InputFile::Read) {
            std::fprintf(stderr, "podstorm: the script: %s\n", script.error.c_str());
            return 1;
        }
        commands = parseScript(script.text);
    }

    // Locals go in reverse order, so each is declared after what it refers to: the recorder's
    // callback reads the clock, the bot's callback reads the recorder, and the driver points to
    // them all.
    eng::VirtualClock clock;
    Runtime runtime(options, clock, std::make_unique<eng::RecordingAudio>(resolveSound));
    // The window's provider, on the virtual clock: its stand-in video is drawn, dumped and pressed
    // like any screen. It goes before the scenes it draws on.
    struct ProviderBack {
        // Keeps the destructor from removing a provider that this function did not install.
        bool installed;
        ~ProviderBack() {
            if (installed) ads::installAdService(nullptr);
        }
    } providerBack{options.desktopAds};
    // The guard already exists, so every return below takes the provider out again.
    if (options.desktopAds) ads::installAdService(std::make_unique<ads::DesktopAdService>());
    std::string error;
    std::unique_ptr<InputRecorder> recorder;
    // Recording starts ahead of the launch, so the launch falls within it. The recorder may be
    // null afterwards, hence the tests before each use.
    if (!startRecording(
            options, runtime.store(), runtime.director(), [&clock] { return clock.nowMs(); }, recorder,
            error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }
    if (!runtime.launch(options.start, &error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<Autoplayer> bot;
    if (options.bot) {
        bot = std::make_unique<Autoplayer>(options.botSeed);
        bot->playAdPlatform([&recorder](const std::string& event, const std::string& payload) {
            // A refused event (nothing listens any more) is the platform's loss, not the run's.
            if (ads::deliverAdEvent(event, payload, nullptr) && recorder) recorder->ad(event, &payload);
        });
    }
    Driver driver(options, runtime, clock, recorder.get(), bot.get());
    int code = 0;
    try {
        // Used only without a script; with one, --frames is ignored. With neither a bot nor a
        // count no frame runs, and the outputs below show the game as launched.
        if (options.script.empty()) driver.frames(options.frames.value_or(bot ? kBotDefaultFrames : 0));
        for (const auto& c : commands) {
            // Quitting from the game ends the run as closing the window does.
            if (runtime.director().isQuitRequested()) break;
            try {
                // Caught inside the loop, where the command's line is known. The loop ends but the
                // function goes on, so the dump and the end of the recording still follow.
                driver.run(c);
            } catch (const ScriptError& e) {
                std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), c.line, e.message.c_str());
                code = 2;
                break;
            }
        }
        // The picture is taken only when the commands all went through; the dump below is written
        // after a failed one too, and shows where the game stopped.
        if (code == 0 && !options.screenshot.empty()) driver.screenshot(options.screenshot);
        if (!options.dump.empty()) driver.dump(options.dump);
        if (recorder) {
            // end() gives a reason when it fails; thrown, it reaches the handler below and becomes
            // exit code 2.
            if (const std::string why = recorder->end(); !why.empty()) throw ScriptError{why};
        }
        if (bot) {
            bot->finish(runtime.director());
            printBotReport(bot->tally(), static_cast<long>(clock.frameCount()), stdout);
        }
    } catch (const ScriptError& e) {
        // Failures of the closing outputs land here; they belong to no script line, so the message
        // names none.
        std::fprintf(stderr, "podstorm: %s\n", e.message.c_str());
        if (code == 0) code = 2;
    }
    return code;
}
