#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/core/state_visitor.h"
#include "game/battle/arena.h"
#include "game/battle/background_stars.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_input.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/controls/key_steering.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/monsters/battle_monsters.h"
#include "game/battle/monsters/monster_kind.h"
#include "game/battle/pause/pause_overlay.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/zone_params.h"
#include "game/common/stored_values.h"

class BattleDrops;
class BattleItems;
class SpecialBlast;
class BattleEffects;
class BattleContacts;
class SpecialLaser;
struct SpecialLaserState;
class BattleVideo;
struct VideoOffer;
class BattlePortal;
class ZoneCompletion;
struct PortalState;
struct ItemState;
class RunContinues;
class RunResults;
struct ContinueOfferNodes;
struct EndOfRunState;
struct NextButtonNodes;
struct ResultNodes;
class BattleGuns;
class BattleHits;
class WeaponLoadout;
struct DropState;
struct HitTarget;
struct ShotLists;
struct WeaponState;
struct WeaponSwitchPanel;
class BattleHints;
class BattleWaves;
struct TutorialState;

namespace eng {
class KeyValueStore;
class Label;
class PhysicsBody;
struct PhysicsContact;
class Sprite;
struct Touch;
}  // namespace eng

// The battle: conducts a running battle. It keeps set-up, the frame loop's order, the touch and key
// handlers and the snapshot. Monsters, hits and kills, contacts, targeting and firing, the weapons'
// loadout, the special laser, the special blast, effects, drops, items, the video offer, the portal,
// zone completion and the end of a run are owners with their own state, given what they read
// through a stage and what they cause through hooks; the battle's operation names forward to them.
// The rest of the state is plain groups below, shared by set-up, the frame loop, the controls,
// the waves and the hints.
class HelloWorld : public eng::Layer, public eng::StateSource {
public:
    // A scene with a physics world holding one battle.
    static eng::ScenePtr createScene();
    static std::shared_ptr<HelloWorld> create();

    HelloWorld();
    ~HelloWorld() override;
    const char* typeName() const override { return "HelloWorld"; }
    bool init() override;
    // The frame loop, started by engineStart; the delta is ignored, timers run on the battle clock.
    void update(float dt) override;
    void visitState(eng::StateVisitor& v) override;

    // --- controls ---
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // Keys, gamepad buttons and sticks (controls/battle_controls.cpp): they steer as taps and drags do.
    bool onKeyDown(eng::Key key);
    bool onKeyUp(eng::Key key);
    bool onStick(eng::Stick stick, eng::Vec2 at);
    // The pause overlay over a frozen battle; quitting goes to the zone map.
    void openPause();
    void closePause();
    void quitToMap();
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
    // Screen rectangles of the HUD that warning arrows keep clear of.
    std::vector<eng::Rect> hudBoxes() const;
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
    // The weapon table at the stored ranks.
    void initialize_weaponAttributes();
    // Writes the base ammunition of the weapon's current variant into `out` (0 for no weapon).
    void getWeaponAttributes(int& out, int weaponId);
    // Makes the weapon's current variant the one that fires: turret frame, damage, rocket blast.
    void set_weapon(int weaponId);
    void setWeaponIconFrame(eng::Sprite* sprite, int weaponId);
    void setWeaponLabelName(eng::Label* label, int weaponId);
    // Shows the named frame on the turret (the end of a muzzle animation).
    void returnDefaultFrame(const std::string& name);
    // Targeting and firing (the passes live in guns). The targeting pass: the first live monster
    // in range of each kind, in a fixed kind order.
    void checkEnemiesWithinRadius();
    // The shot gate for one candidate; true when a shot left.
    bool launch_projectile(eng::Node* target);
    void mg_fire(eng::Node* target, bool flag, float speed);
    void laser_fire(eng::Node* target);
    void set_normalLaser_properties(eng::Sprite* beam, eng::Node* target);
    void rocket_fire(eng::Node* target, bool flag);
    // A chain beam from a PRISM blast marker to a monster.
    void laser_fire2(eng::Node* source, eng::Node* target);
    void releaseCannonDiameter(eng::Node* node, float scale, float life);
    void releaseLaserDiameter(eng::Node* node);
    void releaseRocketDiameter(eng::Node* node, float scale, float life);
    void animateWeapon(const std::string& prefix, float delay, const std::string& restFrame);
    void animateProjectile(eng::Node* node, const std::string& prefix);
    // One PRISM blast marker against one kind: a chain beam to the first unmarked monster it meets.
    void laserAoe(MonsterKind& kind, eng::Sprite* marker);
    // Takes one unit from the weapon in use and refreshes the display.
    void ammoUpdate();
    void switchWeaponInGame();
    void initialize_weaponSwitchHUD();
    void initialize_specialLaser();

