// The autoplayer's judgement from what a screen shows: reading the hangar's labels, the order of
// its purchase plan, and the pilot's taps (near the last one for speed, away from what comes).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bot/glance.h"
#include "bot/hangar_plan.h"
#include "bot/pilot.h"
#include "engine/core/nodes/node.h"

namespace {

using Item = HangarView::Item;

// The default size suits tests where only the text and the position matter.
Caption caption(const std::string& text, float x, float y, float w = 60, float h = 24) {
    return {text, eng::Rect(x, y, w, h), false};
}

// A leading zero does not change the base, so "0120" is 120. Text without digits gives -1, which
// keeps a real 0 distinct from no number at all.
TEST(GlanceNumbers, ReadTheFirstNumberOfACaption) {
    const struct {
        const char* text;
        long number;
    } cases[] = {{"Ammo: 37", 37}, {"AMMO: 0", 0}, {"SCORE 0120", 120}, {"1500", 1500}, {"NO", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(Glance::numberIn(c.text), c.number) << c.text;
}

// The hangar as it draws a machine gun at rank 7: the title with the balance under it, the name
// and level at the left, the price beside UPGRADE; the enhancement panel's option names at the
// right must not be taken for the item in view.
Glance machineGunView() {
    Glance g;
    g.window = {960, 640};
    // Several captions are near misses on purpose. "NEED LVL 10 MG" holds both a level and a
    // weapon name, "SPENT 880" competes with the balance, and 1500 is a price that belongs to the
    // enhancement panel. A reader that took the first match by text alone could pick the wrong
    // one.
    g.captions = {caption("UPGRADES", 103, 500, 370, 70),
                  caption("4321", 260, 452, 56, 48),
                  caption("SPENT 880", 0, 604),
                  caption("M G", 267, 372, 42, 24),
                  caption("LVL: 7", 254, 224),
                  caption("UPGRADE", 180, 128, 108, 24),
                  caption("340", 316, 128, 42, 24),
                  caption("NEED LVL 10 MG", 528, 494, 288, 36),
                  caption("CANNON", 662, 326, 96, 24),
                  caption("1500", 671, 294, 56, 24)};
    return g;
}

TEST(HangarReading, ReadsTheWeaponInView) {
    // The expected values come from the left side only: level 7, balance 4321 and price 340, not
    // 10, 880 or 1500.
    const HangarView v = readHangar(machineGunView());
    EXPECT_EQ(v.item, Item::MachineGun);
    EXPECT_EQ(v.rank, 7);
    EXPECT_EQ(v.balance, 4321);
    EXPECT_EQ(v.price, 340);
    EXPECT_FALSE(v.enhanced);
}

// Each fraction is parts owned over parts needed. A surplus such as 3/1 still counts as ready, but
// a single 0/1 makes the whole pod not ready.
TEST(HangarReading, ReadsThePodsParts) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        bool ready;
    } cases[] = {{"1/1", "1/1", "1/1", true}, {"2/1", "1/1", "3/1", true}, {"1/1", "0/1", "1/1", false}};
    for (const auto& c : cases) {
        Glance g;
        g.window = {960, 640};
        g.captions = {caption("REQUIREMENTS", 500, 500), caption(c.a, 560, 380), caption(c.b, 660, 380),
                      caption(c.c, 760, 380)};
        const HangarView v = readHangar(g);
        EXPECT_EQ(v.item, Item::Pod);
        EXPECT_EQ(v.partsReady, c.ready) << c.a << " " << c.b << " " << c.c;
    }
}

// Builds a view by hand, so the plan is tested apart from the caption reading. The pod cases pass
// rank -1 because the pod's step depends on its parts instead.
HangarView view(Item item, long rank, bool enhanced = false, bool partsReady = false) {
    HangarView v;
    v.item = item;
    v.rank = rank;
    v.enhanced = enhanced;
    v.partsReady = partsReady;
    return v;
}

// The rows follow the plan from start to end: gun to 10, its form, gun to 19, then the pod if its
// parts are there, otherwise the rocket launcher by the same steps. Unknown is expected in three
// situations: nothing seen, everything bought, and a next item not yet looked at.
TEST(HangarPlanOrder, BuysStepByStepInTheStatedOrder) {
    const struct {
        const char* name;
        std::vector<HangarView> seen;
        Item item;
        bool enhance;
    } cases[] = {
        {"nothing seen yet", {}, Item::Unknown, false},
        {"machine gun below 10", {view(Item::MachineGun, 4)}, Item::MachineGun, false},
        {"machine gun at 10: its form", {view(Item::MachineGun, 10)}, Item::MachineGun, true},
        {"form bought: ranks to 19", {view(Item::MachineGun, 12, true)}, Item::MachineGun, false},
        {"gun done, parts ready: the pod",
         {view(Item::MachineGun, 19, true), view(Item::Pod, -1, false, true), view(Item::Rocket, 0)},
         Item::Pod,
         false},
        {"parts missing: the rocket launcher",
         {view(Item::MachineGun, 19, true), view(Item::Pod, -1, false, false), view(Item::Rocket, 3)},
         Item::Rocket,
         false},
        {"rocket at 10: its form",
         {view(Item::MachineGun, 19, true), view(Item::Rocket, 10)},
         Item::Rocket,
         true},
        {"all bought",
         {view(Item::MachineGun, 19, true), view(Item::Rocket, 19, true)},
         Item::Unknown,
         false},
        {"rocket not seen yet", {view(Item::MachineGun, 19, true)}, Item::Unknown, false},
    };
    for (const auto& c : cases) {
        // A fresh plan for each row, since a plan remembers the views it was given and would carry
        // them into the next case.
        HangarPlan plan;
        for (const HangarView& v : c.seen) plan.remember(v);
        const HangarPlan::Step step = plan.next();
        EXPECT_EQ(step.item, c.item) << c.name;
        EXPECT_EQ(step.enhance, c.enhance) << c.name;
    }
    HangarPlan plan;
    plan.remember(view(Item::MachineGun, 10));
    // The table checks only that a form is due; this checks which option is named for the gun.
    EXPECT_EQ(plan.next().option, "GATTLING GUN");
}

// A battle screen: the arena's boundary drawn around the window, the pod in the middle.
struct BattleScreen {
    // Owns the nodes, because a sighting keeps only a plain pointer. Growth of the vector moves
    // the shared pointers and not the nodes, so earlier sightings stay valid as more are added.
    std::vector<std::shared_ptr<eng::Node>> nodes;
    Glance g;
    BattleScreen() {
        g.window = {960, 640};
        g.arenaSeen = true;
        // Spans x -720 to 1680 and y -480 to 1120, which puts the pod at its exact centre, so no
        // wall is nearer on one side than on the other.
        g.arena = eng::Rect(-720, -480, 2400, 1600);
        g.podSeen = true;
        g.pod = sighting({480, 320}, {80, 64}, "pod1_idle_1.png");
    }
    Sighting sighting(eng::Vec2 at, eng::Vec2 size, const std::string& picture) {
        nodes.push_back(eng::Node::create());
        return {nodes.back().get(), at, size, picture};
    }
};

// The larger of the two axis distances, so a limit on it describes a square around a point: (0, 0)
// and (30, 50) are 50 apart.
float chebyshev(eng::Vec2 a, eng::Vec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

TEST(PilotTaps, TapNearTheLastTapUntilFullSpeedThenSteerByDrag) {
    BattleScreen screen;
    Pilot pilot;
    pilot.newBattle();
    std::vector<eng::Vec2> taps;
    std::vector<Touch::Kind> after;  // what follows the taps
    for (long frame = 0; frame < 300; frame += 3)
        for (const Touch& t : pilot.fly(screen.g, frame, 0.8)) {
            // Only taps before the first other touch are collected. A tap that came later would
            // land in the second list and fail the check that it holds nothing but moves.
            if (t.kind == Touch::Kind::Tap && after.empty()) {
                taps.push_back(t.at);
            } else {
                after.push_back(t.kind);
            }
        }
    // 100 at the first tap, 50 more at each of the next eight.
    ASSERT_EQ(taps.size(), 9u);
    for (size_t i = 1; i < taps.size(); ++i) EXPECT_LT(chebyshev(taps[i], taps[i - 1]), 56.0f) << "tap " << i;
    EXPECT_TRUE(pilot.atFullSpeed());
    // Stops the test here if no drag followed, since front() on an empty vector is undefined.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), Touch::Kind::Down);
    // One press followed by moves alone means the finger stayed down for the rest of the flight.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], Touch::Kind::Move) << i;
    EXPECT_TRUE(pilot.holding());
    // Lifted, the finger comes up where the last tap was: a near tap that keeps the speed.
    const std::vector<Touch> lift = pilot.release();
    // Two touches are expected, and the last is the one that lifts the finger, so its position is
    // what gets compared with the ninth tap.
    ASSERT_EQ(lift.size(), 2u);
    EXPECT_EQ(lift[1].kind, Touch::Kind::Up);
    EXPECT_LT(chebyshev(lift[1].at, taps.back()), 1.0f);
}

// One monster on each side of the pod, 140 points from its centre, with y growing upwards.
TEST(PilotTaps, TurnAwayFromAMonsterComingAtThePod) {
    const struct {
        eng::Vec2 monster;
        const char* side;
    } cases[] = {{{620, 320}, "right"}, {{340, 320}, "left"}, {{480, 460}, "above"}, {{480, 180}, "below"}};
    for (const auto& c : cases) {
        BattleScreen screen;
        screen.g.monsters.push_back(screen.sighting(c.monster, {56, 56}, "zone1_monster_small_idle_1.png"));
        Pilot pilot;
        pilot.newBattle();
        const std::vector<Touch> touches = pilot.fly(screen.g, 0, 0.8);
        ASSERT_EQ(touches.size(), 1u) << c.side;
        const eng::Vec2 away = screen.g.pod.at - c.monster;
        const eng::Vec2 heading = touches[0].at - screen.g.pod.at;
        // A positive dot product means the tap lies within 90 degrees of straight away from the
        // monster. For the one at (620, 320), away is (-140, 0), so the tap must be left of the
        // pod; any amount up or down is accepted.
        EXPECT_GT(away.x * heading.x + away.y * heading.y, 0.0f)
            << "the tap goes towards the monster " << c.side;
    }
}

TEST(PilotTaps, StayOffTheWallThatStopsThePod) {
    BattleScreen screen;
    // The pod a few points from the arena's right edge.
    screen.g.arena = eng::Rect(-1860, -480, 2400, 1600);
    // The right edge is at -1860 + 2400 = 540. The pod is 80 wide around x 480, so its side is at
    // 520, with 20 points to spare.
    Pilot pilot;
    pilot.newBattle();
    const std::vector<Touch> touches = pilot.fly(screen.g, 0, 0.8);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_LT(touches[0].at.x, screen.g.pod.at.x);
}

TEST(PilotTaps, NeverPutTheFingerDownOnAMenuItem) {
    BattleScreen screen;
    // Items all around the pod but one gap to the left.
    screen.g.itemBoxes = {eng::Rect(500, 0, 460, 640), eng::Rect(0, 340, 500, 300),
                          eng::Rect(0, 0, 500, 300)};
    // The boxes leave a strip free from x 0 to 500 and y 300 to 340. The pod's centre at (480,
    // 320) lies inside it, so a free place to touch does exist.
    Pilot pilot;
    pilot.newBattle();
    for (long frame = 0; frame < 60; frame += 3)
        for (const Touch& t : pilot.fly(screen.g, frame, 0.8)) {
            // Only touches that start a press are checked; moves and lifts may pass over an item.
            if (t.kind != Touch::Kind::Tap && t.kind != Touch::Kind::Down) continue;
            for (const eng::Rect& box : screen.g.itemBoxes) EXPECT_FALSE(box.containsPoint(t.at));
        }
}

TEST(PilotSpecial, HoldsTheFingerOnTheMonstersAndLiftsItAtTheLastTap) {
    BattleScreen screen;
    Pilot pilot;
    pilot.newBattle();
    std::vector<Touch> first = pilot.fly(screen.g, 0, 0.8);
    ASSERT_EQ(first.size(), 1u);
    // Kept because the finger must come back here on release, however far the aiming takes it.
    const eng::Vec2 lastTap = first[0].at;
    // Seen from the pod, the three sit at (250, -200), (250, -170) and (250, -230), while the lone
    // one added next is at (-280, 240), nearly opposite. The signs of the aim are therefore enough
    // to tell which target was chosen.
    for (float y : {120.0f, 150.0f, 90.0f})
        screen.g.monsters.push_back(
            screen.sighting({480 + 250, y}, {56, 56}, "zone1_monster_small_idle_1.png"));
    screen.g.monsters.push_back(screen.sighting({200, 560}, {56, 56}, "zone1_monster_small_idle_1.png"));
    const std::vector<Touch> aim = pilot.aimSpecial(screen.g);
    // The first aim both puts the finger down and drags it, so one call must give exactly these
    // two touches in this order.
    ASSERT_EQ(aim.size(), 2u);
    EXPECT_EQ(aim[0].kind, Touch::Kind::Down);
    EXPECT_EQ(aim[1].kind, Touch::Kind::Move);
    // Towards the three in a line (down and right), not the lone one.
    EXPECT_GT(aim[1].at.x, screen.g.pod.at.x);
    EXPECT_LT(aim[1].at.y, screen.g.pod.at.y);
    EXPECT_TRUE(pilot.holding());
    const std::vector<Touch> lift = pilot.release();
    ASSERT_EQ(lift.size(), 2u);
    EXPECT_EQ(lift[1].kind, Touch::Kind::Up);
    // The aim was pulled down and to the right, so this holds only if release returns the finger
    // to the earlier tap before lifting it.
    EXPECT_LT(chebyshev(lift[1].at, lastTap), 1.0f);
    EXPECT_FALSE(pilot.holding());
}

}  // namespace
