// The battle's owners are made with it; the names the snapshot and the passes use refer to what they
// hold. Then the battle's fields as a snapshot shows them and scripts set them.
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_waves.h"
#include "game/battle/blasts/special_blast.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/effects/battle_effects.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/end/run_results.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_contacts.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hud/battle_hints.h"
#include "game/battle/hud/tutorial_state.h"
#include "game/battle/items/battle_items.h"
#include "game/battle/items/item_state.h"
#include "game/battle/portal/battle_portal.h"
#include "game/battle/portal/portal_state.h"
#include "game/battle/portal/zone_completion.h"
#include "game/battle/special/special_laser.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/video/battle_video.h"
#include "game/battle/video/video_offer.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

// Builds the battle's parts, ties the short names to state inside them, and lists that state for
// snapshots and scripts. A member initialised through an owner, such as crystalRain from
// battleDrops->rain, needs that owner constructed first, and C++ follows the order of declaration
// in the class, not the order of this list. Once the parts exist, the constructor picks up the
// current director's store. visitState then walks progress, clock, weapons and the rest under
// fixed names, and lets the monsters, guns and drops add their own entries.
HelloWorld::HelloWorld()
    : battleDrops(std::make_unique<BattleDrops>()),
      crystalRain(battleDrops->rain),
      drops(battleDrops->drops),
      battleHints(std::make_unique<BattleHints>()),
      tutorial(battleHints->tutorial),
      specialLaser(std::make_unique<SpecialLaser>()),
      special(specialLaser->state),
      guns(std::make_unique<BattleGuns>()),
      weapons(guns->weapons),
      shots(guns->shots),
      hints(battleHints->pictures),
      results(std::make_unique<RunResults>()),
      endOfRun(results->state),
      result(results->nodes),
      continues(std::make_unique<RunContinues>()),
      continueOffer(continues->offer),
      nextButton(continues->next),
      battlePortal(std::make_unique<BattlePortal>()),
      portalState(battlePortal->state),
      zoneCompletion(std::make_unique<ZoneCompletion>()),
      battleWaves(std::make_unique<BattleWaves>()),
      loadout(std::make_unique<WeaponLoadout>()),
      weaponPanel(loadout->panel),
      battleItems(std::make_unique<BattleItems>()),
      items(battleItems->state),
      battleVideo(std::make_unique<BattleVideo>()),
      video(battleVideo->state),
      hits(std::make_unique<BattleHits>()),
      contacts(std::make_unique<BattleContacts>()),
      effects(std::make_unique<BattleEffects>()),
      specialBlast(std::make_unique<SpecialBlast>()) {
    // With no current director the battle is still built; store_ and stored_ then keep whatever
    // their own initialisers gave them.
    if (eng::Director* d = eng::Director::current()) {
        store_ = &d->store();
        stored_ = StoredValues(store_);
    }
}

// unique_ptr can destroy only a complete type, so the destructor is defaulted here, where the
// header of each owner is included.
HelloWorld::~HelloWorld() = default;

