// The next button of a completed zone: it leads to the zone-complete result.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/battle_clock_state.h"
#include "game/battle/battle_layers.h"
#include "game/battle/battle_progress.h"
#include "game/battle/end/run_continues.h"
#include "game/battle/pod_nodes.h"

void RunContinues::createNextMenu() {
    if (next.menu) return;
    const eng::Size win = stage_.view.fit.window;
    auto item = eng::MenuItemImage::createWithImages("nextBt.png", "nextBt_2.png",
                                                     [this](eng::Node*) { hooks_.zoneCompleteResult(); });
    item->setScale(stage_.view.fit.scale.x * 0.7f);
    item->setAnchorPoint({1, 1});
    item->setPosition(win.width, win.height);
    next.menu = eng::Menu::createWithItems({item});
    next.menu->setPosition(0, 0);
    stage_.view.layers->hud->addChild(next.menu);

    next.blink = eng::Sprite::create("nextBt_blink.png");
    next.blink->setScale(stage_.view.fit.scale.x * 0.7f);
    next.blink->setAnchorPoint({1, 1});
    next.blink->setPosition(win.width, win.height);
    stage_.view.layers->hud->addChild(next.blink);
    setNextButtonVisible(true);
}

void RunContinues::setNextButtonVisible(bool visible) {
    // The button leads to a result: it is put away while the continue offer or a result shows.
    if (!next.menu) return;
    next.menu->setVisible(visible);
    // The blink would show the sprite again: it runs only while the button is there.
    next.blink->stopAllActions();
    next.blink->setVisible(visible);
    if (visible) next.blink->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
}
