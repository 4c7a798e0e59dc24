// The opening prompt, the tutorial pictures and the monster hint cards.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_style.h"
#include "game/battle/hello_world.h"
#include "game/battle/weapons/weapon_switch_panel.h"
#include "game/progress/progress_keys.h"

namespace {

// A hint picture bobbing up by `rise` over `seconds` and back, for ever.
void bob(eng::Node& node, float rise, float seconds) {
    node.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(seconds, {0, rise}), eng::MoveBy::create(seconds, {0, -rise})})));
}

constexpr float kHintSlowMotion = 0.05f;
constexpr float kHintCardSeconds = 0.2f;  // 4 s of real time in slow motion
constexpr double kHintTouchLockMs = 3000.0;

}  // namespace

void HelloWorld::Ready() {
    if (clock.battleRunning || !storedBool(keys::kFirstGame)) return;
    const float W = arena.windowSize.width, H = arena.windowSize.height;
    hud.movePrompt->setVisible(true);
    hud.movePrompt->setString("TAP TO MOVE");
    hud.movePrompt->setPosition(W * 0.6f, H * 0.7f);
    hud.movePrompt->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.5f, 0), eng::FadeTo::create(0.5f, 255)})));
    input.movementMode = BattleInput::kTapToMove;
    hud.gesture->setVisible(true);
    hud.gesture->setPosition(W * 0.55f, H * 0.5f);
    hud.gesture->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(0, 2 * scaleX_), eng::ScaleTo::create(0.2f, scaleX_)})));
}

void HelloWorld::initialize_hint() {
    const float W = arena.windowSize.width, H = arena.windowSize.height;
    auto picture = [&](const char* image, float scale, eng::Node& parent, int z) {
        auto sprite = eng::Sprite::create(image);
        sprite->setScale(scaleX_ * scale);
        parent.addChild(sprite, z);
        return sprite;
    };
    auto box = [](const eng::Node& n) { return n.getBoundingBox().size; };

    hints.ammo = picture("hint_ammo.png", 0.7f, *layers.hud, 3);
    const eng::Size ammo = box(*hints.ammo);
    hints.ammo->setPosition(W - ammo.width * 0.6f, hud.mainAmmoLabel->getPositionY() +
                                                       box(*hud.mainAmmoLabel).height + ammo.height / 2);
    bob(*hints.ammo, 0.025f * ammo.height, 1.0f);

    hints.special = picture("hint_special.png", 0.7f, *layers.hud, 3);
    const eng::Size spec = box(*hints.special);
    hints.special->setPosition(spec.width * 0.6f, box(*specialGauge.fill).height + spec.height / 2);
    bob(*hints.special, 0.025f * spec.height, 1.0f);

    hints.weapons = picture("hint_weapons.png", 0.7f, *layers.hud, 3);
    const eng::Size weap = box(*hints.weapons);
    // Sits under the weapon-switch panel.
    const float panel = weaponPanel.button1 ? box(*weaponPanel.button1).height : 0.0f;
    hints.weapons->setPosition(W - weap.width / 2, H - panel - weap.height / 2);
    bob(*hints.weapons, 0.025f * weap.height, 1.0f);

    hints.portal = picture("hint_portal.png", 0.8f, *layers.game, 4);
    bob(*hints.portal, box(*hints.portal).height / 2, 0.5f);
    hints.portal->setVisible(false);

    hints.card = picture("hint_monster1.png", 0.6f, *layers.hud, 4);
    hints.card->setPosition(W * 0.3f, H * 0.7f);
    bob(*hints.card, 0.05f * box(*hints.card).height, 0.1f);
    hints.card->setVisible(false);
}

void HelloWorld::pause_hint(const std::string& image, std::string_view key) {
    if (storedBool(key)) return;
    tutorial.hintPause = true;
    storeBool(key, true);
    commitStore();

    hints.card->setSpriteFrame(image);
    hints.card->setVisible(true);
    arena.background->setColor(battle_style::kDimmed);
    setTimeScale(kHintSlowMotion);
    hints.card->runAction(
        eng::Sequence::create({eng::DelayTime::create(kHintCardSeconds), eng::Hide::create()}));
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kHintCardSeconds), eng::CallFunc::create([this] { resume_game(); })}));
    input.touchLockTime = clock.nowMs + kHintTouchLockMs;
}

void HelloWorld::resume_game() {
    tutorial.hintPause = false;
    arena.background->setColor(eng::colors::white);
    setTimeScale(1.0f);
}
