// The page's input translator, natively: the same SDL events the browser's SDL reports.
#include "web/web_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"

namespace {

// Builds a finger event. SDL gives finger positions as fractions of the window with y growing
// downward, so (0.5, 0.25) in a 960 x 640 window is x 480 and, with y turned upward, 640 - 160 =
// 480.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a left-button or motion event in whole window coordinates, y downward. SDL_Event is a
// union, so motion and button events have to be filled through their own members. Passing
// SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made up from a finger.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        // A motion event carries the buttons held during the move; here the left one is down, as
        // in a drag.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The two data fields matter for a size change, where they hold the new width and height; the
// hidden and shown events leave them at 0.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The canvas resized by the page to w x h CSS pixels, as SDL reports it.
SDL_Event canvasSize(int w, int h) { return window(SDL_WINDOWEVENT_SIZE_CHANGED, w, h); }

// A repeat other than 0 marks the key-down events that the system sends while a key stays held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// One row of the table below: the events go in together and the listener's record is compared as a
// whole, so an extra, missing or reordered call fails the row.
struct InputCase {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> seen;  // what the game's touch listener heard, in window points
};

// Puts one touch listener on a layer of a running scene and writes down what it hears. The test
// body then sends SDL events through a WebInput into the director, which is the path a real event
// takes to the game.
class WebInputTest : public ::testing::TestWithParam<InputCase> {
protected:
    WebInputTest() : director({960, 640}, clock) {
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer);
        auto l = std::make_shared<eng::TouchListener>();
        auto say = [this](const char* what, const eng::Touch& t) {
            // The casts cut off the fraction, so a location just under 480 reads 479. Expected
            // values in the table are therefore truncated, not rounded.
            seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(t.location.x)) + "," +
                           std::to_string(static_cast<int>(t.location.y)));
        };
        l->onBegan = [say](const eng::Touch& t) {
            say("began", t);
            return true;
        };
        l->onMoved = [say](const eng::Touch& t) { say("moved", t); };
        l->onEnded = [say](const eng::Touch& t) { say("ended", t); };
        l->onCancelled = [say](const eng::Touch& t) { say("cancelled", t); };
        layer->addTouchListener(l);
        director.runWithScene(scene);
        // One frame goes by before any event, so the events meet a scene that is already running.
        frame();
    }
    void frame() {
        clock.advanceFrame();
        director.stepFrame(1.0f / 60);
    }

    // The clock is declared before the director because members are built in declaration order and
    // the director's constructor is given the clock.
    eng::VirtualClock clock;
    eng::Director director;
    std::vector<std::string> seen;
};

TEST_P(WebInputTest, GivesTheGameOneTouchAsAPhoneDoes) {
    // The design size matches the director's window, so until a canvas size arrives a mouse
    // position needs no scaling, only its y turned over. The hooks stay as constructed, and the
    // row that hides the page has to work with them like that.
    WebInput input({960, 640});
    WebInputHooks hooks;
    for (const auto& e : GetParam().events) input.handle(e, director, hooks);
    frame();
    EXPECT_EQ(seen, GetParam().seen) << GetParam().what;
}

// With a canvas size the mouse is divided by the scale that fits 960 x 640 into it. On 1620 x 1080
// that is 1.6875, so (810, 641) becomes (480, 379.85) and, with y upward, 640 - 379.85 = 260.15,
// read as 260. On 1080 x 640 the scale is 1 and a 60-pixel bar is left at each side, so x 60
// becomes 0 and x 1020 becomes 960.
INSTANTIATE_TEST_SUITE_P(
    Events, WebInputTest,
    ::testing::Values(
        InputCase{"a finger's tap, y up",
                  {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
                  {"began 480,480", "ended 480,480"}},
        InputCase{"a second finger is ignored, and lifting the first ends the touch",
                  {finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f),
                   finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f), finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f),
                   finger(SDL_FINGERUP, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 2, 0.9f, 0.5f),
                   finger(SDL_FINGERUP, 2, 0.9f, 0.5f)},
                  {"began 240,320", "moved 480,320", "ended 480,320"}},
        InputCase{"the mouse is the touch",
                  {mouse(SDL_MOUSEBUTTONDOWN, 100, 40), mouse(SDL_MOUSEMOTION, 120, 40),
                   mouse(SDL_MOUSEBUTTONUP, 120, 40)},
                  {"began 100,600", "moved 120,600", "ended 120,600"}},
        InputCase{
            "mouse events made up from a finger are not a second tap",
            {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 480, 320, SDL_TOUCH_MOUSEID),
             finger(SDL_FINGERUP, 3, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 480, 320, SDL_TOUCH_MOUSEID)},
            {"began 480,320", "ended 480,320"}},
        InputCase{"a finger while the mouse is down is ignored",
                  {mouse(SDL_MOUSEBUTTONDOWN, 10, 630), finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f),
                   finger(SDL_FINGERUP, 4, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 10, 630)},
                  {"began 10,10", "ended 10,10"}},
        InputCase{"hiding the page cancels the touch in progress",
                  {finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), window(SDL_WINDOWEVENT_HIDDEN),
                   finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
                  {"began 480,320", "cancelled 480,320"}},
        // The page scales the canvas to fit; SDL gives the mouse in its CSS pixels.
        InputCase{"the mouse on a 1920 x 1080 page (canvas 1620 x 1080): PLAY's centre",
                  {canvasSize(1620, 1080), mouse(SDL_MOUSEBUTTONDOWN, 810, 641),
                   mouse(SDL_MOUSEMOTION, 405, 270), mouse(SDL_MOUSEBUTTONUP, 1215, 810)},
                  {"began 480,260", "moved 240,480", "ended 720,160"}},
        InputCase{
            "the mouse on an 800 x 600 page (canvas 800 x 533)",
            {canvasSize(800, 533), mouse(SDL_MOUSEBUTTONDOWN, 400, 300), mouse(SDL_MOUSEBUTTONUP, 0, 533)},
            {"began 480,279", "ended 0,0"}},
        InputCase{
            "the mouse on a 640 x 427 page (canvas 640 x 426)",
            {canvasSize(640, 426), mouse(SDL_MOUSEBUTTONDOWN, 320, 213), mouse(SDL_MOUSEBUTTONUP, 639, 1)},
            {"began 479,320", "ended 959,638"}},
        InputCase{
            "a canvas wider than 3:2 has bars at the sides, and the fit follows each resize",
            {canvasSize(1080, 640), mouse(SDL_MOUSEBUTTONDOWN, 60, 320), mouse(SDL_MOUSEBUTTONUP, 1020, 0),
             canvasSize(480, 320), mouse(SDL_MOUSEBUTTONDOWN, 240, 160), mouse(SDL_MOUSEBUTTONUP, 240, 160)},
            {"began 0,320", "ended 960,640", "began 480,320", "ended 480,320"}},
        InputCase{"a finger is where it is on the canvas whatever its size",
                  {canvasSize(1620, 1080), finger(SDL_FINGERDOWN, 6, 0.5f, 0.25f),
                   finger(SDL_FINGERUP, 6, 0.5f, 0.25f)},
                  {"began 480,480", "ended 480,480"}}));

