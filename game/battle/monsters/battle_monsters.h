#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "game/battle/monsters/monster_kind.h"
#include "game/battle/monsters/monster_roster.h"
#include "game/battle/monsters/monster_shots.h"
#include "game/battle/monsters/monster_spawn_state.h"

namespace eng {
class MoveTo;
class Node;
class Sprite;
class StateVisitor;
}  // namespace eng

struct BattleClockState;
struct BattleProgress;
struct BossGauge;
struct TutorialState;

// Where monsters live and move: the layers they join and the arena's geometry. Every pass reads it.
struct MonsterField {
    eng::Node* screen = nullptr;      // the battle layer: screen space (warning arrows), delayed hints
    eng::Node* gameLayer = nullptr;   // arena space: monsters, shots, shells
    eng::Node* background = nullptr;  // tinted during a boss fight; its box is the arena
    eng::Size window;                 // the design window, not the visible size
    eng::Rect arena;
    float scaleX = 1;
};

// The pod monsters chase and shoot at, and its turret, where spent shells drop from.
struct MonsterTarget {
    eng::Node* pod = nullptr;
    eng::Node* turret = nullptr;
};

// What spawning tells the player besides the monsters: the hint cards asked once, and in a boss
// fight the kill tally hidden and the boss gauge filled.
struct MonsterNotices {
    TutorialState* tutorial = nullptr;
    eng::Node* killTally = nullptr;
    BossGauge* bossGauge = nullptr;
};

// The pieces of the battle that monsters live in and read, grouped by who reads them; the clock and
// the progress are the battle's own, read by every pass. The battle layer fills it once its nodes
// exist; everything here outlives the monsters (the battle layer owns it all).
struct MonsterStage {
    MonsterField field;
    MonsterTarget target;
    MonsterNotices notices;
    const BattleClockState* clock = nullptr;
    BattleProgress* progress = nullptr;
    std::array<MonsterKind*, kMonsterKindCount> kinds{};
};

// Battle operations the monsters call into. An empty hook is a step that is not there yet.
struct MonsterHooks {
    std::function<void(const std::string& picture, const std::string& key)> pauseHint;  // pause_hint
    std::function<void()> bossGaugeChanged;                                             // boss_HP_update
    // A monster or a monster shot reached the pod (gameover).
    std::function<void(const std::string& shotKind)> podReached;
    // The removal sequence that takes a monster out of play; ends a crystal miner's crossing.
    std::function<void(eng::Node*)> removeMonster;
    // The hit effect where a monster shot reached the pod.
    std::function<void(eng::Node*)> shotReachedPod;
    // The HUD's own rectangles on the screen, which warning arrows keep clear of.
    std::function<std::vector<eng::Rect>()> hudBoxes;
};

// How a freshly spawned monster moves.
enum class MoveMode : int { Chase = 0, Cross = 2 };

// Monsters of a battle: spawning on the kinds' schedules, the chase legs, the shooters' and
// carriers' attacks, monster shots against the pod. Operation names follow the battle's own,
// which forward here.
class BattleMonsters {
public:
    // Action tags on monsters.
    static constexpr int kMoveTag = 1;
    static constexpr int kIdleTag = 2;
    static constexpr int kFiringTag = 5;
    static constexpr int kArrowZ = 3;
    static constexpr int kShellZ = 3;

    // Starts a battle's monsters for the stage's zone; every counter back to its start.
    void setUp(const MonsterStage& stage, MonsterHooks hooks);

    // --- spawning ---
    void spawnEnemies();
    // A medium, big, ranged or crystal-miner monster; (0, 0) means off screen. Null when its kind's
    // clock gate is shut.
    eng::Sprite* spawnMonster(MonsterKindId id, eng::Vec2 position, MoveMode mode);
    eng::Sprite* spawnMonster_sprout(eng::Vec2 position);
    // A small boss at `position` that may act after `actionTime` (battle clock).
    eng::Sprite* spawnMonster2(double actionTime, eng::Vec2 position);
    eng::Sprite* spawnBoss(eng::Vec2 position);
    void spawnBossInstance();
    void setPositionOutsideBox(eng::Node* node) const;
    void invisibleAndReposition(eng::Node* node) const;
    void spawnArrow(eng::Node* monster);

    // --- movement and attacks ---
    void moveTowardsPlayer2(eng::Node* monster, float speed);
    void enemiesAttack();
    void spawnMonster_projectile(MonsterShotId id, eng::Node* shooter, eng::Vec2 position);
    void start_moving(MonsterShotId id, eng::Sprite* shot, eng::Node* shooter);
    void dieAndFade(eng::Node* shot);
    // Shots of one kind against the pod; returns how many reached it this call.
    int playerCollisionOnProjectile(MonsterShotId id);
    void fallingShell();

    // --- state ---
    const MonsterRoster& roster() const { return roster_; }
    const MonsterStats& stats(MonsterKindId id) const { return roster_[kindIndex(id)]; }
    const MonsterShotStats& shotStats(MonsterShotId id) const { return shotStats_[shotIndex(id)]; }
    MonsterKind& kind(MonsterKindId id) const { return *stage_.kinds[kindIndex(id)]; }
    MonsterShotKind& shots(MonsterShotId id) { return shots_[shotIndex(id)]; }
    MonsterSpawnState& spawnState() { return spawn_; }
    // Shots and monsters that reached the pod: each would end the run.
    int podHitsDetected() const { return podHitsDetected_; }
    // A monster reached the pod somewhere else (a contact, the carrier's hit box).
    void notePodReached() { ++podHitsDetected_; }
    // Monsters of a kind still in play with hit points left.
    int aliveCount(MonsterKindId id) const;

    // The snapshot's "kinds" group and the monster counters.
    void visitState(eng::StateVisitor& v);

private:
    static constexpr std::size_t shotIndex(MonsterShotId id) { return static_cast<std::size_t>(id); }

    double now() const;
    eng::Vec2 podPosition() const;
    // The battle's facing rule (rotate_sprite): turn toward the point, mirrored when it is on the left.
    static void face(eng::Node* node, eng::Vec2 point);
    bool gateOpen(MonsterKindId id) const;
    void askHintOnce(bool& asked, const char* picture, const char* key);
    // The sprite, its tag and per-monster entries, idle animation, in the game layer.
    std::shared_ptr<eng::Sprite> makeMonster(MonsterKindId id, double actionTime);
    void giveBody(eng::Sprite& monster, MonsterKindId id) const;
    // Body, placement, facing and first movement, as every spawner does after making the sprite.
    void launch(eng::Sprite& monster, MonsterKindId id, eng::Vec2 position, MoveMode mode);
    void startChase(eng::Node& monster, float speed);
    // Turns the monster toward the pod and aims the leg's move there, for the leg's next run;
    // false after game over, when no leg follows.
    bool aimChaseLeg(eng::Node& monster, float speed, eng::MoveTo& move);
    void startCrossing(eng::Node& monster, float speed);
    // A monster that is visible, inside the arena, alive and due to act.
    bool readyToAct(const MonsterKind& kind, const eng::Sprite& monster) const;
    void attackWithRanged();
    void launchFromCarriers();
    void attackWithSmallBosses();

    MonsterStage stage_;
    MonsterHooks hooks_;
    MonsterRoster roster_;
    std::array<MonsterShotStats, 2> shotStats_;
    MonsterSpawnState spawn_;
    std::array<MonsterShotKind, 2> shots_;
    int podHitsDetected_ = 0;
};
