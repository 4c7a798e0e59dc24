#include "bot/pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/nodes/node.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHeadings = 32;
constexpr float kTapReach = 110;  // how far from the pod it taps: far enough to aim well
constexpr float kNearTap = 56;    // a tap marker is 64 wide: closer than this counts as near
constexpr double kStep = 0.1;     // seconds between the points of a weighed path
constexpr int kSteps = 15;        // a path a second and a half long
constexpr float kWallInset = 60;  // the arena's clamp lies inside its drawn boundary
constexpr long kLookFrames = 60;  // frames a second

float length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
eng::Vec2 unit(eng::Vec2 v) {
    const float l = length(v);
    return l > 0 ? v / l : eng::Vec2{1, 0};
}
float chebyshev(eng::Vec2 v) { return std::max(std::abs(v.x), std::abs(v.y)); }
float extent(const Sighting& s) { return 0.5f * std::max(s.size.x, s.size.y); }

bool tappable(const Glance& g, eng::Vec2 t) {
    if (t.x < 8 || t.y < 8 || t.x > g.window.width - 8 || t.y > g.window.height - 8) return false;
    for (const eng::Rect& box : g.itemBoxes)
        if (box.containsPoint(t)) return false;
    return true;
}

}  // namespace

void Pilot::newBattle() {
    tracks_.clear();
    nextTracks_.clear();
    arrows_.clear();
    tapped_ = false;
    speed_ = 100;
    hintSince_ = -1;
    holding_ = false;
    bonusSector_ = 0;
}

eng::Vec2 Pilot::velocityOf(const Sighting& s, eng::Vec2 origin, long frame) {
    const eng::Vec2 at = s.at - origin;
    nextTracks_[s.node] = {at, frame, s.node->weak_from_this()};
    const auto seen = tracks_.find(s.node);
    if (seen == tracks_.end() || seen->second.who.expired() || frame <= seen->second.frame) return {0, 0};
    const float dt = static_cast<float>(frame - seen->second.frame) / kLookFrames;
    const eng::Vec2 v = (at - seen->second.at) / dt;
    // A jump no monster makes is another thing drawn in its place.
    return length(v) > 900 ? eng::Vec2{0, 0} : v;
}

std::vector<Pilot::Threat> Pilot::threats(const Glance& g, eng::Vec2 origin, long frame) {
    const eng::Vec2 pod = g.pod.at - origin;
    std::vector<Threat> out;
    auto add = [&](const Sighting& s, float shrink, float guess) {
        eng::Vec2 v = velocityOf(s, origin, frame);
        // First seen: it is coming for the pod, as they all do.
        if (v.x == 0 && v.y == 0) v = unit(pod - (s.at - origin)) * guess;
        out.push_back({s.at - origin, v, extent(s) * shrink});
    };
    for (const Sighting& s : g.monsters) add(s, 0.8f, 150);
    for (const Sighting& s : g.shots) add(s, 0.5f, 170);
    // An arrow flags a monster just off the screen on that side; it comes in from there.
    for (const Sighting& s : g.arrows) {
        const bool known = std::any_of(arrows_.begin(), arrows_.end(),
                                       [&](const Arrow& a) { return a.node == s.node && !a.who.expired(); });
        if (known) continue;
        const eng::Vec2 off = s.at - g.pod.at;
        const float sideways = std::abs(off.x) * g.window.height > std::abs(off.y) * g.window.width
                                   ? 0.5f * g.window.width + 60
                                   : 0.5f * g.window.height + 60;
        const eng::Vec2 d = unit(off);
        const float scale = sideways / std::max(0.2f, std::max(std::abs(d.x), std::abs(d.y)));
        arrows_.push_back({s.node, s.node->weak_from_this(), pod + d * std::min(scale, 700.0f), frame});
    }
    std::erase_if(arrows_, [frame](const Arrow& a) { return frame - a.seen > 4 * kLookFrames; });
    for (const Arrow& a : arrows_) {
        const float age = static_cast<float>(frame - a.seen) / kLookFrames;
        const eng::Vec2 way = unit(pod - a.at);
        out.push_back({a.at + way * (160 * age), way * 160, 30});
    }
    tracks_.swap(nextTracks_);
    nextTracks_.clear();
    return out;
}

