// Monsters entering the arena: the spawn schedule, the spawners, the carrier boss launch, the
// off-screen placement and the warning arrow.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/battle_progress.h"
#include "game/battle/body_pairing.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/monsters/monster_placement.h"
#include "game/common/game_random.h"

namespace {

using HitPointValue = decltype(MonsterKind::hitPoints)::value_type;

constexpr float kIdleFrameSeconds = 0.15f;
constexpr float kHintDelaySeconds = 3.0f;
constexpr float kArrowSeconds = 4.0f;
// The warning arrow's side on screen: this share of the monster's, between these multiples of
// the screen scale (32 and 56 points at the 960 x 640 design size).
constexpr float kArrowMonsterShare = 0.8f;
constexpr float kArrowMinPerScale = 16.0f;
constexpr float kArrowMaxPerScale = 28.0f;
// Spread over kArrowSeconds, this gives one blink a second.
constexpr unsigned kArrowBlinks = 4;
constexpr eng::PhysicsMaterial kMonsterMaterial{0.1f, 0.5f, 1.0f};
const eng::Color3B kBossTintDeep{255, 102, 102};
const eng::Color3B kBossTintPale{255, 204, 204};

void playEffect(const char* name) {
    eng::Director::current()->audio().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// The zone is read once here, so the roster and shot values stay those of the starting zone even
// if progress moves on to the next one during the battle. The spawn state must be reset before the
// intervals are copied in, or the reset would wipe them. It leaves every due time at 0, so each
// gate opens as soon as the battle clock is past 0 ms.
void BattleMonsters::setUp(const MonsterStage& stage, MonsterHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
    const int zone = stage_.progress->zoneNumber;
    roster_ = makeMonsterRoster(zone);
    shotStats_ = {makeMonsterShotStats(MonsterShotId::Ranged, zone),
                  makeMonsterShotStats(MonsterShotId::SmallBoss, zone)};
    spawn_ = {};
    for (MonsterKindId id : kAllMonsterKinds) spawn_.gate(id).intervalS = stats(id).spawnIntervalS;
    shots_ = {};
    podHitsDetected_ = 0;
}

double BattleMonsters::now() const { return stage_.clock->nowMs; }

eng::Vec2 BattleMonsters::podPosition() const { return stage_.target.pod->getPosition(); }

// Rotation and mirroring both come from the vector between the node's present position and the
// point, so a node has to be placed before it is turned.
void BattleMonsters::face(eng::Node* node, eng::Vec2 point) {
    const eng::Vec2 d = point - node->getPosition();
    node->setRotation(battle_geometry::facingRotation(d.x, d.y));
    node->setFlippedX(battle_geometry::facingMirrored(d.x));
}

// The comparison is strict: with a due time of 5000 ms the gate is still shut at 5000 and open
// just after. The spawners ask it before they play a sound or create a sprite, so a refused call
// leaves no trace.
bool BattleMonsters::gateOpen(MonsterKindId id) const {
    return now() > spawn_.gates[kindIndex(id)].nextSpawnTime;
}

void BattleMonsters::askHintOnce(bool& asked, const char* picture, const char* key) {
    if (asked) return;
    asked = true;
    // An action on the battle layer, so the hint waits in scaled time like everything it pauses.
    stage_.field.screen->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kHintDelaySeconds), eng::CallFunc::create([this, picture, key] {
             if (hooks_.pauseHint) hooks_.pauseHint(picture, key);
         })}));
}

void BattleMonsters::spawnEnemies() {
    const int wave = stage_.progress->waveNumber;
    askHintOnce(stage_.notices.tutorial->monsterHint1Asked, "hint_monster1.png", "tutorial1");
    spawnMonster_sprout({0, 0});
    if (wave > 2) {
        askHintOnce(stage_.notices.tutorial->monsterHint2Asked, "hint_monster2.png", "tutorial2");
        spawnMonster(MonsterKindId::Medium, {0, 0}, MoveMode::Chase);
    }
    // Drawn every call: the miner is tried on one frame in ten, then held back by its 60 s gate.
    if (game_random::oneIn(10)) spawnMonster(MonsterKindId::CrystalMiner, {0, 0}, MoveMode::Cross);
    if (wave > 5) {
        askHintOnce(stage_.notices.tutorial->monsterHint3Asked, "hint_monster3.png", "tutorial3");
        spawnMonster(MonsterKindId::Big, {0, 0}, MoveMode::Chase);
    }
    if (wave > 7) spawnMonster(MonsterKindId::Ranged, {0, 0}, MoveMode::Chase);
}

