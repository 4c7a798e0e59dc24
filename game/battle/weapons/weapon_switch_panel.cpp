// The weapon-switch panel: a button per slot in the top-right corner, the highlight on the active
// one, and each slot's weapon icon and name.
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/arena.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_style.h"
#include "game/battle/hud/hud_nodes.h"
#include "game/battle/pod_nodes.h"
#include "game/battle/weapons/weapon_loadout.h"
#include "game/battle/weapons/weapon_state.h"

namespace {
// Builds the weapon-switch panel on the HUD layer and later shows or hides it as a whole. Each
// piece is placed from the measured box of the one before it: button 2 from button 1, the icons
// from their buttons, the names from their icons, so the building order matters. The nodes are
// kept in the shared panel struct, where switchWeaponInGame recolours the names and moves the
// highlight.
constexpr float kPanelScaleX = 0.9f;
constexpr float kPanelScaleY = 0.6f;
constexpr float kEnhancedIconScale = 0.5f;
constexpr float kLabelFontSize = 9.5f;
const char* const kSmallPrintFont = "Minecraftia-Regular.ttf";
const char* const kPanelImage = "weaponSwitchPanel.png";
}  // namespace

void WeaponLoadout::initialize_weaponSwitchHUD() {
    const float s = stage_.screen.scale.x;
    const float W = stage_.screen.window.width;
    const float H = stage_.screen.window.height;
    WeaponSwitchPanel& p = panel;

    // Both buttons run the same toggle, so pressing the active slot's button switches weapons too.
    auto button = [&] {
        auto b = eng::MenuItemImage::createWithImages(kPanelImage, kPanelImage,
                                                      [this](eng::Node*) { switchWeaponInGame(); });
        b->setScale(kPanelScaleX * s, kPanelScaleY * s);
        // Anchored at the top-right corner, so that a position of (W, H) tucks the button into the
        // window's corner.
        b->setAnchorPoint({1, 1});
        return b;
    };
    p.button1 = button();
    p.button1->setPosition(W, H);
    p.button2 = button();
    // Hangs right under button 1: with H at 320 and a button 30 high, its top edge is at 290.
    p.button2->setPosition(W, H - p.button1->getBoundingBox().size.height);
    p.menu = eng::Menu::createWithItems({p.button1, p.button2});
    p.menu->setPosition(0, 0);
    stage_.layers->hud->addChild(p.menu);

    p.highlight = eng::Sprite::create("weaponSwitchPanel_1.png");
    p.highlight->setScale(kPanelScaleX * s, kPanelScaleY * s);
    p.highlight->setAnchorPoint({1, 1});
    p.highlight->setPosition(p.button1->getPosition());
    stage_.layers->hud->addChild(p.highlight);

    auto icon = [&](const char* frame, const eng::MenuItemSprite& onButton) {
        auto i = eng::Sprite::createWithSpriteFrameName(frame);
        i->setScale(s);
        const eng::Size buttonBox = onButton.getBoundingBox().size;
        const eng::Size own = i->getBoundingBox().size;
        // The icon's left edge lands a fifth of the way into the button. For a button at x 480 and
        // 100 wide and an icon 20 wide, x is 480 - 80 + 10 = 410.
        i->setPosition(onButton.getPositionX() - 0.8f * buttonBox.width + 0.5f * own.width,
                       0.98f * onButton.getPositionY() - 0.5f * own.height);
        stage_.layers->hud->addChild(i);
        return i;
    };
    // The frames given here are only starting ones, used for measuring; the equipped weapons'
    // frames are set further down, and the positions are not worked out again.
    p.icon1 = icon("weap_machinegun.png", *p.button1);
    p.icon2 = icon("weap_laser.png", *p.button2);

    auto label = [&](const eng::Sprite& besideIcon) {
        auto l = eng::Label::createWithTTF("WEAPON", kSmallPrintFont, kLabelFontSize);
        l->setTextColor(battle_style::kTextColour);
        l->setScale(s);
        l->setAnchorPoint({0, 0.5f});
        // The gap is a tenth of the width of the text "WEAPON", measured after scaling and before
        // the real name is set, so it does not vary with the name's length.
        l->setPosition(besideIcon.getPositionX() + 0.5f * besideIcon.getBoundingBox().size.width +
                           0.1f * l->getBoundingBox().size.width,
                       besideIcon.getPositionY());
        stage_.layers->hud->addChild(l);
        return l;
    };
    p.label1 = label(*p.icon1);
    p.label2 = label(*p.icon2);

    setWeaponIconFrame(p.icon1.get(), stage_.weapons->equip1);
    setWeaponLabelName(p.label1.get(), stage_.weapons->equip1);
    // An empty slot 2 still gets its icon and name, only hidden, so the other methods can use them
    // without a null check.
    if (!stage_.weapons->slot2Filled()) {
        p.icon2->setVisible(false);
        p.label2->setVisible(false);
    } else {
        setWeaponIconFrame(p.icon2.get(), stage_.weapons->equip2);
        setWeaponLabelName(p.label2.get(), stage_.weapons->equip2);
        // Shrunk only after the name was placed, so the name stays where the full-size icon put
        // it.
        if (stage_.weapons->variantOf(stage_.weapons->equip2) != 0) p.icon2->setScale(kEnhancedIconScale * s);
    }
    p.label1->setTextColor(eng::colors::green);
    if (stage_.weapons->variantOf(stage_.weapons->equip1) != 0) p.icon1->setScale(kEnhancedIconScale * s);
    p.highlight->setPosition(p.button1->getPosition());
}

void WeaponLoadout::setVisibleWeaponSwitchHUD(bool visible) {
    WeaponSwitchPanel& p = panel;
    // The menu is null until the panel has been built; a call before that does nothing.
    if (!p.menu) return;
    // Shown again, slot 2's icon and name stay hidden while that slot is empty.
    const bool slot2 = visible && stage_.weapons->slot2Filled();
    p.icon1->setVisible(visible);
    p.label1->setVisible(visible);
    p.icon2->setVisible(slot2);
    p.label2->setVisible(slot2);
    p.highlight->setVisible(visible);
    // Disabled as well as hidden, so that the unseen buttons take no presses.
    p.menu->setEnabled(visible);
    p.button1->setVisible(visible);
    p.button2->setVisible(visible);
}