double Pilot::cost(const Glance& g, const std::vector<Threat>& threats, eng::Vec2 origin, eng::Vec2 heading,
                   double speed) const {
    const eng::Vec2 start = g.pod.at - origin;
    const float podRadius = 0.4f * std::max(g.pod.size.x, g.pod.size.y);
    const float w = g.arena.size.width, h = g.arena.size.height;
    const float margin = 70;
    eng::Vec2 p = start;
    bool stopped = false;
    double c = 0;
    struct Goal {
        eng::Vec2 at;
        double value;
        float nearest;
    };
    std::vector<Goal> goals;
    for (const Sighting& s : g.crystals) goals.push_back({s.at - origin, 0.6, 1e9f});
    for (const Sighting& s : g.parts) goals.push_back({s.at - origin, 1.0, 1e9f});
    for (const Sighting& s : g.crates) goals.push_back({s.at - origin, ammoLow_ ? 2.0 : 0.3, 1e9f});
    for (const Sighting& s : g.portals) goals.push_back({s.at - origin, 5.0, 1e9f});
    int inReach = 0;
    for (int k = 1; k <= kSteps; ++k) {
        const double t = k * kStep;
        if (!stopped) {
            const eng::Vec2 next = p + heading * static_cast<float>(speed * kStep);
            if (next.x < kWallInset || next.y < kWallInset || next.x > w - kWallInset ||
                next.y > h - kWallInset) {
                // The clamp stops the pod dead: a sitting target until the next tap.
                stopped = true;
                c += 2.5 * (kSteps - k + 1) / kSteps;
            } else {
                p = next;
            }
        }
        const double weight = 1 / (1 + 0.8 * t);
        for (const Threat& th : threats) {
            const eng::Vec2 q = th.at + th.velocity * static_cast<float>(t);
            const float d = length(p - q) - podRadius - th.radius;
            if (d < 0) {
                c += 8 * weight;
            } else if (d < margin) {
                c += 2 * (margin - d) / margin * weight;
            }
            // Monsters in the gun's reach get shot: a little closeness pays, at mid path.
            if (k == 5 && d > 70 && d < 230) ++inReach;
        }
        for (Goal& goal : goals) goal.nearest = std::min(goal.nearest, length(p - goal.at));
    }
    for (const Goal& goal : goals) c -= goal.value * std::exp(-std::max(0.0f, goal.nearest - 20) / 70);
    for (const Sighting& s : g.miners) {
        const float d = length(p - (s.at - origin));
        if (d > 90 && d < 260) c -= 0.8;
    }
    c -= 0.12 * std::min(inReach, 4);
    // The middle of the arena leaves room to turn.
    const float room = std::min(std::min(p.x, w - p.x), std::min(p.y, h - p.y));
    c += 0.4 * (1 - std::min(room, 300.0f) / 300);
    return c;
}

Touch Pilot::tapAt(eng::Vec2 at) {
    const bool near = tapped_ && chebyshev(at - lastTap_) < kNearTap;
    speed_ = near ? speed_ + 50 : 100;
    tapped_ = true;
    lastTap_ = at;
    ++taps_;
    return {Touch::Kind::Tap, at};
}

