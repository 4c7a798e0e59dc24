#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/state_visitor.h"
#include "game/battle/arena.h"
#include "game/battle/background_stars.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_input.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/items/battle_items.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/monsters/monster_kind.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/video/video_offer.h"
#include "game/battle/weapons/shot_lists.h"
#include "game/battle/weapons/special_laser_state.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/battle/zone_params.h"

namespace eng {
class KeyValueStore;
class PhysicsBody;
class Sprite;
struct Touch;
}  // namespace eng

// The battle: owns the whole state of a running battle and conducts it. Each concern lives in its
// own source file (set-up, HUD set-up, frame loop, waves, controls, hints, gauges, special mode,
// snapshot state, helpers) and works on its own state group below.
class HelloWorld : public eng::Layer, public eng::StateSource {
public:
    // A scene with a physics world holding one battle.
    static eng::ScenePtr createScene();
    static std::shared_ptr<HelloWorld> create();

    HelloWorld();
    const char* typeName() const override { return "HelloWorld"; }
    bool init() override;
    // The frame loop, started by engineStart; the delta is ignored, timers run on the battle clock.
    void update(float dt) override;
    void visitState(eng::StateVisitor& v) override;

    // --- controls ---
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // Starts the battle on the first accepted tap; later calls do nothing.
    void engineStart();
    // Gives the sprite's body `speed` in the direction from `from` to `to`.
    void setSpeed(float speed, eng::Vec2 from, eng::Vec2 to, eng::Node* sprite);
    // Turns the node to face the point (in its parent's space), mirrored when the point is on its left.
    void rotate_sprite(eng::Node* node, eng::Vec2 point);
    // The same turn, leaving the mirroring alone.
    void rotate_node(eng::Node* node, eng::Vec2 point);

    // --- hints and gauges ---
    void Ready();
    void initialize_hint();
    // Shows the hint card `image` once per install (remembered under the stored flag `key`).
    void pause_hint(const std::string& image, std::string_view key);
    void resume_game();
    // Redraws the special gauge; a full gauge switches the special laser on.
    void gauge_update();
    void boss_HP_update();

    // --- monsters: spawning, movement and attacks (the passes live in battleMonsters) ---
    void spawnEnemies();
    // A medium, big, ranged or crystal-miner monster; (0, 0) means just off screen. Null while the
    // kind's clock gate is shut.
    eng::Sprite* spawnMonster(MonsterKindId kind, eng::Vec2 position, MoveMode mode);
    eng::Sprite* spawnMonster_sprout(eng::Vec2 position);
    eng::Sprite* spawnMonster2(double actionTime, eng::Vec2 position);
    eng::Sprite* spawnBoss(eng::Vec2 position);
    void spawnBossInstance();
    void setPositionOutsideBox(eng::Node* node);
    void invisibleAndReposition(eng::Node* node);
    void spawnArrow(eng::Node* monster);
    void moveTowardsPlayer2(eng::Node* monster, float speed);
    void enemiesAttack();
    void spawnMonster_projectile(MonsterShotId shot, eng::Node* shooter, eng::Vec2 position);
    void start_moving(MonsterShotId shotKind, eng::Sprite* shot, eng::Node* shooter);
    void dieAndFade(eng::Node* shot);
    // Returns how many shots of the kind reached the pod.
    int playerCollisionOnProjectile(MonsterShotId shot);
    void fallingShell();

    // --- effects shared by the passes ---
    // A particle burst from `effectFile` at the node, scaled by `size` x the screen scale.
    void emit(const std::string& effectFile, eng::Node* node, float size);
    // An explosion: the sound, the burst at the node, the node hidden.
    void soundAndEffects(const std::string& sound, eng::Node* node, const std::string& effectFile,
                         float size);

    // --- weapons ---
    // Re-places the two ammunition icons beside their labels.
    void placeAmmoIcons();
    void setVisibleWeaponSwitchHUD(bool visible);

    // --- area damage ---
    // The special blast (bomb item, revive) at the node.
    void special_explode(eng::Node* node);

    // --- items and the battle shop ---
    void initialize_items();
    void initialize_shop();
    // The shop's buttons (kind 1 ammunition refill, 2 bomb) before the battle starts.
    void buyItem(int kind);
    // The item buttons during the battle.
    void useItem(int kind);
    void not_enough2();
    // The bomb breaking up where it lands.
    void bombSplitAnimation(eng::Node* node);