    // --- hits: contacts, shots against monsters, kills (game/battle/hits/; the passes live in hits) ---
    // The contact listener lives while the battle is in its scene.
    void onEnter() override;
    void onExit() override;
    // Two bodies began to touch; always true, so the world resolves the touch.
    bool onContactBegin(eng::PhysicsContact& contact);
    // The monster side of a contact: A is a small, medium, big or ranged monster.
    void onCollision(int typeA, int typeB, eng::Node& a, eng::Node& b, float baseSpeed);
    // Hit finders: one shot against one kind; at most one monster of the kind is hit a call.
    void mgCollision(eng::Sprite& shot, const HitTarget& target);
    void laserCollision(eng::Sprite& beam, const HitTarget& target);
    void rocketCollision(eng::Sprite& rocket, const HitTarget& target);
    void specialLaserCollision(eng::Sprite& laser, const HitTarget& target);
    // Hit handlers: one hit on the monster with the tag.
    void mgCollides(int tag, eng::Sprite& monster, eng::Sprite& shot, const HitTarget& target);
    void laserCollides(int tag, eng::Sprite& monster, eng::Sprite& beam, const HitTarget& target);
    void rocketCollides(int tag, eng::Sprite& monster, eng::Sprite& rocket, const HitTarget& target);
    void specialLaserCollides(int tag, eng::Sprite& monster, eng::Sprite& laser, const HitTarget& target);
    // Every player shot against the carrier boss.
    void checkIfBossCollidesPlayerProjectile();
    // The common steps of a kill by a shot; `chanceDrops` is false for rockets.
    void killProcedure(int tag, eng::Sprite& monster, const HitTarget& target, bool chanceDrops);
    // Takes a monster out of play on the next action step; its per-tag entries stay.
    void removalSequence(MonsterKind& kind, eng::Node* monster);
    void startCrystalRain(eng::Node* at);

    // --- area damage (game/battle/blasts/; the passes live in hits) ---
    void AoeAfterEffect(eng::Sprite& marker, const HitTarget& target);
    void cannonAOE(eng::Sprite& marker, const HitTarget& target);
    // The special blast (bomb item, revive) at the node.
    void special_explode(eng::Node* node);
    void specialAfterEffect(MonsterKindId kind, int killScore);
    void specialAoeUpdate();
    // One gib thrown from the node.
    void free_object(const std::string& prefix, eng::Node* node, float size);
    void bombSplitAnimation(eng::Node* node);
    void bombSplitPart(const std::string& frameName, eng::Node* node);

    // --- drops and crates (game/battle/drops/) ---
    void dropCrystal2(eng::Vec2 position, float spread);
    void dropCrystal(eng::Vec2 position, float spread);
    void dropShipPart(eng::Vec2 position, float spread);
    void spawnCrates();
    eng::Sprite* spawnCrate(std::vector<std::shared_ptr<eng::Sprite>>& list, const std::string& frameName,
                            const std::string& animationPrefix, int collisionMask);
    void reposition_Supply(eng::Node* crate);
    void mgCrateCollision(eng::PhysicsBody* crateBody);

    // --- items and the battle shop ---
    void initialize_items();
    void initialize_shop();
    // The shop's buttons (kind 1 ammunition refill, 2 bomb) before the battle starts.
    void buyItem(int kind);
    // The item buttons during the battle.
    void useItem(int kind);
    void not_enough2();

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
    void gameover(const std::string& cause = {});
    // The carrier boss died (already hidden, its actions stopped): the zone is complete.
    void zoneCompleteInstance(eng::Node* boss);
    void initialize_continue();
    // 1.5 s after the death: the continue offer, or the result when no retries are left.
    void continueCrystals();
    // YES: pays the continue out of the run score and brings the pod back.
    void revive();
    // The game-over result; banks the run.
    void show_endMenu();
    // The zone-complete result; banks the run.
    void show_endMenu2();
    void createNextMenu();
    void playerUpgrades();
    void goToUpgradeScene();
    void goToMap();

