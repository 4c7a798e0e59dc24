// The battle's hint operations. They live in `battleHints`; these are the names set-up, the
// controls, the monsters and the tests use.
#include "game/battle/hello_world.h"
#include "game/battle/hud/battle_hints.h"

// Hands `battleHints` pointers to the battle's own members and callbacks that capture `this`, then
// forwards the hint calls to it unchanged. Set-up has to come first, because the forwarded
// operations follow those pointers without a null check. The battle must outlive its use by
// `battleHints`, since neither the pointers nor the callbacks keep it alive.
void HelloWorld::setUpHints() {
    HintsStage stage;
    stage.arena = &arena;
    stage.hud = &hud;
    stage.input = &input;
    stage.clock = &clock;
    stage.layers = &layers;
    stage.specialGauge = &specialGauge;
    stage.weaponPanel = &weaponPanel;
    stage.scale = scaleX_;
    HintsHooks hooks;
    hooks.stored = [this](std::string_view key) { return storedBool(key); };
    hooks.remember = [this](std::string_view key) {
        storeBool(key, true);
        commitStore();
    };
    hooks.setTimeScale = [this](float scale) { setTimeScale(scale); };
    hooks.runOnBattle = [this](std::shared_ptr<eng::Action> action) { runAction(std::move(action)); };
    battleHints->setUp(stage, std::move(hooks));
}

void HelloWorld::Ready() { battleHints->Ready(); }

void HelloWorld::initialize_hint() { battleHints->initialize_hint(); }

void HelloWorld::pause_hint(const std::string& image, std::string_view key) {
    battleHints->pause_hint(image, key);
}

void HelloWorld::resume_game() { battleHints->resume_game(); }
