// The battle's owners are made with it; the names the snapshot and the passes use refer to what
// they hold.
#include "engine/core/director.h"
#include "game/battle/battle_waves.h"
#include "game/battle/blasts/special_blast.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/effects/battle_effects.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/end/run_results.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_contacts.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/hud/battle_hints.h"
#include "game/battle/items/battle_items.h"
#include "game/battle/portal/battle_portal.h"
#include "game/battle/portal/zone_completion.h"
#include "game/battle/video/battle_video.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/special_laser.h"
#include "game/battle/weapons/weapon_loadout.h"

// Each owner is made first and the names after it are bound to parts inside it: crystalRain and
// drops need battleDrops to exist. Members are initialised in the order the class declares them,
// whatever the order written here, so in the class each owner has to be declared before the names
// that refer to it.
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
    // Without a current Director store_ is left as it was; readProgress and buildPodAndMarkers
    // test it and fall back to starting values when it is null.
    if (eng::Director* d = eng::Director::current()) store_ = &d->store();
}

// Defined here because destroying a std::unique_ptr needs the complete type of what it holds,
// which the includes above provide.
HelloWorld::~HelloWorld() = default;