// The strings are the names that snapshots and scripts go by: a member can be renamed freely, its
// string cannot. `field` is handed the member itself, with a third argument of false where it is
// only shown; `value` also takes computed results.
void HelloWorld::visitState(eng::StateVisitor& v) {
    v.field("zoneNumber", progress.zoneNumber);
    v.field("zoneFace", progress.zoneFace);
    v.field("podVersion", progress.podVersion);
    // Writing the wave leaves waveTarget alone, and startNextWave only adds to that. Set from wave
    // 3 to 9, the target stays 13 and the next wave gets 13 + 18 = 31 kills instead of 97. A
    // multiple of ten makes the next advanceWaves ask for the boss, unless a boss fight is on or
    // the zone is complete.
    v.field("waveNumber", progress.waveNumber);
    v.field("waveTarget", progress.waveTarget);
    v.field("monstersRemaining", progress.monstersRemaining);
    v.field("waveKillCount", progress.waveKillCount);
    v.field("runScore", progress.runScore);
    // engineStart returns at once when this is set, so writing true before the first tap skips its
    // target, labels and scheduleUpdate.
    v.field("engineStarted", clock.engineStarted);
    v.field("battleRunning", clock.battleRunning);
    v.field("gameOver", clock.gameOver);
    v.value("deathCause", clock.deathCause);
    v.value("paused", pauseState.isOpen());
    v.field("vulnerable", clock.vulnerable);
    v.field("bossFightActive", progress.bossFightActive);
    v.field("zoneComplete", progress.zoneComplete);
    v.field("weaponInUse", weapons.weaponInUse);
    v.field("slot1Ammo", weapons.slot1Ammo);
    v.field("slot2Ammo", weapons.slot2Ammo);
    v.field("totalAmmo", weapons.totalAmmo);
    v.field("specialCharge", special.charge);
    v.field("specialOn", special.on);
    v.field("specialFiring", special.firing);
    // A written speed lasts until the next tap: moveTapMarker adds a step to it if the two markers
    // overlap, and otherwise puts it back to the base speed. Drags use it unchanged.
    v.field("podSpeed", input.podSpeed);

    // Read from the game clock every frame: a written value would not last.
    v.field("battleClock", clock.nowMs, false);
    v.field("portalReady", clock.portalReady);
    v.field("movementMode", input.movementMode);
    v.field("tapMarkerToggle", input.tapMarkerToggle);
    // Steering needs a clock strictly past this time: with 5000, a touch at 5000 is ignored and
    // one at 5001 steers. Aiming the beam does not wait for it.
    v.field("touchLockTime", input.touchLockTime);
    v.field("hintPause", tutorial.hintPause);
    v.field("tutorialDone", tutorial.tutorialDone);
    v.field("specialTutorialDone", tutorial.specialTutorialDone);
    v.field("equip1", weapons.equip1);
    v.field("equip2", weapons.equip2);
    v.field("slot1Capacity", weapons.slot1.capacity);
    v.field("slot2Capacity", weapons.slot2.capacity);
    v.field("lowAmmoWarned", weapons.lowAmmoWarned);
    v.field("specialBlastActive", special.blastActive);
    // Shared by the laser and the special blast. A blast at clock 10000 writes 12000 here,
    // replacing whatever end was set before.
    v.field("specialEndTime", special.endTimeMs);
    v.field("specialCountdown", special.countdown);
    v.field("specialAimed", special.aimed);
    v.field("aimingSeconds", special.aimingSeconds);
    // The gauge's copy, not the carrier's health: watchBossFight overwrites it from a visible
    // carrier with more than 1 hit point, so writing it does not hurt the boss.
    v.field("bossHitPoints", bossGauge.hitPoints);
    v.field("bossMaxHitPoints", bossGauge.maxHitPoints);
    v.field("retriesLeft", endOfRun.retriesLeft);
    v.field("continuesOffered", endOfRun.continuesOffered);
    v.field("continueCost", endOfRun.continueCost);
    // Taken from the run score when the offer opens, only shown.
    v.field("crystalsAvailable", endOfRun.crystalsAvailable, false);
    v.field("resultTarget", endOfRun.resultTarget);
    v.field("scoreShown", endOfRun.scoreShown);
    v.field("crystalsShown", endOfRun.crystalsShown);
    v.field("countStep", endOfRun.countStep);
    v.field("counting", endOfRun.counting);
    v.field("resultShown", endOfRun.resultShown);
    v.field("portalShown", portalState.shown);
    v.field("crystalRainActive", crystalRain.active);
    v.field("crystalRainCount", crystalRain.count);
    v.field("nextStarTime", stars.nextStarTimeMs);
    v.field("starCount", stars.starCount);
    v.field("itemsActive", items.active);
    v.field("ammoItemCount", items.ammo.count);
    v.field("bombCount", items.bomb.count);
    v.field("videoReady", video.ready);
    v.field("recount", video.recount);
    v.field("videoAwaitingOutcome", video.awaitingOutcome);
    v.field("rewardsBanked", video.rewardsBanked);
    v.value("offerPanel", offerPanelState());

    v.beginGroup("zoneParams");
    v.value("smallSpeed", zone.smallSpeed);
    v.value("mediumSpeed", zone.mediumSpeed);
    v.value("mediumHitPoints", zone.mediumHitPoints);
    v.value("bigSpeed", zone.bigSpeed);
    v.value("bigHitPoints", zone.bigHitPoints);
    v.value("rangedSpeed", zone.rangedSpeed);
    v.value("rangedHitPoints", zone.rangedHitPoints);
    v.value("crystalMinerHitPoints", zone.crystalMinerHitPoints);
    v.value("smallSpawnInterval", static_cast<double>(zone.smallSpawnInterval));
    v.value("mediumSpawnInterval", static_cast<double>(zone.mediumSpawnInterval));
    v.value("bigSpawnInterval", static_cast<double>(zone.bigSpawnInterval));
    v.value("rangedSpawnInterval", static_cast<double>(zone.rangedSpawnInterval));
    v.value("smallKillScore", zone.smallKillScore);
    v.value("killScore", zone.killScore);
    v.endGroup();

    // These come after endGroup so that their entries do not land inside zoneParams.
    battleMonsters.visitState(v);
    guns->visitState(v);
    battleDrops->visitState(v);
}
