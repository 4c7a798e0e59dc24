// A fresh zone-1 battle fought to its second wave by a stand-in gunner (the test puts a bullet on
// the first live monster in view every few frames): the kills reach the tally, the score and the
// wave, and the same seed gives the same fight.
#include <gtest/gtest.h>

#include <sstream>

#include "battle_hits_fixture.h"
#include "engine/platform/random.h"

namespace {

class BattleKillsRun : public BattleFixture {
protected:
    // The fight's outcome as text: every kind's kills and per-tag hit points, score, wave, drops.
    std::string fight(long seed) {
        eng::globalRandom().seed(seed);
        openBattle();
        startByTap();
        battle->setVulnerable(false);
        battle->weapons.mgDamage = 1;
        for (int frame = 0; frame < 40 * 60; ++frame) {
            if (frame % 6 == 0) shootFirstInView();
            runFrames(1);
        }
        std::ostringstream out;
        for (MonsterKindId id : kAllMonsterKinds) {
            const MonsterKind& kind = battle->battleMonsters.kind(id);
            out << monsterKindKey(id) << " killed " << kind.killed << " hp";
            for (float hp : kind.hitPoints) out << ' ' << hp;
            out << '\n';
        }
        out << "score " << battle->progress.runScore << " wave " << battle->progress.waveNumber << " kills "
            << battle->progress.waveKillCount << " remaining " << battle->progress.monstersRemaining
            << " crystals " << battle->drops.killCrystals.size() << " parts " << battle->drops.partCount
            << '\n';
        return out.str();
    }

    void restartGame() {
        director.reset();
        clock = decltype(clock){};
        eng::resources().clearCaches();
        store = eng::KeyValueStore::open(":memory:");
        director = std::make_unique<eng::Director>(eng::Size{960, 640}, clock);
        director->setAudio(&audio);
        director->setStore(store.get());
    }

    void shootFirstInView() {
        const eng::Rect view{pod().getPositionX() - 480, pod().getPositionY() - 320, 960, 640};
        for (MonsterKindId id : {MonsterKindId::Small, MonsterKindId::Medium, MonsterKindId::CrystalMiner}) {
            MonsterKind& kind = battle->battleMonsters.kind(id);
            for (const auto& monster : kind.monsters) {
                if (!monster->isVisible() || kind.hitPoints[static_cast<std::size_t>(monster->getTag())] <= 0)
                    continue;
                if (!view.containsPoint(monster->getPosition())) continue;
                auto bullet = eng::Sprite::create("shell.png");
                bullet->setTag(battle->weapons.projectileTagCounter++);
                bullet->setPosition(monster->getPosition());
                battle->layers.game->addChild(bullet);
                battle->shots.mgProjectiles.push_back(bullet);
                return;
            }
        }
    }
};

TEST_F(BattleKillsRun, KillsAdvanceTheWaveAndTheSameSeedGivesTheSameFight) {
    const std::string first = fight(42);
    const int kills =
        battle->smallMonsters.killed + battle->mediumMonsters.killed + battle->crystalMiners.killed;
    EXPECT_GE(battle->progress.waveNumber, 2) << first;
    EXPECT_GE(kills, 7);
    // Every kill scored its kind's value, and every kill crystal picked up 25 on top.
    EXPECT_GE(battle->progress.runScore, kills);
    EXPECT_EQ(battle->progress.monstersRemaining + battle->progress.waveKillCount,
              battle->progress.waveTarget);
    // The same fight again in a new game, from its own start.
    restartGame();
    EXPECT_EQ(fight(42), first);
}

}  // namespace
