/*
 * Shows the logo, then moves on to the main menu by itself. init computes the scale factors, sizes
 * the logo with them and starts a timed sequence on it; when the hold ends, the sequence calls
 * RunGameScreen, which replaces this scene with a fade. No input is handled here.
 */
#include "game/app/splash_layer.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/nodes/sprite.h"
#include "game/app/app_delegate.h"
#include "game/common/game_manager.h"
#include "game/common/screen_pattern.h"
#include "game/common/screen_registry.h"

CSplashLayer::CSplashLayer() : store_(eng::Director::current()->store()) {}

std::shared_ptr<CSplashLayer> CSplashLayer::create() { return screen_pattern::create<CSplashLayer>(); }

eng::ScenePtr CSplashLayer::scene() {
    return screen_pattern::scene<CSplashLayer>(screen_pattern::World::None);
}

bool CSplashLayer::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = *eng::Director::current();
    // Only preloaded: the main menu starts the music.
    director.audio().preloadBackgroundMusic("bgmusic.wav");
    CGameManager* scale = CGameManager::Instance();
    // Must come before the factors are read below. Later screens depend on it too, since the app
    // delegate leaves this step out when the launch opens the splash.
    scale->SetUpScaleFactors();

    const eng::Size win = director.getWinSize();
    auto logo = eng::Sprite::create("orvo.png");
    logo->setScale(scale->GetScaleX(), scale->GetScaleY());
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo, 1);
    logo->runAction(
        eng::Sequence::create({eng::DelayTime::create(kHoldSeconds),
                               eng::CallFuncN::create([this](eng::Node* n) { RunGameScreen(n); })}));
    return true;
}

void CSplashLayer::RunGameScreen(eng::Node*) {
    eng::Director& director = *eng::Director::current();
    // Does nothing when the view exists, as it does after a normal launch; it matters only if this
    // screen was reached without one.
    ensureDrawingView(director);
    director.replaceScene(createScreen("menu"), eng::Transition::fade(kFadeSeconds));
}

void CSplashLayer::visitState(eng::StateVisitor& v) {
    // The factors this screen computed, for checking the layout from outside.
    const CGameManager* scale = CGameManager::Instance();
    v.value("scaleX", static_cast<double>(scale->GetScaleX()));
    v.value("scaleY", static_cast<double>(scale->GetScaleY()));
    v.value("screenClassFactor", static_cast<double>(scale->GetScreenClassFactor()));
}