    // --- rewarded video ---
    void initialize_offerWall();
    // Opens (true) or closes (false) the video offer panel; closing it over the game-over result
    // resumes the battle layer and makes the result count its crystals again.
    void show_offerWall(bool show);
    // YES: asks the service for a video.
    void POKKT_offerWall();
    void handleStartCaching(eng::Node* sender);
    void handleDownloadCompleted(const std::string& payload);
    void handleDownloadFailed(const std::string& payload);
    void handleVideoDisplayed(const std::string& payload);
    void handleVideoCompleted(const std::string& payload);
    void handleVideoClosed(const std::string& payload);
    void handleVideoSkipped(const std::string& payload);
    void handleVideoGratified(const std::string& payload);
    // Adds a reward paid after the result screen banked the run to the stored crystals.
    void bankReward(int reward);
    // "hidden", "offer" or "result".
    std::string offerPanelState() const;

    // --- end of a run ---
    // A monster or a monster shot reached the pod: the pod dies unless it is invulnerable.
    void gameover();
    // The continue offer, 1.5 s after the death; with no retries left, the game-over result.
    void continueCrystals();
    // The game-over result.
    void show_endMenu();
    // The carrier boss died (already hidden, its actions stopped): the zone is complete.
    void zoneCompleteInstance(eng::Node* boss);

    // --- small operations used by other passes and in action sequences ---
    void setVulnerable(bool vulnerable);
    void setInvisible(eng::Node* node);
    void isPortalReady(bool ready);
    void removeNodeFromThisLayer(eng::Node* layer, eng::Node* node);
    void stopAllActionsOfNode(eng::Node* node);
    static void removeSpriteFromVec(const eng::Sprite* sprite,
                                    std::vector<std::shared_ptr<eng::Sprite>>& list);
    void removePhysicsBodyFromWorld(eng::Node* node);
    void setPhysicsBodyEnable(eng::PhysicsBody* body, bool enable);
    // Puts the node at a random spot of the arena that does not overlap the pod.
    void setPositionOfNode(eng::Node* node);

    // --- state, grouped by concern ---
    BattleProgress progress;
    CrystalRain crystalRain;
    BattleClockState clock;
    BattleInput input;
    TutorialState tutorial;
    SpecialLaserState special;
    WeaponState weapons;
    ShotLists shots;
    ZoneParams zone;
    BackgroundStars stars;
    BattleLayers layers;
    Arena arena;
    PodLimits podLimits;
    PodNodes pod;
    HudNodes hud;
    HintPictures hints;
    SpecialGauge specialGauge;
    BossGauge bossGauge;
    BattleItems items;
    VideoOffer video;

    // Monster kinds, filled by the spawners.
    MonsterKind smallMonsters;
    MonsterKind mediumMonsters;
    MonsterKind bigMonsters;
    MonsterKind rangedMonsters;
    MonsterKind crystalMiners;
    MonsterKind carrierBosses;
    MonsterKind smallBosses;
    // Their spawn schedule, the monster shots and counters, and the passes over the kinds.
    BattleMonsters battleMonsters;

private:
    // --- set-up, in its order ---
    void startAudio();
    void readProgress();
    void buildLayersAndArena();
    void buildHudLabels();
    void registerListeners();
    void loadAtlases();
    void buildPodAndMarkers();
    void fillAmmunition();
    void showAmmunition();
    void mountPod();
    void buildOpeningHud();
    void buildSpecialGauge();
    void buildBossGauge();
    void buildPortal();
    void placeHudLabels();
    void applyTutorialDone();
    void buildSpecialBlastArea();
    void followPodWithCamera();
    void setUpMonsters();

    // --- frame loop passes, in their order ---
    void endSpecialLaserWhenDue();
    void countAimingPractice();
    void countDownSpecialLaser();
    void clampPodToArena();
    void keepFollowersOnPod();
    void collectBonusCrystals();
    void warnOfLowAmmunition();
    void advanceWaves();
    void watchBossFight();
    void recordBestWave();
    void sprinkleBackgroundStar();

    // --- waves ---
    void startNextWave();
    void showWaveBanner();
    void showObjective(const std::string& text, bool blink);

    // --- controls ---
    void aimSpecialBeam(const eng::Touch& touch);
    void moveTapMarker(eng::Vec2 location);
    void turnToFace(eng::Node* node, eng::Vec2 from, eng::Vec2 to);
    eng::Vec2 podOnScreen() const;
    void runIdleAs(int tag);

    // --- items ---
    void placeShopCrystalIcon();
    void openItemsForBattle();
    void refillAmmunition();
    void stopLowAmmoWarning();
    void dropBomb();
    void bombArrived(eng::Node* bomb);

    // --- rewarded video ---
    void registerVideoHandlers();
    void showOfferResult(const std::string& text);

    // --- special mode ---
    void switchSpecialLaserOn();
    void coverUnchargedGauge();

    // --- services ---
    int storedInt(std::string_view key) const;
    bool storedBool(std::string_view key) const;
    void storeInt(std::string_view key, int value);
    void storeBool(std::string_view key, bool value);
    void commitStore();
    void playEffect(const std::string& name);
    void setTimeScale(float scale);

    eng::KeyValueStore* store_ = nullptr;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};
