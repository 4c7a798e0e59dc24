#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "bot/glance.h"
#include "engine/math/geometry.h"

namespace eng {
class Director;
}

// A touch the pilot makes this frame.
struct Touch {
    enum class Kind { Tap, Down, Move, Up } kind = Kind::Tap;
    eng::Vec2 at;
};

// How the pilot flies the pod, by what the screen shows. Each look it weighs some thirty headings
// over the next second and a half: where the monsters and their shots will be if they keep going
// as they went (and those only flagged by an arrow at the screen's edge, coming in from there),
// the arena's wall, which stops the pod, and what lies on the way to pick up (crystals, ship
// parts, crates, the portal) or to shoot (monsters in the gun's reach, a crystal miner). Then it
// taps towards the best heading. A tap within a marker's width of the previous one adds 50 to the
// pod's speed and a far one drops it to 100, so it turns by taps near its last one, a fifth of a
// turn at most, and taps far only when the near headings are much worse. Once the pod is at the
// body's limit of 500 the finger stays down and drags: a drag turns the pod at once, any way,
// and leaves its speed alone.
class Pilot {
public:
    // A fresh battle: the pod is back at 100 and no tap has been made.
    void newBattle();
    // This look's touches in battle; `frame` counts the looks' frames (60 a second).
    std::vector<Touch> fly(const Glance& g, long frame, double dodging);
    // The special laser is on: hold the finger down and sweep the beam over the monsters.
    std::vector<Touch> aimSpecial(const Glance& g);
    // Lift the finger (to press something, or the pod is gone), back where the last tap was: the
    // lift is a tap there, near the last, so it keeps the speed.
    std::vector<Touch> release();
    bool holding() const { return holding_; }
    // The bonus stage: tap towards the crystal that is best to reach next.
    std::vector<Touch> flyBonus(const Glance& g);
    // Whether the pod runs at the body's limit, by the taps made.
    bool atFullSpeed() const { return speed_ >= 500; }
    long taps() const { return taps_; }
    // Low on ammunition, crates are worth a detour.
    void setAmmoLow(bool low) { ammoLow_ = low; }
    bool ammoLow() const { return ammoLow_; }

private:
    // A node is told from one that later takes its freed address by a weak reference: the
    // tracks and arrows key on addresses, so without it what the bot does would hang on where
    // the allocator put things.
    struct Track {
        eng::Vec2 at;  // arena position at the last look
        long frame = 0;
        std::weak_ptr<const eng::Node> who;
    };
    struct Threat {
        eng::Vec2 at, velocity;
        float radius = 0;
    };
    struct Arrow {
        const eng::Node* node = nullptr;
        std::weak_ptr<const eng::Node> who;
        eng::Vec2 at;  // where the monster behind it was thought to be, arena points
        long seen = 0;
    };
    std::vector<Threat> threats(const Glance& g, eng::Vec2 origin, long frame);
    eng::Vec2 velocityOf(const Sighting& s, eng::Vec2 origin, long frame);
    double cost(const Glance& g, const std::vector<Threat>& threats, eng::Vec2 origin, eng::Vec2 heading,
                double speed) const;
    Touch tapAt(eng::Vec2 at);

    std::unordered_map<const eng::Node*, Track> tracks_;  // looked up, never walked in order
    std::unordered_map<const eng::Node*, Track> nextTracks_;
    std::vector<Arrow> arrows_;
    bool tapped_ = false;
    eng::Vec2 lastTap_;
    double speed_ = 100;
    long taps_ = 0;
    long lastTapFrame_ = -1000;
    long hintSince_ = -1;
    bool holding_ = false;
    eng::Vec2 finger_;
    int bonusSector_ = 0;
    bool ammoLow_ = false;
};