std::vector<Touch> Pilot::fly(const Glance& g, long frame, double dodging) {
    if (!g.podSeen || !g.arenaSeen) return {};
    // A new monster's card: taps in its first seconds are ignored, a later one dismisses it.
    if (g.hintCard) {
        if (hintSince_ < 0) hintSince_ = frame;
        if (frame - hintSince_ < 200) return {};
    } else {
        hintSince_ = -1;
    }
    const eng::Vec2 origin = g.arena.origin;
    const std::vector<Threat> around = threats(g, origin, frame);
    const eng::Vec2 pod = g.pod.at;
    // Where the pod is going now: towards the finger, or the last tap.
    if (holding_ && speed_ < 500) return release();
    const eng::Vec2 going = holding_ ? unit(finger_ - pod) : tapped_ ? unit(lastTap_ - pod) : eng::Vec2{0, 0};
    auto weigh = [&](eng::Vec2 u, double speed) {
        // Turning about costs a little: without it the pod dithers between two headings.
        return cost(g, around, origin, u, speed) + 0.3 * (1 - (u.x * going.x + u.y * going.y));
    };
    if (holding_) {
        // At full speed the finger stays down and drags: a drag turns the pod any way at once
        // and keeps the speed the taps built.
        double best = 1e18;
        eng::Vec2 to = finger_;
        for (int k = 0; k < kHeadings; ++k) {
            const double a = 2 * kPi * k / kHeadings;
            const eng::Vec2 u{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
            const double c = weigh(u, 500);
            if (c < best) best = c, to = pod + u * kTapReach;
        }
        to.x = std::clamp(to.x, 8.0f, g.window.width - 8);
        to.y = std::clamp(to.y, 8.0f, g.window.height - 8);
        if (chebyshev(to - finger_) < 3 && frame - lastTapFrame_ < 30) return {};
        lastTapFrame_ = frame;
        finger_ = to;
        return {{Touch::Kind::Move, to}};
    }
    double best = 1e18, bestNear = 1e18;
    eng::Vec2 bestTap, bestNearTap;
    const double nearSpeed = std::min(500.0, speed_ + 50);
    for (int k = 0; k < kHeadings; ++k) {
        const double a = 2 * kPi * k / kHeadings;
        const eng::Vec2 u{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
        eng::Vec2 tap = pod + u * kTapReach;
        if (!tappable(g, tap)) tap = pod + u * (kTapReach * 0.6f);
        if (!tappable(g, tap)) continue;
        const bool near = tapped_ && chebyshev(tap - lastTap_) < kNearTap;
        const double c = weigh(u, near ? nearSpeed : 100);
        if (c < best) best = c, bestTap = tap;
        if (near && c < bestNear) bestNear = c, bestNearTap = tap;
    }
    if (best > 1e17) return {};
    // The near tap that turns furthest towards the best heading.
    if (tapped_ && chebyshev(bestTap - lastTap_) >= kNearTap) {
        const eng::Vec2 d = bestTap - lastTap_;
        const float s = (kNearTap - 2) / chebyshev(d);
        const eng::Vec2 tap = lastTap_ + d * s;
        if (tappable(g, tap)) {
            const double c = weigh(unit(tap - pod), nearSpeed);
            if (c < bestNear) bestNear = c, bestNearTap = tap;
        }
    }
    // Giving up the speed is worth it only when the near headings are much worse; a player who
    // dodges more readily gives it up sooner. At 100 there is nothing to give up.
    const double keep = (0.5 + 2.5 * (1 - dodging)) * (speed_ - 100) / 400;
    const bool far = bestNear > 1e17 || best + keep < bestNear;
    const eng::Vec2 tap = far ? bestTap : bestNearTap;
    // A player's pace: a tap every tenth of a second at most.
    if (frame - lastTapFrame_ < 6) return {};
    lastTapFrame_ = frame;
    const Touch t = tapAt(tap);
    if (speed_ < 500) return {t};
    // Full speed: the finger goes down where it tapped and steers from now on.
    holding_ = true;
    finger_ = tap;
    return {t, {Touch::Kind::Down, tap}};
}

std::vector<Touch> Pilot::aimSpecial(const Glance& g) {
    if (!g.podSeen) return {};
    const eng::Vec2 pod = g.pod.at;
    // The beam is a line from the pod: point it where most monsters lie along one line.
    eng::Vec2 aim = holding_ ? unit(finger_ - pod) : eng::Vec2{1, 0};
    int most = 0;
    for (const Sighting& s : g.monsters) {
        const eng::Vec2 d = unit(s.at - pod);
        int count = 0;
        for (const Sighting& o : g.monsters) {
            const eng::Vec2 e = unit(o.at - pod);
            if (d.x * e.x + d.y * e.y > 0.97f && length(o.at - pod) < 640) ++count;
        }
        if (count > most) most = count, aim = d;
    }
    std::vector<Touch> out;
    eng::Vec2 to = pod + aim * 200;
    to.x = std::clamp(to.x, 10.0f, g.window.width - 10);
    to.y = std::clamp(to.y, 10.0f, g.window.height - 10);
    if (!holding_) {
        out.push_back({Touch::Kind::Down, to});
        holding_ = true;
    }
    out.push_back({Touch::Kind::Move, to});
    finger_ = to;
    return out;
}

std::vector<Touch> Pilot::release() {
    if (!holding_) return {};
    holding_ = false;
    // Back to the last tap before lifting: the lift then lands near it and keeps the speed.
    const eng::Vec2 at = tapped_ ? lastTap_ : finger_;
    return {{Touch::Kind::Move, at}, {Touch::Kind::Up, at}};
}

std::vector<Touch> Pilot::flyBonus(const Glance& g) {
    if (!g.podSeen || g.crystals.empty()) return {};
    const eng::Vec2 pod = g.pod.at;
    auto sector = [](eng::Vec2 d) {
        const double a = std::atan2(d.y, d.x) * 180 / kPi;
        if (a > 0 && a < 90) return 1;
        if (a >= 90) return 2;
        if (a < 0 && a > -90) return 3;
        if (a < -90) return 4;
        return 0;
    };
    // Swipes into the same quarter as the last speed the pod up: such crystals are nearer in time.
    const Sighting* best = nullptr;
    double bestScore = 1e18;
    for (const Sighting& s : g.crystals) {
        const eng::Vec2 d = s.at - pod;
        const double score = length(d) * (sector(d) == bonusSector_ ? 0.6 : 1.0);
        if (score < bestScore) bestScore = score, best = &s;
    }
    const int s = sector(best->at - pod);
    if (s != 0) bonusSector_ = s;
    ++taps_;
    return {{Touch::Kind::Tap, best->at}};
}
