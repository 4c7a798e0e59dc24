#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/hangar_plan.h"
#include "bot/pilot.h"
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
    int carriersBeaten = 0;
};

// The autoplayer's tally over a whole session.
struct BotTally {
    std::map<std::string, long> screenFrames;  // frames seen on each screen (and phase of it)
    std::map<std::string, long> presses;       // menu items pressed, by the name they show
    long taps = 0, drags = 0;
    std::vector<BotRun> runs;
    // The screens and states the session reached by play ("zone 1 complete", "wave 20",
    // "hangar: pod", ...), with the frame each was first reached.
    std::map<std::string, long> reached;
};

// Plays the game through its touch input as a good player would, deciding only from what the
// screen shows (bot/glance.h): on each screen it presses what such a player would (PLAY, the
// furthest open zone, YES to a continue its crystals on screen pay for, the result's ways out,
// the hangar's purchases by its plan, the video offer, the bonus stage's BACK); in battle the
// pilot (bot/pilot.h) keeps the pod fast and out of reach, picks things up and enters the
// portal; it buys items in the battle shop, uses them, switches weapons running low and sweeps
// the special laser over the monsters. It only queues input before a frame, as a player's
// touches would be, and draws its choices from its own generator, never from the game's.
// Apart from that it keeps score like a referee (the tally): runs, how they ended, the screens
// reached; that bookkeeping reads the game's state, the play never does.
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
    void note(const std::string& milestone);
    bool pressSomething(eng::Director& director);
    void apply(eng::Director& director, const std::vector<Touch>& touches);
    bool press(eng::Director& director, eng::MenuItem* item);
    bool press(eng::Director& director, const Glance& g, const std::string& name);
    void playBattle(eng::Director& director, const Glance& g, const Seen& seen);
    bool useItems(eng::Director& director, const Glance& g);
    bool shop(eng::Director& director, const Glance& g);
    void playHangar(eng::Director& director, const Glance& g);
    void playMap(eng::Director& director, const Glance& g);
    double uniform() { return random_.nextDouble(); }
    long below(long n) { return static_cast<long>(random_.nextDouble() * static_cast<double>(n)); }

    eng::Random48 random_;
    AdEvents adEvents_;
    bool pauses_ = true;
    double dodging_ = 0.8;  // how readily the pilot gives up speed to dodge
    Pilot pilot_;
    HangarPlan plan_;
    BotTally tally_;
    // This battle's view of the ammunition: the most each slot showed.
    long mainCapacity_ = 0, secondCapacity_ = 0;
    long lastItemFrame_ = -1000;
    long nextSeenFrame_ = -1;  // when the zone-complete next button first showed
    long quietSince_ = 0;      // since when no monster nor drop has shown
    long backSeenFrame_ = -1;  // when the bonus stage's BACK first showed
    // The hangar visit in progress: views toured, presses made, the balance at the last press.
    int hangarTour_ = -1;
    int hangarPresses_ = 0;
    long hangarBalance_ = -1;
    int hangarStalls_ = 0;
    bool hangarDue_ = true;  // a run ended since the last visit
    bool battleSeen_ = false;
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