    // --- the portal ---
    // Opens the portal once per battle, at the first wave that is a multiple of 3 but not of 10.
    void spawnPortal();
    // The pod flew into the open portal: the bonus stage covers the battle.
    void playerAndPortalCollision();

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
    // The drops own what kills and the rain leave and the crates; the battle names them as the
    // snapshot does.
    std::unique_ptr<BattleDrops> battleDrops;
    CrystalRain& crystalRain;
    DropState& drops;
    BattleClockState clock;
    BattleInput input;
    KeySteering keySteering;
    BattlePause pauseState;
    // The hints own what the player has been taught and the tutorial pictures; the battle names
    // them as the snapshot does.
    std::unique_ptr<BattleHints> battleHints;
    TutorialState& tutorial;
    // The special laser owns the gauge's charge and the beam; the battle names them as before.
    std::unique_ptr<SpecialLaser> specialLaser;
    SpecialLaserState& special;
    // The guns own the weapon state and the shot lists; the battle names them as the snapshot
    // does, for the passes that read them.
    std::unique_ptr<BattleGuns> guns;
    WeaponState& weapons;
    ShotLists& shots;
    ZoneParams zone;
    BackgroundStars stars;
    BattleLayers layers;
    Arena arena;
    PodLimits podLimits;
    PodNodes pod;
    HudNodes hud;
    HintPictures& hints;
    SpecialGauge specialGauge;
    BossGauge bossGauge;
    // The end of a run: the results own its counters and the result's labels, the continues the
    // offer and the next button; the battle names them as before.
    std::unique_ptr<RunResults> results;
    EndOfRunState& endOfRun;
    ResultNodes& result;
    std::unique_ptr<RunContinues> continues;
    ContinueOfferNodes& continueOffer;
    NextButtonNodes& nextButton;
    // The portal owns whether it opened and the freeze under the bonus stage.
    std::unique_ptr<BattlePortal> battlePortal;
    PortalState& portalState;
    std::unique_ptr<ZoneCompletion> zoneCompletion;
    // The waves: targets, banners, objectives and the boss fight watch.
    std::unique_ptr<BattleWaves> battleWaves;
    // The loadout owns the switch panel; the battle names it as before.
    std::unique_ptr<WeaponLoadout> loadout;
    WeaponSwitchPanel& weaponPanel;
    // The items own their counts, buttons and the shop; the battle names them as the snapshot does.
    std::unique_ptr<BattleItems> battleItems;
    ItemState& items;
    // The video owner holds the offer panel and what a reward paid; the battle names it as before.
    std::unique_ptr<BattleVideo> battleVideo;
    VideoOffer& video;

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
    // Hits, blasts and kills on the monsters, with the kill table.
    std::unique_ptr<BattleHits> hits;
    // The rules of bodies that touch.
    std::unique_ptr<BattleContacts> contacts;
    // Bursts, explosions and debris.
    std::unique_ptr<BattleEffects> effects;
    // The special blast going off, and the bomb that sets it off.
    std::unique_ptr<SpecialBlast> specialBlast;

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
    void placeSpecialCountdown();
    void placeHudLabels();
    void applyTutorialDone();
    void buildSpecialBlastArea();
    void followPodWithCamera();
    void setUpMonsters();
    void setUpHits();
    void setUpGuns();
    void setUpLoadout();
    void setUpItems();
    void setUpPortal();
    void setUpVideo();
    void setUpSpecialLaser();
    void setUpContacts();
    void setUpSpecialBlast();
    void setUpEffects();
    void setUpDrops();
    void setUpRunEnd();
    void setUpHints();
    void setUpWaves();

    void showHitOnPod(eng::Node* shot);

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
    void registerKeyListener();
    eng::Vec2 keyDirection() const;
    void steerByKeys();
    // The pod is dead or a result is up: the keys are the end-of-run menus'.
    bool endOfRunShowing() const;

    // --- items ---
    void openItemsForBattle();

    // --- rewarded video ---
    void registerVideoHandlers();

    // --- services ---
    int storedInt(std::string_view key) const;
    bool storedBool(std::string_view key) const;
    void storeInt(std::string_view key, int value);
    void storeBool(std::string_view key, bool value);
    void commitStore();
    void playEffect(const std::string& name);
    void setTimeScale(float scale);

    eng::KeyValueStore* store_ = nullptr;
    // The store's values as the owners read and write them, handed to each at set-up.
    StoredValues stored_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};
