// The battle's special gauge and special laser operations. They live in `specialLaser`; these are
// the names the hits, set-up, the frame loop and the tests use.
#include "game/battle/hello_world.h"
#include "game/battle/hits/battle_hits.h"
#include "game/battle/weapons/special_laser.h"
#include "game/progress/progress_keys.h"

// Hands over pointers to the battle's own structs, so later changes to them are seen without
// another set-up. The hooks capture this battle and look up their members when called: hits, for
// one, has to exist by the time the beam strikes, not yet here.
void HelloWorld::setUpSpecialLaser() {
    SpecialLaserStage stage;
    stage.tutorial = &tutorial;
    stage.pod = &pod;
    stage.arena = &arena;
    stage.hud = &hud;
    stage.gauge = &specialGauge;
    SpecialLaserHooks hooks;
    hooks.timeScale = [this](float scale) { setTimeScale(scale); };
    hooks.idlePod = [this] { runIdleAs(PodNodes::kControlsTag); };
    hooks.sound = [this](const std::string& name) { playEffect(name); };
    hooks.beamHits = [this] { hits->runSpecialLaserHits(); };
    // The flag is stored first and then committed, so the commit includes it.
    hooks.keepPractised = [this] {
        storeBool(keys::kTutorialSpecialLaser, true);
        commitStore();
    };
    specialLaser->setUp(stage, std::move(hooks));
}

// Dereferences layers.game, so the game layer must exist before this call.
void HelloWorld::initialize_specialLaser() {
    specialLaser->initialize_specialLaser(*layers.game, progress.podVersion, scaleX_);
}

// This and the operations below pass the battle clock's time in milliseconds, so their timings
// share one clock.
void HelloWorld::gauge_update() { specialLaser->gauge_update(clock.nowMs); }

void HelloWorld::endSpecialLaserWhenDue() { specialLaser->endSpecialLaserWhenDue(clock.nowMs); }

void HelloWorld::countAimingPractice() { specialLaser->countAimingPractice(clock.nowMs); }

void HelloWorld::countDownSpecialLaser() { specialLaser->countDownSpecialLaser(clock.nowMs); }
