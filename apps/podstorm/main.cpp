// podstorm: the desktop game (windowed), its headless driver and the save-file tool.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "bot/campaign.h"
#include "bot/sim.h"
#include "driver/headless_driver.h"
#include "game/app/screens.h"
#include "options.h"
#include "replay/replay_player.h"
#include "store/store_cli.h"
#include "windowed.h"

namespace {

// The text shown below the options in the --help output. It is only printed, so a change to the
// script commands or window keys has to be carried over here by hand. The frame limit it quotes is
// 24 x 3600 x 60 = 5184000.
constexpr const char* kScriptHelp =
    R"(Script commands (headless, one a line, # starts a comment; coordinates are window
points, origin at the bottom left, y up):
  frames N                 advance N frames of 1/60 s
  seconds S                advance ceil(S x 60) frames
  tap X Y                  touch began and ended at X, Y before the next frame
  down X Y | move X Y | up X Y    the single touch events
  drag X1 Y1 X2 Y2 N       down, N moves one per frame, up
  press NAME               tap the centre of the visible, enabled menu item whose label
                           text, image file or sprite frame is NAME, or else the item a
                           caption label NAME is drawn over
  key NAME                 press and release a key before the next frame: Left, Right, Up,
                           Down, W, A, S, D, Q, E, Tab, Space, Enter, Escape
  keydown NAME | keyup NAME       the single key events (a key held over frames)
  pad BUTTON               press and release a gamepad button: A, B, X, Y, Start, Back,
                           Up, Down, Left, Right (the d-pad), LeftShoulder, RightShoulder
  stick X Y [left|right]   move a gamepad stick to X, Y (-1 to 1 each, y up; 0 0 is at rest;
                           the left stick unless named)
  store set KEY VALUE      VALUE an integer, true or false (committed)
  ad EVENT [PAYLOAD]       deliver an advertising-service event to its listener (the rest
                           of the line; "..." keeps blanks, "" is empty)
  background S             go to the background for S seconds of clock, then come back
  seed N                   seed the random generator
  set NAME VALUE           write the field NAME of the running screen's state (the name the
                           snapshot shows) to VALUE: an integer, a decimal number, true or
                           false. Only the field changes; the game reacts on later frames.
  dump FILE                write a snapshot (JSON)
  screenshot FILE          render the current frame to a PNG
A count of frames (frames, seconds, drag, --frames) is at most a day of game time (5184000).
A command that cannot be carried out stops the run with a message naming the line; exit code 2.
Quitting from the game (Esc on the main menu) ends the script there, as closing the window would.

Keys in the window: arrows or WASD steer (a gamepad's left stick or d-pad too; while the special
laser is on they and the right stick aim it), Tab or Q (gamepad Y) switch weapons, Esc (gamepad
Start) pauses a battle and goes back one screen elsewhere, Enter (gamepad A) presses the menu item
the arrows walked to, F11 full screen, F12 screenshot, F3 frame times.)";

// Reads "WxH" and accepts 64 to 8192 for each side. The outputs may already be overwritten when it
// returns false, so a caller must not go on with them after a failure.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    int consumed = 0;
    // %n stores how many characters were read and does not add to sscanf's result, which therefore
    // stays at 2. Comparing it with the length refuses trailing text: "960x640px" matches both
    // numbers, but 7 characters of 9 were consumed.
    if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 ||
        consumed != static_cast<int>(text.size()))
        return false;
    return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

