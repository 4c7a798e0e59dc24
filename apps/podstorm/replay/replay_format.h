#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input/keys.h"
#include "engine/store/key_value_store.h"

// The input log of a run (docs/replay.md): what the run started from and every input it got, in
// order, so a replay gives the same snapshot.
struct ReplayEvent {
    enum Kind { Frame, Touch, KeyPress, StickMove, Background, Foreground, Seed, Store, Set, Ad, Snapshot };
    enum Phase { Began, Moved, Ended, Cancelled };

    Kind kind = Frame;
    int line = 0;         // in the file, for messages
    float dt = 0;         // Frame
    double clockMs = 0;   // Frame, Background, Foreground
    Phase phase = Began;  // Touch
    int touchId = 0;
    float x = 0, y = 0;  // Touch, StickMove
    bool down = false;   // KeyPress: down or up
    eng::Key key = eng::Key::Left;
    eng::Stick stick = eng::Stick::Left;
    long seed = 0;
    eng::KeyValueStore::Entry entry;  // Store
    std::string name, value;          // Set: field and value; Ad: event and payload
    bool hasPayload = false;
};

struct Replay {
    std::string screen = "splash";
    int width = 960, height = 640;
    uint64_t randomState = 0;
    std::vector<eng::KeyValueStore::Entry> save;
    double launchClockMs = 0;
    std::vector<std::string> log;  // lines logged before launch, not yet in a snapshot
    // The player's settings file as the run found it.
    float musicVolume = 1, effectsVolume = 1;
    bool fullscreen = false;
    std::vector<ReplayEvent> events;
};

struct ReplayParseError {
    int line = 0;
    std::string message;
};

inline constexpr const char* kReplayMagic = "podstorm-replay 1";

// Reads a whole replay file; nothing of a file that fails is used.
std::optional<Replay> parseReplay(const std::string& text, ReplayParseError& error);

// The line forms the recorder writes (without the newline).
std::string replayWord(const std::string& text);  // escapes blanks, '%', '#' and control bytes
std::string replayNumber(double v);               // shortest text that reads back to the same double
std::string replayNumber(float v);
std::string replayEntry(const eng::KeyValueStore::Entry& e);  // KEY integer|boolean VALUE
const char* replayPhaseName(ReplayEvent::Phase phase);
std::string replayKey(bool down, eng::Key key);               // key|pad down|up NAME
std::string replayStick(eng::Stick stick, float x, float y);  // stick left|right X Y
