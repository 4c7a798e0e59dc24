// The opening prompt, the tutorial pictures and the monster hint cards.
#include "game/battle/hud/battle_hints.h"

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_input.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_style.h"
#include "game/battle/weapons/weapon_switch_panel.h"
#include "game/progress/progress_keys.h"

namespace {

// A hint picture bobbing up by `rise` over `seconds` and back, for ever.
void bob(eng::Node& node, float rise, float seconds) {
    // The two moves are equal and opposite, so a cycle of 2 * `seconds` ends where it began and
    // the node does not drift.
    node.runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(seconds, {0, rise}), eng::MoveBy::create(seconds, {0, -rise})})));
}

constexpr float kHintSlowMotion = 0.05f;
constexpr float kHintCardSeconds = 0.2f;  // 4 s of real time in slow motion
constexpr double kHintTouchLockMs = 3000.0;

}  // namespace

// Has to run before the other operations, which follow the stage's pointers unchecked. The
// pointers are borrowed, so what they point to must outlive their use here.
void BattleHints::setUp(const HintsStage& stage, HintsHooks hooks) {
    stage_ = stage;
    hooks_ = std::move(hooks);
}

void BattleHints::Ready() {
    // The prompt appears only before the battle runs and while the first-game flag reads true;
    // otherwise nothing on the screen or in the input mode changes.
    if (stage_.clock->battleRunning || !hooks_.store.readBool(keys::kFirstGame)) return;
    const float W = stage_.arena->windowSize.width, H = stage_.arena->windowSize.height;
    stage_.hud->movePrompt->setVisible(true);
    stage_.hud->movePrompt->setString("TAP TO MOVE");
    stage_.hud->movePrompt->setPosition(W * 0.6f, H * 0.7f);
    stage_.hud->movePrompt->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.5f, 0), eng::FadeTo::create(0.5f, 255)})));
    stage_.input->movementMode = BattleInput::kTapToMove;
    stage_.hud->gesture->setVisible(true);
    stage_.hud->gesture->setPosition(W * 0.55f, H * 0.5f);
    // The zero-second step snaps the picture to double size and the next shrinks it back in 0.2 s,
    // which repeats as a tapping pulse.
    stage_.hud->gesture->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0, 2 * stage_.scale), eng::ScaleTo::create(0.2f, stage_.scale)})));
}

// Builds the pictures and places them by measuring other nodes, so the main ammunition label must
// already be in position and the special gauge's fill must exist.
void BattleHints::initialize_hint() {
    const float W = stage_.arena->windowSize.width, H = stage_.arena->windowSize.height;
    auto picture = [&](const char* image, float scale, eng::Node& parent, int z) {
        auto sprite = eng::Sprite::create(image);
        // Scaled before it is returned, because the callers measure the bounding box at once to
        // work out positions and bob heights.
        sprite->setScale(stage_.scale * scale);
        parent.addChild(sprite, z);
        return sprite;
    };
    auto box = [](const eng::Node& n) { return n.getBoundingBox().size; };

    pictures.ammo = picture("hint_ammo.png", 0.7f, *stage_.anchors.layers->hud, 3);
    const eng::Size ammo = box(*pictures.ammo);
    pictures.ammo->setPosition(
        W - ammo.width * 0.6f,
        stage_.hud->mainAmmoLabel->getPositionY() + box(*stage_.hud->mainAmmoLabel).height + ammo.height / 2);
    bob(*pictures.ammo, 0.025f * ammo.height, 1.0f);

    pictures.special = picture("hint_special.png", 0.7f, *stage_.anchors.layers->hud, 3);
    const eng::Size spec = box(*pictures.special);
    pictures.special->setPosition(spec.width * 0.6f,
                                  box(*stage_.anchors.specialGauge->fill).height + spec.height / 2);
    bob(*pictures.special, 0.025f * spec.height, 1.0f);

    pictures.weapons = picture("hint_weapons.png", 0.7f, *stage_.anchors.layers->hud, 3);
    const eng::Size weap = box(*pictures.weapons);
    // Sits under the weapon-switch panel.
    const float panel =
        stage_.anchors.weaponPanel->button1 ? box(*stage_.anchors.weaponPanel->button1).height : 0.0f;
    // Without a `button1` the panel counts as 0 high and the picture moves up to the window's top.
    // With H 800, a panel of 60 and a picture of 40, y is 800 - 60 - 20 = 720.
    pictures.weapons->setPosition(W - weap.width / 2, H - panel - weap.height / 2);
    bob(*pictures.weapons, 0.025f * weap.height, 1.0f);

    pictures.portal = picture("hint_portal.png", 0.8f, *stage_.anchors.layers->game, 4);
    bob(*pictures.portal, box(*pictures.portal).height / 2, 0.5f);
    pictures.portal->setVisible(false);

    pictures.card = picture("hint_monster1.png", 0.6f, *stage_.anchors.layers->hud, 4);
    pictures.card->setPosition(W * 0.3f, H * 0.7f);
    bob(*pictures.card, 0.05f * box(*pictures.card).height, 0.1f);
    pictures.card->setVisible(false);
}

// Shows a card once per key: the flag is kept as soon as the card is accepted, so a later call
// with the same key returns at the first line.
void BattleHints::pause_hint(const std::string& image, std::string_view key) {
    if (hooks_.store.readBool(key)) return;
    tutorial.hintPause = true;
    hooks_.store.keepBool(key, true);

    pictures.card->setSpriteFrame(image);
    pictures.card->setVisible(true);
    stage_.arena->background->setColor(battle_style::kDimmed);
    hooks_.setTimeScale(kHintSlowMotion);
    pictures.card->runAction(
        eng::Sequence::create({eng::DelayTime::create(kHintCardSeconds), eng::Hide::create()}));
    // The card hides itself through its own action, while this one, run on the battle, ends the
    // slow motion after the same delay. It captures `this`, so the hints must still exist when it
    // fires.
    hooks_.runOnBattle(eng::Sequence::create(
        {eng::DelayTime::create(kHintCardSeconds), eng::CallFunc::create([this] { resume_game(); })}));
    // An absolute time on the battle clock, not a duration: at `nowMs` 10000 the lock time becomes
    // 13000.
    stage_.input->touchLockTime = stage_.clock->nowMs + kHintTouchLockMs;
}

// Undoes the pause flag, the dimming and the slow motion, but leaves the card's visibility and the
// touch lock as they are.
void BattleHints::resume_game() {
    tutorial.hintPause = false;
    stage_.arena->background->setColor(eng::colors::white);
    hooks_.setTimeScale(1.0f);
}
