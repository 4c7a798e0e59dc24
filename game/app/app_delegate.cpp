#include "game/app/app_delegate.h"

#include "engine/core/director.h"
#include "game/app/screens.h"
#include "game/common/game_manager.h"
#include "game/progress/progress_defaults.h"

void ensureDrawingView(eng::Director& director) {
    if (!director.hasView()) director.createView(AppDelegate::kViewTitle);
}

AppDelegate::AppDelegate() : store_(eng::Director::current()->store()) {}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = *eng::Director::current();
    // RGBA8 with a 24-bit depth and 8-bit stencil buffer, asked for before the view exists.
    director.setSurfaceAttributes(eng::SurfaceAttributes{8, 8, 8, 8, 24, 8});
    ensureDrawingView(director);
    director.setAnimationInterval(kFrameInterval);
    progress::applyStartupDefaults(store_);

    // Every screen after the splash uses the factors the splash computes; a launch that skips
    // the splash computes them here instead.
    if (firstScreen_ != kSplashScreen) CGameManager::Instance()->SetUpScaleFactors();
    return openScreen(director, firstScreen_);
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::current()->enterBackground(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::current()->enterForeground(); }
