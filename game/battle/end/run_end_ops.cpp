// The battle's end-of-run operations. They live in `results` and `continues`; these are the names
// the hit passes, the menus, the tests and delayed call-backs use. The ways out of a finished
// battle follow: the hangar to play again, or the zone map.
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/end/run_results.h"
#include "game/battle/hello_world.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_keys.h"

void HelloWorld::setUpRunEnd() {
    const auto sound = [this](const std::string& name) { playEffect(name); };
    ResultStage resultStage;
    resultStage.clock = &clock;
    resultStage.progress = &progress;
    resultStage.video = &video;
    resultStage.store = store_;
    resultStage.layers = &layers;
    resultStage.screen = {arena.windowSize, {scaleX_, scaleY_}};
    ResultHooks resultHooks;
    resultHooks.sound = sound;
    resultHooks.showVideoOffer = [this](bool show) { show_offerWall(show); };
    resultHooks.hideContinueOffer = [this] { continues->setContinueOfferVisible(false); };
    resultHooks.hideNextButton = [this] { continues->setNextButtonVisible(false); };
    resultHooks.resumeBattle = [this] { resume(); };
    resultHooks.playAgain = [this] { playerUpgrades(); };
    resultHooks.toMap = [this] { goToMap(); };
    results->setUp(resultStage, std::move(resultHooks));

    ContinueStage stage;
    stage.screen = this;
    stage.clock = &clock;
    stage.progress = &progress;
    stage.endOfRun = &endOfRun;
    stage.pod = &pod;
    stage.layers = &layers;
    stage.fit = {arena.windowSize, {scaleX_, scaleY_}};
    ContinueHooks hooks;
    hooks.sound = sound;
    hooks.timeScale = [this](float scale) { setTimeScale(scale); };
    hooks.specialBlast = [this](eng::Node* at) { special_explode(at); };
    hooks.runIdle = [this](int tag) { runIdleAs(tag); };
    hooks.gameOverResult = [this] { show_endMenu(); };
    hooks.zoneCompleteResult = [this] { show_endMenu2(); };
    continues->setUp(stage, std::move(hooks));
}

void HelloWorld::gameover(const std::string& cause) { continues->gameover(cause); }

void HelloWorld::initialize_continue() { continues->initialize_continue(); }

void HelloWorld::continueCrystals() { continues->continueCrystals(); }

void HelloWorld::revive() { continues->revive(); }

void HelloWorld::createNextMenu() { continues->createNextMenu(); }

void HelloWorld::show_endMenu() { results->show_endMenu(); }

void HelloWorld::show_endMenu2() { results->show_endMenu2(); }

void HelloWorld::playerUpgrades() {
    storeBool(keys::kPlayAgain, true);
    commitStore();
    goToUpgradeScene();
}

// Nothing returns to the screens beneath a finished battle (the map or hangar that opened it), so
// leaving releases them too: the stack does not grow with every run.
void HelloWorld::goToUpgradeScene() {
    if (eng::ScenePtr hangar = createScreen("hangar")) {
        eng::Director::current()->replaceAllScenes(hangar);
        return;
    }
    eng::logf("goToUpgradeScene: the hangar could not be set up; going to the map");
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}

void HelloWorld::goToMap() {
    storeBool(keys::kPlayAgain, false);
    commitStore();
    eng::Director::current()->replaceAllScenes(createScreen("map"));
}
