// What a refused or accepted press looks and sounds like.

#include "engine/core/actions/actions.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/sprite.h"
#include "game/common/screen_services.h"
#include "game/hangar/upgrade_menu_scene2.h"

// A flash still running is stopped first, or its delayed tint would end the new one early.
// Stopping by tag spares the node's other actions, such as the crystal's endless animation.
void UpgradeMenuScene2::flash(eng::Node& node, eng::Color3B now, eng::Color3B after) {
    node.stopActionByTag(kFlashTag);
    node.setColor(now);
    auto back = eng::Sequence::create({eng::DelayTime::create(kFlashSeconds), eng::TintTo::create(0, after)});
    back->setTag(kFlashTag);
    node.runAction(back);
}

void UpgradeMenuScene2::playEffect(std::string_view name) { screen_services::playEffect(name); }

void UpgradeMenuScene2::not_enough_() {
    playEffect("error.wav");
    flash(*main_.balance, eng::colors::red, kMenuTextColor);
    flash(*main_.crystal, eng::colors::red, eng::colors::white);
}

void UpgradeMenuScene2::needMoreLevels_() {
    playEffect("error.wav");
    flash(*main_.level, eng::colors::red, eng::colors::white);
}

// The caller sets the status text beforehand. Prompt and status fade together.
void UpgradeMenuScene2::promptError() {
    playEffect("error.wav");
    for (eng::Node* node :
         {static_cast<eng::Node*>(main_.prompt.get()), static_cast<eng::Node*>(main_.status.get())}) {
        // Dropping the earlier fade and restoring full opacity lets repeated errors each show for
        // the whole fade time.
        node->stopAllActions();
        node->setOpacity(255);
        node->runAction(eng::FadeTo::create(kPromptFadeSeconds, 0));
    }
}