// What the game's key listener hears from the page's keys and gamepads.
TEST(WebInputKeys, ReachTheGameAsInTheDesktopWindow) {
    struct KeyCase {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> heard;
    };
    const std::vector<KeyCase> cases = {
        {"Escape pauses: down and up",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)},
         {"down Escape", "up Escape"}},
        {"the arrows, Tab and Enter walk and press a menu; a held key's repeats are one press",
         {key(SDL_KEYDOWN, SDLK_DOWN), key(SDL_KEYDOWN, SDLK_DOWN, 1), key(SDL_KEYUP, SDLK_DOWN),
          key(SDL_KEYDOWN, SDLK_TAB), key(SDL_KEYUP, SDLK_TAB), key(SDL_KEYDOWN, SDLK_RETURN),
          key(SDL_KEYUP, SDLK_RETURN)},
         {"down Down", "up Down", "down Tab", "up Tab", "down Enter", "up Enter"}},
        {"F11 and F3 are the page's, not the game's; keys the game has no name for are dropped",
         {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_F3), key(SDL_KEYDOWN, SDLK_z),
          key(SDL_KEYUP, SDLK_z)},
         {}},
        {"a key held when the page is hidden comes up then, and its late up is not heard again",
         {key(SDL_KEYDOWN, SDLK_LEFT), window(SDL_WINDOWEVENT_HIDDEN), key(SDL_KEYUP, SDLK_LEFT),
          window(SDL_WINDOWEVENT_SHOWN), key(SDL_KEYUP, SDLK_RIGHT)},
         {"down Left", "up Left"}},
        {"a gamepad's Start and A",
         {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
          padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START),
          padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
         {"down Start", "up Start", "down A"}},
    };
    // Clock, director, scene and input are built afresh for each case, so a key left held at the
    // end of one, as in the gamepad row, cannot change what the next one hears.
    for (const auto& c : cases) {
        eng::VirtualClock clock;
        eng::Director director({960, 640}, clock);
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer);
        std::vector<std::string> heard;
        auto listener = std::make_shared<eng::KeyListener>();
        listener->onKeyDown = [&](eng::Key k) {
            heard.push_back("down " + std::string(eng::keyName(k)));
            return true;
        };
        listener->onKeyUp = [&](eng::Key k) {
            heard.push_back("up " + std::string(eng::keyName(k)));
            return true;
        };
        layer->addKeyListener(listener);
        director.runWithScene(scene);
        // The scene is stepped once before the keys go in and once more after them, as in the
        // touch tests.
        clock.advanceFrame();
        director.stepFrame(1.0f / 60);
        WebInput input({960, 640});
        WebInputHooks hooks;
        for (const auto& e : c.events) input.handle(e, director, hooks);
        clock.advanceFrame();
        director.stepFrame(1.0f / 60);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST(WebInputHooks, VisibilityAndKeysReachTheirHooksOncePerChange) {
    eng::VirtualClock clock;
    eng::Director director({960, 640}, clock);
    WebInput input({960, 640});
    std::vector<std::string> calls;
    WebInputHooks hooks;
    hooks.onBackground = [&] { calls.push_back("background"); };
    hooks.onForeground = [&] { calls.push_back("foreground"); };
    hooks.onToggleFullscreen = [&] { calls.push_back("fullscreen"); };
    hooks.onToggleOverlay = [&] { calls.push_back("overlay"); };
    // Hides the file's own key helper inside this test; the events here are key-downs alone, so it
    // takes no type.
    auto key = [](SDL_Keycode sym, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    // Eight events give four calls. The first SHOWN changes nothing because the page counts as
    // shown from the start, the second HIDDEN and the last SHOWN repeat a state already reached,
    // and the F11 event with repeat 1 belongs to the press before it.
    for (const auto& e : {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_HIDDEN),
                          window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN),
                          window(SDL_WINDOWEVENT_SHOWN), key(SDLK_F11, 0), key(SDLK_F11, 1), key(SDLK_F3, 0)})
        input.handle(e, director, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "fullscreen", "overlay"}));
}

}  // namespace
