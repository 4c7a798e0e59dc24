// The frame loop: one pass of each concern per frame, in a fixed order.
#include "engine/core/actions/actions.h"
#include "engine/core/actions/animation.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "engine/physics/physics_body.h"
#include "game/battle/battle_geometry.h"
#include "game/battle/battle_style.h"
#include "game/battle/drops/battle_drops.h"
#include "game/battle/end/end_of_run_state.h"
#include "game/battle/end/run_results.h"
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/portal/portal_state.h"
#include "game/battle/special/special_laser_state.h"
#include "game/battle/video/video_offer.h"
#include "game/battle/weapons/battle_guns.h"
#include "game/battle/weapons/weapon_state.h"
#include "game/common/game_clock.h"
#include "game/common/game_random.h"
#include "game/common/saturating_add.h"
#include "game/progress/progress_keys.h"

// The steps share state, so their order matters. The clock is refreshed before any step compares a
// due time with it, and the pod is clamped before its followers are placed, or they would trail a
// pod outside the arena for a frame.
void HelloWorld::update(float /*dt*/) {
    // Running again means the bonus stage has popped back: what it froze is free.
    portalState.coveredFreeze.reset();
    clock.nowMs = gameClockMs();
    endSpecialLaserWhenDue();
    countAimingPractice();
    if (special.blastActive) specialAoeUpdate();
    countDownSpecialLaser();
    hits->runRocketBlasts();
    hits->runCannonBlasts();
    guns->releasePrismChainBeams();
    clampPodToArena();
    keepFollowersOnPod();
    collectBonusCrystals();
    warnOfLowAmmunition();
    advanceWaves();
    battleDrops->runCrystalRain(clock.nowMs);
    if (clock.battleRunning) spawnCrates();
    // While the special laser fires, enemies, the portal and pick-ups stand still for the frame,
    // though crates still spawn. The other branch is therefore also taken in mid-battle, and its
    // own flags decide whether there is a result to count.
    if (clock.battleRunning && !special.firing) {
        checkEnemiesWithinRadius();
        enemiesAttack();
        playerAndPortalCollision();
        spawnPortal();
        battleDrops->pickUpDrops();
    } else {
        if (video.recount) results->restartResultCount();
        if (endOfRun.counting) results->countUpResult();
    }
    playerCollisionOnProjectile(MonsterShotId::SmallBoss);
    playerCollisionOnProjectile(MonsterShotId::Ranged);
    hits->runShotHits();
    recordBestWave();
    sprinkleBackgroundStar();
}

void HelloWorld::clampPodToArena() {
    const auto clamped = battle_geometry::arenaClamp(pod.pod->getPosition(), podLimits);
    if (!clamped) return;
    pod.pod->setPosition(*clamped);
    // Without this the pod would keep its speed into the wall and be pushed back every frame. A
    // pod inside the limits has already returned above with its velocity untouched.
    if (eng::PhysicsBody* body = pod.pod->getPhysicsBody()) body->setVelocity({0, 0});
}

void HelloWorld::keepFollowersOnPod() {
    const eng::Vec2 at = pod.pod->getPosition();
    pod.attackRadius->setPosition(at);
    pod.turret->setPosition(at);
    const eng::Vec2 screen = podOnScreen();
    // The sign is placed by the pod's screen position, unlike the radius and turret, which share
    // the pod's own coordinates. It hangs one pod height lower: a pod at screen y 300 with a box
    // 60 high puts it at 240.
    hud.lowAmmoSign->setPosition(screen.x, screen.y - pod.pod->getBoundingBox().size.height);
}

void HelloWorld::collectBonusCrystals() {
    // The bonus stage leaves its winnings in the store before it hands back the battle.
    const int bonus = storedInt(keys::kBonusCrystal);
    if (bonus <= 0) return;
    progress.runScore = saturatingAdd(progress.runScore, bonus);
    // Cleared and committed in the same pass as the payment, otherwise the next frame would add
    // the same winnings again.
    storeInt(keys::kBonusCrystal, 0);
    commitStore();
}

void HelloWorld::warnOfLowAmmunition() {
    const int left = saturatingAdd(weapons.slot1Ammo, weapons.slot2Ammo);
    // The limit is a fifth of totalAmmo, rounded down: with 52 it is 10, so 9 rounds left in both
    // slots together warn and 10 do not.
    if (!(left < static_cast<int>(weapons.totalAmmo * 0.2)) || weapons.lowAmmoWarned) return;
    // Zeroing the reference keeps the warning from firing again before a refill resets it.
    weapons.totalAmmo = 0;
    weapons.lowAmmoWarned = true;
    // Jumps to red at once, then fades to the given colour over half a second, so that colour has
    // to be the node's normal one. The loop has no end of its own and runs until something stops
    // it.
    auto flash = [](eng::Color3B back) {
        return eng::RepeatForever::create(eng::Sequence::create(
            {eng::TintTo::create(0, eng::colors::red), eng::TintTo::create(0.5f, back)}));
    };
    hud.mainAmmoLabel->runAction(flash(battle_style::kTextColour));
    hud.mainWeaponIcon->runAction(flash(eng::colors::white));
    hud.lowAmmoSign->setVisible(true);
    hud.lowAmmoSign->runAction(eng::RepeatForever::create(eng::Blink::create(4.0f, 2)));
}

void HelloWorld::recordBestWave() {
    // Runs every frame, but the store is written and committed only when the wave beats the stored
    // best.
    if (storedInt(keys::kBestWave) >= progress.waveNumber) return;
    storeInt(keys::kBestWave, progress.waveNumber);
    commitStore();
}

void HelloWorld::sprinkleBackgroundStar() {
    // The count only goes up here, so the limit covers all stars made so far and not just those on
    // show.
    if (stars.starCount >= BackgroundStars::kMaxStars || !(clock.nowMs > stars.nextStarTimeMs)) return;
    // The draws keep this order: kind, size, next time, then x and y.
    const int kind = static_cast<int>(game_random::next31() % 3) + 1;
    const float size = game_random::uniform(0.1f, 0.3f);
    // With the clock at 10000 and a draw of 2.5, the next star is due once the clock has passed
    // 12500.
    stars.nextStarTimeMs = clock.nowMs + game_random::uniform(1.0f, 3.0f) * 1000.0;

    const std::string prefix = "bg_star_" + std::to_string(kind);
    auto star = eng::Sprite::createWithSpriteFrameName(prefix + "_1.png");
    star->setScale(scaleX_ * size);
    layers.game->addChild(star);
    star->runAction(
        eng::RepeatForever::create(eng::Animate::create(eng::Animation::fromPrefix(prefix, 2, 0.15f))));

    // Measured after scaling, so the margin fits the drawn size. A star 20 wide in an arena 1000
    // wide gets an x from 40 to 960, which keeps it clear of the edges.
    const eng::Size box = star->getBoundingBox().size;
    const eng::Size arenaSize = arena.background->getBoundingBox().size;
    const float x = game_random::uniform(2 * box.width, arenaSize.width - 2 * box.width);
    const float y = game_random::uniform(2 * box.height, arenaSize.height - 2 * box.height);
    star->setPosition(x, y);
    ++stars.starCount;
}