std::shared_ptr<eng::Sprite> BattleMonsters::makeMonster(MonsterKindId id, double actionTime) {
    const MonsterStats& s = stats(id);
    MonsterKind& k = kind(id);
    auto monster = eng::Sprite::createWithSpriteFrameName(s.artPrefix + "_1.png");
    monster->setScale(s.scale * stage_.field.scaleX);
    monster->setTag(k.spawnCount);
    k.monsters.push_back(monster);
    stage_.field.gameLayer->addChild(monster);
    k.lastHitBy.push_back(-1);
    auto idle = eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::fromPrefix(s.artPrefix, 2, kIdleFrameSeconds)));
    idle->setTag(kIdleTag);
    monster->runAction(idle);
    k.hitPoints.push_back(static_cast<HitPointValue>(s.hitPoints));
    if (s.keepsActionTimes) k.actionTimes.push_back(actionTime);
    return monster;
}

// The circle's radius is half the sprite's unscaled width, so a frame 64 wide gives 32. The
// collision mask holds the kind's type code for the contact handler to read. Pairing has to come
// before the body is handed to the sprite, because the local pointer is empty after the move.
void BattleMonsters::giveBody(eng::Sprite& monster, MonsterKindId id) const {
    auto body = eng::PhysicsBody::createCircle(monster.getContentSize().width * 0.5f, kMonsterMaterial);
    body->setGravityEnable(false);
    body->setCollisionBitmask(static_cast<uint32_t>(stats(id).typeCode));
    body->setContactTestBitmask(type_code::kContactTestMask);
    body_pairing::pairByTypeCode(*body, stats(id).typeCode);
    monster.setPhysicsBody(std::move(body));
}

// Places, turns and starts a monster that makeMonster has already listed. The position {0, 0}
// means "choose a place off screen", so a monster can't be put at exactly that point through here.
// Facing needs the final position and therefore follows the placement.
void BattleMonsters::launch(eng::Sprite& monster, MonsterKindId id, eng::Vec2 position, MoveMode mode) {
    if (stats(id).hasBody) giveBody(monster, id);
    if (position == eng::Vec2{0, 0})
        setPositionOutsideBox(&monster);
    else
        monster.setPosition(position);
    face(&monster, podPosition());
    const auto speed = static_cast<float>(stats(id).speed);
    if (mode == MoveMode::Cross)
        startCrossing(monster, speed);
    else
        startChase(monster, speed);
}

// Returns null, with nothing changed, while the kind's gate is shut. The warning arrow comes after
// launch because it is worked out from the monster's position, and spawnCount rises last because
// makeMonster used the old value as the tag.
eng::Sprite* BattleMonsters::spawnMonster(MonsterKindId id, eng::Vec2 position, MoveMode mode) {
    if (!gateOpen(id)) return nullptr;
    playEffect(stats(id).spawnSound);
    auto monster = makeMonster(id, stats(id).firstActionTime);
    MonsterSpawnGate& gate = spawn_.gate(id);
    // The interval is in seconds and the clock in milliseconds: a 60 s gate passed at 10000 ms is
    // due again at 70000. Counting from the actual spawn, not from the old due time, means a long
    // wait isn't made up for by several quick spawns.
    gate.nextSpawnTime = now() + gate.intervalS * 1000.0;
    launch(*monster, id, position, mode);
    spawnArrow(monster.get());
    ++kind(id).spawnCount;
    return monster.get();
}

// Each call adds at most one monster of a burst. With a burst size of 5, the first four calls
// leave the gate open and the fifth sets the count back to 0 and starts the interval.
eng::Sprite* BattleMonsters::spawnMonster_sprout(eng::Vec2 position) {
    constexpr MonsterKindId id = MonsterKindId::Small;
    if (!gateOpen(id)) return nullptr;
    auto monster = makeMonster(id, 0);
    // Worked out before the comparison below, so a growing size already lengthens the burst that
    // is running.
    spawn_.sproutSize =
        nextSproutSize(spawn_.sproutSize, stage_.progress->waveNumber, stage_.progress->zoneNumber);
    MonsterSpawnGate& gate = spawn_.gate(id);
    // A burst comes on consecutive frames; every member but the last calls out.
    if (++spawn_.sproutCount < spawn_.sproutSize) {
        playEffect(stats(id).spawnSound);
        // A due time of 0 is already past on a running clock, so the next call gets through.
        gate.nextSpawnTime = 0;
    } else {
        spawn_.sproutCount = 0;
        gate.nextSpawnTime = now() + gate.intervalS * 1000.0;
    }
    launch(*monster, id, position, MoveMode::Chase);
    spawnArrow(monster.get());
    ++kind(id).spawnCount;
    return monster.get();
}

