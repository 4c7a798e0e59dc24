// The next button of a completed zone: it leads to the zone-complete result.
#include "engine/core/actions/actions.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/battle/hello_world.h"

void HelloWorld::createNextMenu() {
    if (nextButton.menu) return;
    const eng::Size win = arena.windowSize;
    auto item = eng::MenuItemImage::createWithImages("nextBt.png", "nextBt_2.png",
                                                     [this](eng::Node*) { show_endMenu2(); });
    item->setScale(scaleX_ * 0.7f);
    item->setAnchorPoint({1, 1});
    item->setPosition(win.width, win.height);
    nextButton.menu = eng::Menu::createWithItems({item});
    nextButton.menu->setPosition(0, 0);
    layers.hud->addChild(nextButton.menu);

    nextButton.blink = eng::Sprite::create("nextBt_blink.png");
    nextButton.blink->setScale(scaleX_ * 0.7f);
    nextButton.blink->setAnchorPoint({1, 1});
    nextButton.blink->setPosition(win.width, win.height);
    layers.hud->addChild(nextButton.blink);
    setNextButtonVisible(true);
}

void HelloWorld::setNextButtonVisible(bool visible) {
    // The button leads to a result: it is put away while the continue offer or a result shows.
    if (!nextButton.menu) return;
    nextButton.menu->setVisible(visible);
    // The blink would show the sprite again: it runs only while the button is there.
    nextButton.blink->stopAllActions();
    nextButton.blink->setVisible(visible);
    if (visible) nextButton.blink->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
}
