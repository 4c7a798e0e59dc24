#pragma once

#include <string>

namespace eng {
class Director;
class KeyValueStore;
}  // namespace eng

// Creates the drawing view titled "My Game" when the engine has none yet.
void ensureDrawingView(eng::Director& director);

// The application's hooks into the engine: launch, background and foreground. Made once per
// process, after the engine's director exists.
class AppDelegate {
public:
    AppDelegate();

    // The screen the launch opens: "splash" (the default) or another name of screenNames(),
    // for tools and tests that start deeper in the game.
    void setFirstScreen(std::string name) { firstScreen_ = std::move(name); }
    const std::string& firstScreen() const { return firstScreen_; }

    // Drawing surface, frame interval, the first-launch flag, then the first screen. False when
    // that screen cannot be made.
    bool applicationDidFinishLaunching();
    // The frame loop stops while the app is away; music and effects are left as they are.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr const char* kViewTitle = "My Game";

private:
    eng::KeyValueStore& store_;
    std::string firstScreen_ = "splash";
};