// The caller supplies the time of the first action instead of the roster, since a small boss can
// be launched at any moment of the battle.
eng::Sprite* BattleMonsters::spawnMonster2(double actionTime, eng::Vec2 position) {
    constexpr MonsterKindId id = MonsterKindId::SmallBoss;
    if (!gateOpen(id)) return nullptr;
    playEffect(stats(id).spawnSound);
    auto monster = makeMonster(id, actionTime);
    MonsterSpawnGate& gate = spawn_.gate(id);
    gate.nextSpawnTime = now() + gate.intervalS * 1000.0;
    // Launched from the carrier, in plain sight: no warning arrow.
    launch(*monster, id, position, MoveMode::Chase);
    ++kind(id).spawnCount;
    return monster.get();
}

eng::Sprite* BattleMonsters::spawnBoss(eng::Vec2 position) {
    constexpr MonsterKindId id = MonsterKindId::CarrierBoss;
    if (!gateOpen(id)) return nullptr;
    playEffect(stats(id).spawnSound);
    auto monster = makeMonster(id, stats(id).firstActionTime);
    MonsterSpawnGate& gate = spawn_.gate(id);
    gate.nextSpawnTime = now() + gate.intervalS * 1000.0;
    // No body: its touches are tested by rectangles. No arrow either; the music announces it.
    launch(*monster, id, position, MoveMode::Chase);
    ++kind(id).spawnCount;
    return monster.get();
}

void BattleMonsters::spawnBossInstance() {
    // Within the carrier's interval of the last launch no carrier comes: the fight stays off, so
    // the wave pass asks again each frame and the relaunch happens once the gate opens.
    if (!gateOpen(MonsterKindId::CarrierBoss)) return;
    eng::AudioEngine& audio = eng::Director::current()->audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("boss_battle.wav", true);
    stage_.progress->bossFightActive = true;
    if (stage_.notices.killTally) stage_.notices.killTally->setVisible(false);
    stage_.field.background->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::TintTo::create(0.5f, kBossTintDeep), eng::TintTo::create(0.5f, kBossTintPale)})));
    spawnBoss({0, 0});

    // The newest carrier: carriers stay in their list after death, so its place is its tag.
    const MonsterKind& carriers = kind(MonsterKindId::CarrierBoss);
    const auto newest = static_cast<std::size_t>(carriers.spawnCount - 1);
    if (carriers.spawnCount < 1 || newest >= carriers.monsters.size()) return;
    const int tag = carriers.monsters[newest]->getTag();
    const auto hitPoints = static_cast<float>(carriers.hitPoints[static_cast<std::size_t>(tag)]);
    stage_.notices.bossGauge->hitPoints = hitPoints;
    stage_.notices.bossGauge->maxHitPoints = hitPoints;
    if (hooks_.bossGaugeChanged) hooks_.bossGaugeChanged();
}

void BattleMonsters::setPositionOutsideBox(eng::Node* node) const {
    node->setPosition(randomPositionOutsideBox(podPosition(), stage_.field.window, node->getContentSize()));
}

// The node is only hidden and moved, not removed from its parent, so it can still be reached in
// the scene.
void BattleMonsters::invisibleAndReposition(eng::Node* node) const {
    node->setVisible(false);
    setPositionOutsideBox(node);
}

void BattleMonsters::spawnArrow(eng::Node* monster) {
    auto arrow = eng::Sprite::create("warning.png");
    // As big as the monster it flags, within a readable range: a small monster's arrow is no
    // larger than the monster, a carrier's does not cover the screen.
    const eng::Size monsterBox = monster->getBoundingBox().size;
    const float wanted = kArrowMonsterShare * std::max(monsterBox.width, monsterBox.height);
    const float side =
        std::clamp(wanted, kArrowMinPerScale * stage_.field.scaleX, kArrowMaxPerScale * stage_.field.scaleX);
    arrow->setScale(side / std::max(1.0f, arrow->getContentSize().width));
    stage_.field.screen->addChild(arrow, kArrowZ);
    const eng::Vec2 onScreen = stage_.field.screen->convertToNodeSpace(
        stage_.field.gameLayer->convertToWorldSpace(monster->getPosition()));
    const auto placed =
        warningArrowPlacement(monster->getPosition(), onScreen, podPosition(), stage_.field.window,
                              arrow->getContentSize(), arrow->getBoundingBox().size.height);
    if (placed) {
        const std::vector<eng::Rect> hud = hooks_.hudBoxes ? hooks_.hudBoxes() : std::vector<eng::Rect>{};
        arrow->setPosition(arrowClearOf(*placed, arrow->getBoundingBox().size, stage_.field.window, hud));
        // Removal with clean-up stops the arrow's actions, the blink included.
        arrow->runAction(
            eng::Sequence::create({eng::DelayTime::create(kArrowSeconds),
                                   eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(true); })}));
    }
    arrow->runAction(eng::Blink::create(kArrowSeconds, kArrowBlinks));
}
