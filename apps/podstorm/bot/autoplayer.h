#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/platform/random.h"

// What an autoplayer saw of one battle run, from its first tap to its result (or the end of play).
struct BotRun {
    int zone = 0;
    int wavesReached = 0;
    long score = 0;
    long crystalsBanked = 0;  // the save's crystals after the run, less those before it
    double seconds = 0;       // battle time from the first frame of the run to its end
    int continuesBought = 0;
    std::string deathCause;  // "" when the run ended without a death (won, or play stopped)
    bool zoneCompleted = false;
    long hangarSpending = 0;  // crystals spent in the hangar after the run
};

// The autoplayer's tally over a whole session.
struct BotTally {
    std::map<std::string, long> screenFrames;  // frames seen on each screen (and phase of it)
    std::map<std::string, long> presses;       // menu items pressed, by the name they show
    long taps = 0, drags = 0;
    std::vector<BotRun> runs;
};

// Plays the game through its touch input with a seeded strategy: on each screen it presses what
// a player would (PLAY, a zone, YES or NO to a continue, the result's ways out, the hangar's
// purchases, the video offer, the bonus stage's ways) and in battle it steers the pod with taps
// and drags. It only queues input before a frame, as a player's touches would be, and draws its
// choices from its own generator, never from the game's.
class Autoplayer {
public:
    explicit Autoplayer(long seed);

    // Headless there is no video platform: given this, the autoplayer plays its part too, telling
    // the game that a video downloaded and how the one it asked for ended.
    using AdEvents = std::function<void(const std::string& event, const std::string& payload)>;
    void playAdPlatform(AdEvents deliver) { adEvents_ = std::move(deliver); }
    // Whether it opens the battle's pause (whose buttons write the player's settings file).
    void setPausing(bool pauses) { pauses_ = pauses; }

    // Looks at the running screen and queues this frame's input, if any.
    void beforeFrame(eng::Director& director);
    // Closes the run in progress (the session ends mid-run).
    void finish(eng::Director& director);

    const BotTally& tally() const { return tally_; }

private:
    struct Seen;
    Seen look(eng::Director& director) const;
    void act(eng::Director& director, const Seen& seen);
    void trackRun(eng::Director& director, const Seen& seen);
    bool pressSomething(eng::Director& director, const std::string& screen, bool inPlay);
    void steer(eng::Director& director);
    void press(eng::Director& director, const std::string& name);
    double uniform() { return random_.nextDouble(); }
    long below(long n) { return static_cast<long>(random_.nextDouble() * static_cast<double>(n)); }

    eng::Random48 random_;
    AdEvents adEvents_;
    bool pauses_ = true;
    double dodging_ = 0.8;  // how often a steer runs from the threats near the pod
    BotTally tally_;
    long frame_ = 0;
    long nextActionFrame_ = 0;
    // The run in progress.
    bool inRun_ = false;
    BotRun run_;
    long runStartFrame_ = 0;
    long crystalsBeforeRun_ = 0;
    bool wasDead_ = false;
    // Hangar visits after a run count towards its spending.
    long crystalsEnteringHangar_ = -1;
    std::string lastScreen_;
};
