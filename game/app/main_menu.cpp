/*
 * Builds the menu screen and hands over to the zone map. Set-up runs in one pass: services and
 * stored defaults first, then window size, atlases and audio, and last the layers and the items
 * placed on them. After that control comes from three sides: the frame update that sprinkles
 * stars, a tap on PLAY that replaces the scene, and the back key. The layout relies on scale
 * factors computed before this screen is made.
 */
#include "game/app/main_menu.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/label.h"
#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/sprite.h"
#include "game/ads/ad_service.h"
#include "game/ads/ad_setup.h"
#include "game/common/back_key.h"
#include "game/common/background_stars.h"
#include "game/common/front_screen_setup.h"
#include "game/common/galaxy_backdrop.h"
#include "game/common/game_clock.h"
#include "game/common/game_manager.h"
#include "game/common/screen_pattern.h"
#include "game/common/screen_registry.h"
#include "game/progress/progress_defaults.h"

namespace {

// Up by a share of the item's height over a second, back down over the next, for ever.
void bob(eng::Node& item) {
    // The height is measured once, when the action is made, so an item needs its final scale
    // before it gets here. A box 40 high rises by 6 and sinks by the same 6, so the loop does not
    // drift.
    const float rise = MainMenu::kBobFraction * item.getBoundingBox().size.height;
    item.runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveBy::create(MainMenu::kBobSeconds, {0, rise}),
                               eng::MoveBy::create(MainMenu::kBobSeconds, {0, -rise})})));
}

}  // namespace

// Keeps a reference to the current director's store, so the director must exist before a menu is
// made.
MainMenu::MainMenu() : store_(eng::Director::current()->store()) {}

std::shared_ptr<MainMenu> MainMenu::create() { return screen_pattern::create<MainMenu>(); }

eng::ScenePtr MainMenu::createScene() { return screen_pattern::scene<MainMenu>(screen_pattern::World::None); }

bool MainMenu::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = *eng::Director::current();

    // The result is kept only for visitState to report; the menu is built the same way when the
    // service is off.
    adsEnabled_ = ads::configureAdService(ads::adService(), ads::menuSettingsSource());
    progress::applyMainMenuDefaults(store_);

    // Both build methods and update read this size, so it is set before any of them can run.
    window_ = director.getWinSize();
    loadFrontScreenAtlases();

    startFrontScreenAudio(director.audio());

    buildBackground();
    buildMenu();
    // The first screen: going back from it quits.
    addBackKey(*this, [] { eng::Director::current()->end(); });
    scheduleUpdate();
    return true;
}

void MainMenu::buildBackground() {
    addChild(galaxyBackdrop(window_), 0);

    // buildMenu adds the logo and the menu to this layer, so buildBackground has to run first.
    frontLayer_ = eng::Layer::create();
    spareLayer_ = eng::Layer::create();
    addChild(frontLayer_, 1);
    addChild(spareLayer_, 1);
}

void MainMenu::buildMenu() {
    // Valid only after SetUpScaleFactors has run: the splash does it, or the app delegate when a
    // launch skips the splash.
    const float sx = CGameManager::Instance()->GetScaleX();

    auto logo = eng::Sprite::create("vell_logo.png");
    logo->setPosition(window_.width / 2, window_.height * 4 / 5);
    logo->setScale(sx);
    frontLayer_->addChild(logo);

    auto playLabel = eng::Label::createWithTTF("PLAY", "ka1.ttf", kItemFontSize);
    playLabel->setTextColor(kMenuTextColor);
    playItem_ = eng::MenuItemLabel::create(playLabel, [this](eng::Node*) { showMap(); });
    playItem_->setScale(sx);
    playItem_->setPosition(window_.width / 2, window_.height * 0.4f);
    bob(*playItem_);

    auto coopLabel = eng::Label::createWithTTF("COOP BATTLE", "ka1.ttf", kItemFontSize);
    coopLabel->setTextColor(eng::colors::gray);
    coopItem_ = eng::MenuItemLabel::create(coopLabel, [this](eng::Node*) { COOP_func(); });
    coopItem_->setScale(sx);
    // Two PLAY heights below PLAY: in a window 640 high PLAY sits at 256, and with a box 40 high
    // this item lands at 176.
    const float playHeight = playItem_->getBoundingBox().size.height;
    coopItem_->setPosition(window_.width / 2, playItem_->getPositionY() - 2 * playHeight);
    auto internet = eng::Label::createWithTTF("(INTERNET)", "Minecraftia-Regular.ttf", 10);
    internet->setTextColor(eng::colors::gray);
    // Hangs centred just under the item's text.
    internet->setAnchorPoint({0.5f, 1.0f});
    // A child is placed in its parent's own unscaled space, hence the content size and not the
    // bounding box; the text then follows the item's scale and bobbing.
    internet->setPosition(coopItem_->getContentSize().width / 2, 0);
    coopItem_->addChild(internet);
    bob(*coopItem_);
    coopItem_->setVisible(false);
    coopItem_->setEnabled(false);

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    menu_->addItem(playItem_);
    menu_->addItem(coopItem_);
    frontLayer_->addChild(menu_);
}

void MainMenu::update(float) { background_stars::spawnIfDue(*this, window_, gameClockMs(), nextStarTime_); }

void MainMenu::showMap() {
    eng::Director& director = *eng::Director::current();
    director.audio().playEffect("button.wav", false, 1.0f, 0.0f, 1.0f);
    director.replaceScene(createScreen("map"));
}

void MainMenu::COOP_func() {}

void MainMenu::visitState(eng::StateVisitor& v) {
    v.value("windowWidth", static_cast<double>(window_.width));
    v.value("windowHeight", static_cast<double>(window_.height));
    v.field("nextStarTime", nextStarTime_);
    v.value("adsEnabled", adsEnabled_);
}
