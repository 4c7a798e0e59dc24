/*
 * Covers when monsters appear and what state a new one starts with. Schedule tests call
 * `spawnEnemies` from `everyFrame` and watch the spawn counts against the battle clock; the others
 * call `spawnMonster` or `spawnBossInstance` directly and inspect the result. Both depend on the
 * per-kind due times in `spawnState`, which a test may move to open or hold back a kind.
 * `spawnCount` counts spawns and does not drop when a monster dies, while the `monsters` list
 * holds just those still in play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle_monsters_fixture.h"
#include "engine/physics/physics_body.h"

namespace {

class MonsterSpawningTest : public MonsterStageTest {
protected:
    // Spawns every frame for `frames` frames; returns the battle clock of every small spawn.
    std::vector<double> smallSpawnTimes(int frames) {
        std::vector<double> times;
        // Starts from zero, so the small kind's `spawnCount` must be zero as well when this is
        // called. Otherwise earlier spawns would be logged as if they came on the first frame.
        int seen = 0;
        everyFrame = [&] {
            monsters.spawnEnemies();
            for (; seen < kind(MonsterKindId::Small).spawnCount; ++seen) times.push_back(clockState.nowMs);
        };
        runFrames(frames);
        // The lambda refers to `times` and `seen`, which end with this function, so it must not be
        // left for later frames.
        everyFrame = nullptr;
        return times;
    }

    // Takes every monster of a kind out of play, as kills would.
    void killAll(MonsterKindId id) {
        MonsterKind& k = kind(id);
        for (auto& m : k.monsters) {
            // Hit points are looked up by tag, not by place in the list. The entry is set to zero
            // and kept, so the tags of later monsters still match their own entries.
            k.hitPoints[static_cast<size_t>(m->getTag())] = 0;
            m->removeFromParent();
        }
        k.monsters.clear();
    }

    int spawnedOf(std::initializer_list<MonsterKindId> ids) {
        int n = 0;
        for (MonsterKindId id : ids) n += kind(id).spawnCount;
        return n;
    }
};

TEST_F(MonsterSpawningTest, NothingSpawnsWhileTheClockIsAtOrBelowTheDueTime) {
    // Wave 9 is late enough for the medium, big and ranged kinds to be on the schedule, so only
    // the due time can hold them back.
    startBattle(1, 9);
    // A due time the clock reaches exactly: frame 63 reads 1000 + 63 * 1000 / 60 = 2050 ms.
    const double due = 2050.0;
    for (auto& gate : monsters.spawnState().gates) gate.nextSpawnTime = due;
    everyFrame = [&] { monsters.spawnEnemies(); };
    // Counts from the frames already run, so the last one is frame 63 whatever the set-up used.
    runFrames(static_cast<int>(63 - clock.frameCount()));
    ASSERT_EQ(clockState.nowMs, due);
    EXPECT_EQ(spawnedOf({MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::Big,
                         MonsterKindId::Ranged, MonsterKindId::CrystalMiner}),
              0);
    runFrames(1);
    // At about 2066.7 ms the due time has passed. The crystal miner is left out because it comes
    // by chance, so one frame does not guarantee it.
    for (MonsterKindId id :
         {MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::Big, MonsterKindId::Ranged})
        EXPECT_EQ(kind(id).spawnCount, 1) << monsterKindKey(id);
}

TEST_F(MonsterSpawningTest, FirstWaveOfZoneOneBringsOnlySmallBurstsOfFiveEveryFourSeconds) {
    startBattle(1, 1);
    // Nine seconds hold exactly three bursts. They begin near 0, 4.07 and 8.13 s, because the 4 s
    // pause runs from the last member of a burst, and a fourth would come only after 12 s.
    const std::vector<double> times = smallSpawnTimes(60 * 9);
    ASSERT_EQ(times.size(), 15u);
    for (int burst = 0; burst < 3; ++burst) {
        const auto first = static_cast<size_t>(burst * 5);
        for (size_t i = first + 1; i < first + 5; ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 1000.0 / 60, 1e-6)
                << "burst members come on consecutive frames";
        if (burst > 0) {
            // Measured from the last member of one burst to the first of the next. It may exceed
            // the pause by up to one frame, about 16.7 ms, because spawns happen only on frames.
            const double gap = times[first] - times[first - 1];
            EXPECT_GT(gap, 4000.0 - 1e-6);
            EXPECT_LE(gap, 4000.0 + 1000.0 / 60 + 1e-6);
        }
    }
    EXPECT_EQ(spawnedOf({MonsterKindId::Medium, MonsterKindId::Big, MonsterKindId::Ranged}), 0);
}

TEST_F(MonsterSpawningTest, BurstSizeAndPauseFollowWaveAndZone) {
    struct Case {
        int zone, wave, burst;
        double pauseMs;
    };
    // The pauses are the roster's small spawn intervals in milliseconds, 4 s in zone 1, 7 s in
    // zone 4 and 8 s in zone 5. The wave changes the burst size but not the pause.
    const Case cases[] = {
        {1, 1, 5, 4000}, {1, 11, 7, 4000}, {1, 20, 10, 4000}, {4, 11, 16, 7000}, {5, 1, 5, 8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " wave " << c.wave);
        killAll(MonsterKindId::Small);
        // Puts `spawnCount` back to zero, which `smallSpawnTimes` relies on.
        kind(MonsterKindId::Small) = {};
        // Drops the sounds logged by the previous case, so the count below covers this one alone.
        audio.takeEffectNames();
        startBattle(c.zone, c.wave);
        // The burst, then the pause, then the next burst's first member.
        const int frames = c.burst + static_cast<int>(c.pauseMs * 60 / 1000) + 1;
        // For zone 1, wave 1 this is 5 + 240 + 1 = 246 frames.
        const std::vector<double> times = smallSpawnTimes(frames);
        // The frame clock is not exact to the last bit, so the next burst may have begun a frame early.
        ASSERT_GE(times.size(), static_cast<size_t>(c.burst + 1));
        ASSERT_LE(times.size(), static_cast<size_t>(c.burst + 2));
        const auto last = static_cast<size_t>(c.burst) - 1;
        EXPECT_NEAR(times[last] - times[0], (c.burst - 1) * 1000.0 / 60, 1e-6);
        EXPECT_GT(times[last + 1] - times[last], c.pauseMs - 1e-6);
        EXPECT_LE(times[last + 1] - times[last], c.pauseMs + 1000.0 / 60 + 1e-6);
        EXPECT_EQ(monsters.spawnState().sproutSize, c.burst);
        // Every member of a burst but its last calls out.
        const auto effects = audio.takeEffectNames();
        // Members of the next burst seen so far are not its last, so each of them has called out
        // too. With a burst of 5 and 6 spawns, `last` is 4, one member belongs to the next burst,
        // and 4 + 1 = 5 sounds are expected.
        const auto nextBurstSoFar = static_cast<long>(times.size() - last - 1);
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "monstersmallmany.wav"),
                  c.burst - 1 + nextBurstSoFar);
    }
}

TEST_F(MonsterSpawningTest, KindsJoinTheScheduleByWave) {
    struct Case {
        int wave;
        bool medium, big, ranged;
    };
    const Case cases[] = {
        {2, false, false, false}, {3, true, false, false}, {6, true, true, false}, {8, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // Every kind is cleared, so counts from the previous wave cannot pass for spawns of this
        // one.
        for (MonsterKind& k : kinds) {
            for (auto& m : k.monsters) m->removeFromParent();
            k = {};
        }
        startBattle(1, c.wave);
        everyFrame = [&] { monsters.spawnEnemies(); };
        // Enough for a kind's first spawn, and far shorter than its interval of several seconds,
        // so a kind on the schedule shows exactly one.
        runFrames(2);
        everyFrame = nullptr;
        EXPECT_EQ(kind(MonsterKindId::Medium).spawnCount, c.medium ? 1 : 0);
        EXPECT_EQ(kind(MonsterKindId::Big).spawnCount, c.big ? 1 : 0);
        EXPECT_EQ(kind(MonsterKindId::Ranged).spawnCount, c.ranged ? 1 : 0);
    }
}

TEST_F(MonsterSpawningTest, CrystalMinerIsTriedOnSomeFramesThenHeldBackForAMinute) {
    startBattle(1, 1);
    std::vector<double> minerTimes;
    everyFrame = [&] {
        monsters.spawnEnemies();
        // Clears the small monsters as they come, so two minutes of bursts do not pile up in the
        // scene.
        killAll(MonsterKindId::Small);
        if (static_cast<size_t>(kind(MonsterKindId::CrystalMiner).spawnCount) > minerTimes.size())
            minerTimes.push_back(clockState.nowMs);
    };
    // Leaves room for an early first miner, the minute it is held back, and a second one soon
    // after.
    runSeconds(125);
    ASSERT_GE(minerTimes.size(), 2u);
    // The clock reads 1000 ms at frame 0, so that is taken off. At one chance in ten a frame the
    // wait averages ten frames, about 170 ms, which makes 5 s a very loose limit.
    EXPECT_LT(minerTimes[0] - 1000.0, 5000.0) << "one chance in ten a frame comes soon";
    for (size_t i = 1; i < minerTimes.size(); ++i) EXPECT_GT(minerTimes[i] - minerTimes[i - 1], 60000.0);
}

TEST_F(MonsterSpawningTest, MonsterHintsAreAskedOnceEachThreeSecondsAfterTheirKindQualifies) {
    // At wave 6 the small, medium and big kinds qualify but the ranged one, due from wave 8, does
    // not, so three hints are expected.
    startBattle(1, 6);
    everyFrame = [&] { monsters.spawnEnemies(); };
    // This run and the next stop at 2.9 and 3.1 s, on either side of the 3 s delay.
    runSeconds(2.9);
    EXPECT_TRUE(hints.empty());
    runSeconds(0.2);
    EXPECT_EQ(hints, (std::vector<std::string>{"hint_monster1.png tutorial1", "hint_monster2.png tutorial2",
                                               "hint_monster3.png tutorial3"}));
    runSeconds(4);
    EXPECT_EQ(hints.size(), 3u);
}

TEST_F(MonsterSpawningTest, TagsStayListIndicesAfterEarlierMonstersDie) {
    startBattle(2, 3);
    MonsterKind& medium = kind(MonsterKindId::Medium);
    auto spawnMedium = [&] {
        // Several mediums are spawned with no frames in between, so the interval has to be cleared
        // before each one.
        monsters.spawnState().gate(MonsterKindId::Medium).nextSpawnTime = 0;
        return monsters.spawnMonster(MonsterKindId::Medium, {0, 0}, MoveMode::Chase);
    };
    for (int i = 0; i < 3; ++i) ASSERT_NE(spawnMedium(), nullptr);
    // The first and third die and leave play.
    for (int tag : {0, 2}) {
        medium.hitPoints[static_cast<size_t>(tag)] = 0;
        // Only the list entry goes. The hit point entry stays, which keeps the vectors as long as
        // the number of spawns.
        std::erase_if(medium.monsters, [tag](const auto& m) { return m->getTag() == tag; });
    }
    for (int i = 0; i < 2; ++i) ASSERT_NE(spawnMedium(), nullptr);

    ASSERT_EQ(medium.spawnCount, 5);
    EXPECT_EQ(medium.hitPoints.size(), 5u);
    EXPECT_EQ(medium.lastHitBy, std::vector<int>(5, -1));
    std::vector<int> tags;
    for (const auto& m : medium.monsters) {
        tags.push_back(m->getTag());
        EXPECT_EQ(medium.hitPoints[static_cast<size_t>(m->getTag())], 30) << "zone 2 medium";
    }
    // New tags carry on from the spawn count. Had they come from the list's length, which is 1
    // after the two deaths, the next monster would have taken tag 1 from the survivor.
    EXPECT_EQ(tags, (std::vector<int>{1, 3, 4}));
}

TEST_F(MonsterSpawningTest, OffScreenMonsterGetsItsBodyAnArrowAtItsEdgeAndChases) {
    startBattle(1, 3);
    // Counted before the spawn, so the one extra child found afterwards must be the warning arrow.
    const size_t screenChildren = screen->getChildren().size();
    eng::Sprite* medium = monsters.spawnMonster(MonsterKindId::Medium, {0, 0}, MoveMode::Chase);
    ASSERT_NE(medium, nullptr);

    const eng::Size win = director->getWinSize();
    const eng::Vec2 p = medium->getPosition();
    const eng::Vec2 podAt = pod->getPosition();
    // The window's rectangle in arena coordinates, which holds because the fixture keeps the pod
    // at the centre of the screen.
    const eng::Rect view{podAt.x - win.width / 2, podAt.y - win.height / 2, win.width, win.height};
    EXPECT_FALSE(view.containsPoint(p));

    ASSERT_NE(medium->getPhysicsBody(), nullptr);
    EXPECT_EQ(medium->getPhysicsBody()->getCollisionBitmask(), 3u);
    EXPECT_EQ(medium->getPhysicsBody()->getContactTestBitmask(), 1u);
    // The radius is half the unscaled width, although the sprite itself is shown at 0.75 * 2 = 1.5
    // times its size.
    EXPECT_FLOAT_EQ(medium->getPhysicsBody()->getRadius(), medium->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(medium->getScaleX(), 0.75f * kScaleX);
    EXPECT_NE(medium->getActionByTag(BattleMonsters::kMoveTag), nullptr);
    EXPECT_NE(medium->getActionByTag(BattleMonsters::kIdleTag), nullptr);

    ASSERT_EQ(screen->getChildren().size(), screenChildren + 1);
    // Kept as a shared pointer so the arrow can still be asked for its parent after the screen has
    // let go of it.
    const eng::NodePtr arrow = screen->getChildren().back();
    EXPECT_EQ(arrow->getLocalZOrder(), BattleMonsters::kArrowZ);
    // At the screen edge of the side it came from, within the screen along that edge.
    const eng::Vec2 a = arrow->getPosition();
    const float aw = arrow->getContentSize().width;
    const float ah = arrow->getContentSize().height;
    const float m = 0.3f * aw;
    // The inset is the margin plus the arrow's unscaled size on that axis. Only the coordinate
    // across the edge is fixed; the other depends on where the monster came in and is just checked
    // to be on the screen.
    if (p.x > view.maxX())
        EXPECT_FLOAT_EQ(a.x, win.width - (m + aw));
    else if (p.y > view.maxY())
        EXPECT_FLOAT_EQ(a.y, win.height - (m + ah));
    else if (p.x < view.minX())
        EXPECT_FLOAT_EQ(a.x, m + aw);
    else
        EXPECT_FLOAT_EQ(a.y, m + ah);
    EXPECT_TRUE((eng::Rect{0, 0, win.width, win.height}.containsPoint(a))) << a.x << "," << a.y;

    // The checks at 3.9 and 4.1 s bracket the arrow's 4 s on screen.
    runSeconds(3.9);
    EXPECT_EQ(arrow->getParent(), screen.get());
    runSeconds(0.2);
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_LT(medium->getPosition().distance(podAt), p.distance(podAt)) << "it closes in on the pod";
}

TEST_F(MonsterSpawningTest, CrystalMinerCrossesPastTheMiddleAndThenLeaves) {
    startBattle(1, 1);
    const eng::Vec2 from = pod->getPosition() + eng::Vec2{-10, 0};
    eng::Sprite* miner = monsters.spawnMonster(MonsterKindId::CrystalMiner, from, MoveMode::Cross);
    ASSERT_NE(miner, nullptr);
    EXPECT_EQ(miner->getPhysicsBody()->getCollisionBitmask(), 13u);
    // Timed on its distance to the pod: 10 points at 20 points a second.
    runSeconds(0.45);
    EXPECT_TRUE(removed.empty());
    runSeconds(0.1);
    ASSERT_EQ(removed, std::vector<eng::Node*>{miner});
    const float W = stage.field.arena.size.width;
    const float H = stage.field.arena.size.height;
    const eng::Size box = miner->getBoundingBox().size;
    const eng::Vec2 to = miner->getPosition();
    // The target lies at least half the arena's width to the right of the start, so the miner
    // passes the middle even from just left of it. Its height stays three quarters of the miner's
    // box away from the top and bottom of the arena.
    EXPECT_GE(to.x, from.x + std::trunc(0.5f * W));
    EXPECT_LT(to.x, from.x + W + box.width);
    EXPECT_GE(to.y, std::trunc(0.75f * box.height));
    EXPECT_LT(to.y, H - 0.75f * box.height);
    // The target is cut to whole coordinates, which is why the lower limits above are truncated
    // too.
    EXPECT_EQ(to.x, std::trunc(to.x));
    EXPECT_EQ(to.y, std::trunc(to.y));
}

TEST_F(MonsterSpawningTest, CarrierLaunchSwitchesMusicTintsTheArenaAndFillsTheBossGauge) {
    startBattle(2, 10);
    const size_t screenChildren = screen->getChildren().size();
    monsters.spawnBossInstance();

    EXPECT_EQ(audio.currentMusic(), "boss_battle.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(progress.bossFightActive);
    EXPECT_FALSE(killTally->isVisible());
    const MonsterKind& carriers = kind(MonsterKindId::CarrierBoss);
    ASSERT_EQ(carriers.monsters.size(), 1u);
    const auto& carrier = carriers.monsters[0];
    EXPECT_EQ(carrier->getPhysicsBody(), nullptr);
    // 810 is the carrier's hit points in zone 2, so the gauge starts full, and the first action
    // time of 4 checked below comes from the same roster entry.
    EXPECT_FLOAT_EQ(bossGauge.hitPoints, 810);
    EXPECT_FLOAT_EQ(bossGauge.maxHitPoints, 810);
    EXPECT_EQ(bossGaugeRedraws, 1);
    EXPECT_EQ(screen->getChildren().size(), screenChildren) << "no warning arrow for the carrier";
    EXPECT_EQ(carriers.actionTimes, std::vector<double>{4});

    // One tint cycle lasts a second: strong red at the half, paler at the end. The third check
    // lands on the half of the second cycle.
    runSeconds(0.5);
    EXPECT_EQ(background->getColor(), (eng::Color3B{255, 102, 102}));
    runSeconds(0.5);
    EXPECT_EQ(background->getColor(), (eng::Color3B{255, 204, 204}));
    runSeconds(0.5);
    EXPECT_EQ(background->getColor(), (eng::Color3B{255, 102, 102})) << "the tint repeats";
}

// A carrier killed under a crystal rain that ends within the carrier's 10 s interval: the rain
// turns the fight off, and the wave pass's next launch must not turn it on without a carrier.
TEST_F(MonsterSpawningTest, ACarrierRefusedByItsIntervalLeavesTheFightOffUntilItsRelaunch) {
    startBattle(2, 10);
    monsters.spawnBossInstance();
    ASSERT_EQ(kind(MonsterKindId::CarrierBoss).spawnCount, 1);
    killAll(MonsterKindId::CarrierBoss);
    // Stands in for the crystal rain, which is not run here.
    progress.bossFightActive = false;
    // Well inside the 10 s interval, so the launch that follows is refused.
    runSeconds(4);

    monsters.spawnBossInstance();
    EXPECT_FALSE(progress.bossFightActive) << "no carrier came, so no fight";
    EXPECT_EQ(kind(MonsterKindId::CarrierBoss).spawnCount, 1);

    everyFrame = [&] {
        // Asks again each frame while no fight is on. Once a carrier comes the flag stops further
        // requests, so the count ends at exactly 2.
        if (!progress.bossFightActive) monsters.spawnBossInstance();
    };
    // Brings the time since the first launch to 10.5 s, just past the interval.
    runSeconds(6.5);
    EXPECT_TRUE(progress.bossFightActive);
    EXPECT_EQ(kind(MonsterKindId::CarrierBoss).spawnCount, 2) << "the carrier is launched again";
}

}  // namespace