// Declares the options, parses them, then picks one way to run. The checks below form a chain in
// which each mode returns, so their order decides which mode wins and which combinations are
// refused. A refused combination prints a message and returns 1 before any run has begun.
int main(int argc, char** argv) {
    CLI::App app{"Podstorm: a 2D arcade space shooter.\n\nWith no options it opens a window and plays."};
    app.footer(kScriptHelp);
    // The parser writes straight into this struct, and an option that is not given leaves its
    // member alone, so the defaults in options.h are the ones in effect.
    Options options;
    std::string window;
    std::string startHelp = "open this screen first instead of the splash: splash";
    // The list of screens in the help comes from screenNames(), so a new name there appears
    // without a change here.
    for (const auto& name : screenNames()) startHelp += "|" + name;

    app.add_flag("--headless", options.headless,
                 "run without a window on a virtual clock, driven by --script");
    app.add_option("--script", options.script, "script file for --headless (commands below)");
    app.add_option("--save", options.save,
                   "the save file (default: $XDG_DATA_HOME/podstorm/progress.sqlite)");
    app.add_option("--assets", options.assets,
                   "a folder of your own assets, searched before the default pack");
    app.add_option("--start", options.start, startHelp);
    // The target is an optional, which keeps "not given" apart from any number the user could
    // type.
    app.add_option("--frames", options.frames, "quit after N frames (headless: when there is no script)");
    app.add_option("--dump", options.dump, "headless: write a snapshot (JSON) at the end");
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame at the end");
    app.add_option("--window", window, "window size WxH in points (default 960x640)");
    app.add_flag(
        "--fullscreen", options.fullscreen,
        "open full screen (F11 toggles; the choice is kept in $XDG_CONFIG_HOME/podstorm/settings.json)");
    app.add_flag("--bot", options.bot,
                 "the autoplayer plays (headless: for --frames N, default one hour of game time)");
    app.add_option("--seed", options.botSeed, "the autoplayer's seed (default 1)");
    app.add_flag("--desktop-ads", options.desktopAds,
                 "headless: the window's advertising provider (videos download on the clock and play as "
                 "the full-screen stand-in) instead of the scripted one");
    // The target is a vector, so several values can be given, and they are kept in the order of
    // the command line.
    app.add_option("--set", options.sets,
                   "the window: write NAME=VALUE in the state of the first screen that has the field, as a "
                   "script's set does (e.g. --start battle --set vulnerable=false)");
    app.add_option("--record", options.record, "write the run's input log to FILE (docs/replay.md)");
    app.add_option("--replay", options.replay,
                   "play a recorded input log back headless; --dump/--screenshot write its end");

    std::vector<std::string> storeArgs;
    CLI::App* store = app.add_subcommand(
        "store",
        "inspect or edit the save file: list | get KEY | set KEY VALUE | export [FILE] | import FILE");
    // A name without dashes makes this a positional argument, so the words after "store" are
    // collected as they come and left to runStoreCommand to interpret.
    store->add_option("args", storeArgs, "the store command and its arguments");
    // Lets options that the subcommand does not know reach the main command, so --save may also
    // follow the store words, as in "store list --save FILE".
    store->fallthrough();

    SimOptions simOptions;
    CampaignOptions campaignOptions;
    bool campaign = false;
    CLI::App* sim = app.add_subcommand(
        "sim", "many autoplayer runs of one zone, or a whole campaign; a CSV line a run and a headline");
    // The option object is kept because the zone number alone cannot tell whether the user gave
    // one; count() can, further down.
    CLI::Option* zoneOption = sim->add_option("--zone", simOptions.zone, "the zone, 1 to 4");
    sim->add_flag("--campaign", campaign,
                  "from a fresh save, run after run through every screen until all four zones are complete");
    sim->add_option("--max-runs", campaignOptions.maxRuns,
                    "--campaign: stop after this many runs (default 150)");
    sim->add_option("--runs", simOptions.runs, "how many runs (default 20)");
    // This is a different option from the main --seed: written after "sim" it sets the first run's
    // seed, written before it the autoplayer's.
    sim->add_option("--seed", simOptions.seed, "the first run's seed; run i plays seed + i - 1 (default 1)");
    sim->add_option("--csv", simOptions.csv, "the CSV file (default sim-zone<Z>.csv or sim-campaign.csv)");
    sim->add_option("--max-minutes", simOptions.maxRunMinutes, "a run's longest game time (default 30)");

    // The macro returns from main by itself when parsing stops, and that includes --help, which
    // the library reports as an exception with exit code 0. Nothing below runs in that case.
    CLI11_PARSE(app, argc, argv);

    // Without --window the default size in the options stays in place.
    if (!window.empty() && !parseWindowSize(window, options.width, options.height)) {
        std::fprintf(stderr, "podstorm: --window takes WxH, e.g. 960x640 (64 to 8192 each)\n");
        return 1;
    }
    // The campaign is tested before the zone because it does not need one. --seed and --csv are
    // bound to the zone run's options, so they are copied over here, while --max-runs already went
    // to the campaign's own.
    if (*sim && campaign) {
        campaignOptions.seed = simOptions.seed;
        campaignOptions.csv = simOptions.csv;
        return runCampaign(options, campaignOptions);
    }
    if (*sim && !zoneOption->count()) {
        std::fprintf(stderr, "podstorm sim: --zone Z, or --campaign\n");
        return 1;
    }
    if (*sim) return runSim(options, simOptions);
    // The default path is worked out only when no --save was given.
    if (*store) return runStoreCommand(options.save.empty() ? defaultSavePath() : options.save, storeArgs);
    // A replay brings its own starting screen, random state and inputs, which is why options that
    // would supply those a second time are refused. It is handled ahead of the --headless test, so
    // that flag is not needed with it.
    if (!options.replay.empty()) {
        if (!options.script.empty() || !options.record.empty() || !options.start.empty() ||
            options.desktopAds) {
            std::fprintf(stderr,
                         "podstorm: --replay takes its start from the file; no --script, --record, --start "
                         "or --desktop-ads\n");
            return 1;
        }
        return runReplay(options);
    }
    // This has to come before the headless branch, which returns and would otherwise start a run
    // with both options set.
    if (options.desktopAds && options.bot) {
        std::fprintf(
            stderr,
            "podstorm: --desktop-ads does not go with --bot, which plays its own advertising platform\n");
        return 1;
    }
    // Also ahead of the headless branch, so that a --set meant for the window stops the run with a
    // message instead of being passed along.
    if ((options.headless || !options.replay.empty()) && !options.sets.empty()) {
        std::fprintf(stderr,
                     "podstorm: --set is for the window; a script writes state with its set command\n");
        return 1;
    }
    if (options.headless) return runHeadless(options);
    // From here on the run is a windowed one, so options that only make sense without a window are
    // turned down instead of being ignored.
    if (!options.script.empty()) {
        std::fprintf(stderr, "podstorm: --script needs --headless\n");
        return 1;
    }
    if (options.desktopAds) {
        std::fprintf(stderr,
                     "podstorm: --desktop-ads is for --headless; the window has that provider already\n");
        return 1;
    }
    // What is left is the plain launch, and also --bot when it is to be watched in a window.
    return runWindowed(options);
}
