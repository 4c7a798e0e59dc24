// The SDL window on SDL's dummy video driver: mouse as touch, background hooks, keys, screenshots,
// and the display check.

#include "engine/backends/sdl/window/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl/drawing/frame_overlay.h"
#include "engine/backends/sdl/window/screenshot_path.h"
#include "engine/backends/sdl/window/sdl_display.h"
#include "engine/core/director.h"
#include "engine/core/input/keys.h"
#include "engine/core/input/touch.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "support/case_name.h"

namespace {

using test_support::caseName;

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class EnvOverride {
public:
    // Remembers the present value before changing anything. getenv hands back a pointer into the
    // environment that setenv may invalidate, so the text is copied into old_ first. An empty
    // value and nullopt differ: "" leaves the variable set but empty, nullopt removes it.
    EnvOverride(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // Puts the environment back as it was found. Overrides of the same variable have to end in the
    // reverse order of their making, which block scope gives; otherwise the older value would be
    // overwritten by a later one.
    ~EnvOverride() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    // A copy would restore the same variable a second time, perhaps after someone else had set it
    // again.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    std::string name_;
    // Holds nothing when the variable was not set at all, which tells the destructor to unset it
    // rather than set it to "".
    std::optional<std::string> old_;
};

// Gives an empty directory of its own to each call. The process id keeps test programs running
// side by side apart, and the counter keeps calls within one program apart. Removing it afterwards
// is the caller's job.
fs::path scratchDir(const std::string& what) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("podstorm-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a directory of the same name may be left from an earlier run; its
    // files would upset tests that count what they find.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One touch callback as the listener heard it. The defaulted comparison lets a whole vector of
// records be checked with one EXPECT_EQ, so order, phase and position all have to match.
struct TouchRecord {
    char phase;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled
    eng::Vec2 at;
    bool operator==(const TouchRecord&) const = default;
};

// Opens a real SdlWindow on the dummy driver with a director showing one blue layer. Tests push
// made-up SDL events, then call pump(), which lets the window turn them into touches, keys and
// hook calls; the listener and hooks set up here write those into touches, backgrounds and
// foregrounds for the test to compare.
class WindowTest : public ::testing::Test {
protected:
    // The game view and the window have the same size, so until a test resizes the window the
    // scale is 1 and only y changes: window y 10 becomes 100 - 10 = 90.
    static constexpr int kW = 200, kH = 100;

    WindowTest() : director({kW, kH}, clock) {}

    EnvOverride dummyVideo{"SDL_VIDEODRIVER", "dummy"};  // the same window with or without a display
    void SetUp() override {
        eng::setLogEcho(false);
        eng::sdl::WindowOptions options;
        options.width = kW;
        options.height = kH;
        std::string error;
        window = eng::sdl::SdlWindow::open(options, &error);
        ASSERT_NE(window, nullptr) << error;
        // Opening a window can queue events of its own, such as shown or focus gained. They are
        // dropped so that they don't mix with the ones a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({0, 0, 255}, 255, {kW, kH}));
        auto listener = std::make_shared<eng::TouchListener>();
        listener->onBegan = [this](const eng::Touch& t) {
            touches.push_back({'b', t.location});
            return true;
        };
        listener->onMoved = [this](const eng::Touch& t) { touches.push_back({'m', t.location}); };
        listener->onEnded = [this](const eng::Touch& t) { touches.push_back({'e', t.location}); };
        listener->onCancelled = [this](const eng::Touch& t) { touches.push_back({'c', t.location}); };
        scene->addTouchListener(listener);
        director.runWithScene(scene);
        director.stepFrame(1.0f / 60);

        hooks.onBackground = [this] { ++backgrounds; };
        hooks.onForeground = [this] { ++foregrounds; };
    }
    // The log is shared by the whole process. The window goes first, while echo is still off, so
    // that lines logged on closing are taken away with the rest and don't reach the next test.
    void TearDown() override {
        window.reset();
        eng::takeLogLines();
        eng::setLogEcho(true);
    }

    Uint32 windowId() const { return SDL_GetWindowID(window->sdlWindow()); }
    // x and y are in window units with y down, as SDL reports them. The window id is filled in so
    // that the event belongs to this window, and SDL_PushEvent copies the event, so a local one is
    // enough.
    void mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId();
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The buttons argument is a mask of held buttons, such as SDL_BUTTON_LMASK, not a button
    // number as in mouseButton.
    void mouseMove(int x, int y, Uint32 buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.state = buttons;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // Only sends the notice; the SDL window itself is not minimized, resized or closed by it. A
    // test that needs the real change has to make it as well.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // A first press: the zeroed event leaves repeat at 0.
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
    // Handles the pushed events and delivers the touches they made.
    bool pump() {
        // The answer is kept until after the step, so a frame still runs when the events asked to
        // quit.
        const bool open = window->pumpEvents(director, hooks);
        director.stepFrame(1.0f / 60);
        return open;
    }

    // Members are built in the order they are declared, and the director's constructor takes the
    // clock, so the clock has to stay above it.
    eng::VirtualClock clock;
    eng::Director director;
    std::unique_ptr<eng::sdl::SdlWindow> window;
    eng::sdl::WindowHooks hooks;
    std::vector<TouchRecord> touches;
    int backgrounds = 0, foregrounds = 0;
};

// All six events go through in a single pump, so this also pins their order. The last move claims
// the left button is held and still gives nothing, because the button-up before it has ended the
// touch.
TEST_F(WindowTest, LeftButtonDragIsOneTouchWithYUp) {
    mouseMove(5, 5, 0);  // no button: not a touch
    mouseButton(SDL_MOUSEBUTTONDOWN, 20, 10);
    mouseMove(30, 40, SDL_BUTTON_LMASK);
    mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);  // other buttons do nothing
    mouseButton(SDL_MOUSEBUTTONUP, 35, 90);
    mouseMove(60, 60, SDL_BUTTON_LMASK);  // after the touch ended
    EXPECT_TRUE(pump());
    const std::vector<TouchRecord> expected = {
        {'b', {20, kH - 10}}, {'m', {30, kH - 40}}, {'e', {35, kH - 90}}};
    EXPECT_EQ(touches, expected);
}

// Losing focus and being minimized often come together, and so do their opposites. Each pair must
// count as one change, whichever of the two events the window acts on.
TEST_F(WindowTest, GoingOutOfSightCallsTheHooksOncePerChangeAndCancelsTheTouch) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 20, 10);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    mouseButton(SDL_MOUSEBUTTONUP, 20, 10);  // never heard of after the cancel
    EXPECT_TRUE(pump());
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 0);
    EXPECT_TRUE(window->isInBackground());
    // The cancel carries the touch's last place, (20, 90) with y up, although the window events
    // have no position.
    const std::vector<TouchRecord> expected = {{'b', {20, kH - 10}}, {'c', {20, kH - 10}}};
    EXPECT_EQ(touches, expected);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(pump());
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_FALSE(window->isInBackground());
}

TEST_F(WindowTest, AResizedWindowLetterboxesThePictureAndMapsTheMouseExactly) {
    // 200 x 100 points in a 400 x 400 window: scale 2, bars of 100 above and below.
    SDL_SetWindowSize(window->sdlWindow(), 400, 400);
    // Makes sure the window hears of the new size in this pump, ahead of the clicks that depend on
    // it.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    mouseButton(SDL_MOUSEBUTTONDOWN, 201, 101);
    mouseButton(SDL_MOUSEBUTTONUP, 399, 299);
    EXPECT_TRUE(pump());
    // Window point (201, 101) less the bar of 100 is (201, 1), halved (100.5, 0.5), and turned
    // over y is 99.5. Likewise (399, 299) gives (199.5, 99.5), so y is 0.5. Halves are exact in a
    // float, so plain equality works.
    const std::vector<TouchRecord> expected = {{'b', {100.5f, kH - 0.5f}}, {'e', {199.5f, 0.5f}}};
    EXPECT_EQ(touches, expected);

    const fs::path shot = scratchDir("letterbox") / "shot.png";
    // The screenshot is of a presented frame, so one has to be drawn at the new size first.
    window->present(director);
    ASSERT_TRUE(window->screenshot(shot.string()));
    eng::sdl::SurfacePtr picture(IMG_Load(shot.string().c_str()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 400) << "the picture without its bars";
    EXPECT_EQ(picture->h, 200);
}

// The events form one story: Left goes down, repeats and comes up, W goes down and is never
// released by an event, and F5 and D must leave no trace.
TEST_F(WindowTest, KeysGoToTheDirectorOncePerPressAndComeUpWhenTheWindowGoes) {
    std::vector<std::string> heard;
    auto listener = std::make_shared<eng::KeyListener>();
    listener->onKeyDown = [&heard](eng::Key k) {
        heard.push_back("down " + std::string(eng::keyName(k)));
        return true;
    };
    listener->onKeyUp = [&heard](eng::Key k) {
        heard.push_back("up " + std::string(eng::keyName(k)));
        return true;
    };
    director.getRunningScene()->addKeyListener(listener);
    key(SDLK_LEFT);
    // No scancode is set here or in the release below, yet "up Left" is expected, so the press and
    // its release are matched by keysym.sym.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.windowID = windowId();
    repeat.key.repeat = 1;
    repeat.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&repeat);  // held down: still one press
    key(SDLK_w);
    key(SDLK_F5);  // a key the engine has no name for
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.windowID = windowId();
    up.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&up);
    SDL_Event strayUp = up;
    strayUp.key.keysym.sym = SDLK_d;  // never went down here
    SDL_PushEvent(&strayUp);
    // Left is already up by now, so W is the only key still held and the only one to be released.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // W is let go out of sight
    EXPECT_TRUE(pump());
    EXPECT_EQ(heard, (std::vector<std::string>{"down Left", "down W", "up Left", "up W"}));
}

// The first pump shows that the loop goes on without a quit event, so the false afterwards comes
// from the event.
TEST_F(WindowTest, QuittingEndsTheLoop) {
    EXPECT_TRUE(pump());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pump());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(pump());
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(pump());
}

TEST_F(WindowTest, F3AndF11ToggleOverlayAndFullscreen) {
    // isOn is a function, not a stored value, because it is asked again after each key press.
    struct Toggle {
        SDL_Keycode key;
        const char* what;
        std::function<bool()> isOn;
    };
    const std::vector<Toggle> toggles = {{SDLK_F3, "overlay", [this] { return window->overlayVisible(); }},
                                         {SDLK_F11, "fullscreen", [this] { return window->isFullscreen(); }}};
    for (const Toggle& t : toggles) {
        EXPECT_FALSE(t.isOn()) << t.what;
        key(t.key);
        pump();
        EXPECT_TRUE(t.isOn()) << t.what;
        for (int i = 0; i < 3; ++i) window->present(director);  // draws in that state
        key(t.key);
        pump();
        EXPECT_FALSE(t.isOn()) << t.what;
    }
}

TEST_F(WindowTest, OverlayShowsFrameTimes) {
    window->setOverlayVisible(true);
    for (int i = 0; i < 3; ++i) window->present(director);
    // The times differ from run to run, so only the fixed wording is looked for.
    EXPECT_NE(window->overlay().text().find("ms avg"), std::string::npos) << window->overlay().text();
}

TEST_F(WindowTest, F12SavesTheFrameInThePicturesFolderAndLogsThePath) {
    const fs::path pictures = scratchDir("pictures");
    // Set after the window was opened, so the folder has to be looked up when the key is pressed.
    EnvOverride env("XDG_PICTURES_DIR", pictures.string());
    // Throws away earlier lines, so the search below sees only what the key press logged.
    eng::takeLogLines();
    key(SDLK_F12);
    pump();
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(pictures)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    const std::string name = shots[0].filename().string();
    EXPECT_EQ(name.rfind("podstorm-", 0), 0u) << name;
    // The time in the name can't be foreseen, so only the length is compared; the fixed-width date
    // and time make it the same for any moment.
    EXPECT_EQ(name.size(), std::string("podstorm-20240101-120000.png").size()) << name;

    bool logged = false;
    for (const auto& line : eng::takeLogLines())
        logged = logged || line.find(shots[0].string()) != std::string::npos;
    EXPECT_TRUE(logged);

    SDL_Surface* png = IMG_Load(shots[0].string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(png->pixels)[0], png->format, &r, &g, &b);
    // The blue layer covers the whole view. Checking red as well catches swapped channels, which
    // would give red 255 and blue 0.
    EXPECT_EQ(b, 255) << "the scene's blue layer";
    EXPECT_EQ(r, 0);
    SDL_FreeSurface(png);
    fs::remove_all(pictures);
}

TEST_F(WindowTest, ScreenshotWritesThePresentedFrame) {
    const fs::path dir = scratchDir("shot");
    window->present(director);
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(window->screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(png->pixels)[kW * kH / 2], png->format, &r, &g, &b);
    EXPECT_EQ(b, 255);
    SDL_FreeSurface(png);
    // The folder "missing" was never made, so the write can't succeed and the call has to say so.
    EXPECT_FALSE(window->screenshot((dir / "missing" / "frame.png").string()));
    fs::remove_all(dir);
}

// --- the display check ---

struct DisplayCase {
    const char* name;
    // nullopt means the variable is unset during the case, whatever the machine running the tests
    // has.
    std::optional<std::string> videoDriver, display, wayland;
    bool expected;
};

class DisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTest, OnlyARealDisplayOrAnAskedForDriverCounts) {
    const DisplayCase& c = GetParam();
    const fs::path runtime = scratchDir("runtime");  // no Wayland socket to find by default
    // All four variables are fixed, since one left over from a desktop session could lead SDL to a
    // real display and change the result.
    EnvOverride driver("SDL_VIDEODRIVER", c.videoDriver), display("DISPLAY", c.display),
        wayland("WAYLAND_DISPLAY", c.wayland), xdg("XDG_RUNTIME_DIR", runtime.string());
    std::string why;
    {
        // The inner block ends the session before the last check, which needs video to be off
        // again.
        const auto video = eng::sdl::openDisplay(&why);
        EXPECT_EQ(video.has_value(), c.expected) << why;
        if (c.expected) {
            EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video stays started for the window";
        } else {
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a failed check leaves video off";
        }
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video stops with the last holder";
    fs::remove_all(runtime);
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, DisplayTest,
    ::testing::Values(DisplayCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, false},
                      DisplayCase{"AskedForDummy", "dummy", std::nullopt, std::nullopt, true},
                      // No X server answers there: SDL falls back to a driver without a display.
                      DisplayCase{"DeadXDisplay", std::nullopt, ":9173", std::nullopt, false},
                      DisplayCase{"AskedForAnUnknownDriver", "no-such-driver", std::nullopt, std::nullopt,
                                  false}),
    caseName<DisplayCase>);

// The window opened behind the check shares its video: closing the window leaves it running for
// the holder, and it stops with the holder.
TEST(DisplayVideoTest, AWindowOpenedWhileTheCheckHoldsVideoSharesIt) {
    EnvOverride driver("SDL_VIDEODRIVER", "dummy");
    eng::setLogEcho(false);
    std::string why;
    std::optional<eng::sdl::VideoSession> video = eng::sdl::openDisplay(&why);
    ASSERT_TRUE(video) << why;
    eng::sdl::WindowOptions options;
    options.width = 64;
    options.height = 64;
    std::string error;
    auto window = eng::sdl::SdlWindow::open(options, &error);
    ASSERT_TRUE(window) << error;
    window.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "still held by the check";
    video.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// --- where screenshots go ---

struct FolderCase {
    const char* name;
    // Which of the three places exist or are named in the case, in falling order of preference.
    // Each row takes away the winner of an earlier one, so the next place has to take over.
    bool picturesVar, homePictures, dataHomeVar;
    const char* expected;  // relative to the scratch root
};

class ScreenshotFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ScreenshotFolderTest, PicturesFolderElseTheDataFolder) {
    const FolderCase& c = GetParam();
    const fs::path root = scratchDir("folders");
    fs::create_directories(root / "home");
    if (c.homePictures) fs::create_directories(root / "home" / "Pictures");
    // Always pointed into the scratch root, so that the real home folder is neither read nor
    // written.
    EnvOverride home("HOME", (root / "home").string());
    EnvOverride pictures("XDG_PICTURES_DIR",
                         c.picturesVar ? std::optional<std::string>((root / "pics").string()) : std::nullopt);
    EnvOverride data("XDG_DATA_HOME",
                     c.dataHomeVar ? std::optional<std::string>((root / "data").string()) : std::nullopt);
    const std::string folder = eng::sdl::screenshotFolder();
    EXPECT_EQ(folder, (root / c.expected).string());
    // Neither "pics" nor "data" was created above, so this also checks that the folder is made
    // when it isn't there.
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Sdl, ScreenshotFolderTest,
                         ::testing::Values(FolderCase{"PicturesVariable", true, true, true, "pics"},
                                           FolderCase{"HomePictures", false, true, true, "home/Pictures"},
                                           FolderCase{"DataHome", false, false, true, "data/podstorm"},
                                           FolderCase{"DefaultDataFolder", false, false, false,
                                                      "home/.local/share/podstorm"}),
                         caseName<FolderCase>);

TEST(ScreenshotName, NamesCarryTheTimeAndNeverOverwrite) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 2 is March and must come out as
    // "03".
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    EXPECT_EQ(eng::sdl::screenshotFileName(t), "podstorm-20240307-090503.png");

    const fs::path dir = scratchDir("names");
    const std::string first = eng::sdl::newScreenshotPath(dir.string());
    // newScreenshotPath only picks a name. The empty file makes the first one taken, as a saved
    // screenshot would.
    std::FILE* f = std::fopen(first.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string second = eng::sdl::newScreenshotPath(dir.string());
    // Taken in the same second or the next: either way a new file.
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(second));
    fs::remove_all(dir);
}

TEST(Letterbox, FitsThePictureCentredAndMapsBackAtAnyDensity) {
    struct Case {
        const char* name;
        // Window sizes are in the units of mouse positions, output sizes in pixels; scale is
        // output pixels per game point.
        int windowW, windowH, outputW, outputH;
        float scale;
        int x, y;
        eng::Vec2 windowPoint, gamePoint;
    };
    const Case cases[] = {
        {"same size", 960, 640, 960, 640, 1, 0, 0, {10, 10}, {10, 630}},
        {"wider: bars left and right", 1280, 640, 1280, 640, 1, 160, 0, {160, 0}, {0, 640}},
        {"taller: bars above and below", 960, 960, 960, 960, 1, 0, 160, {480.5f, 800}, {480.5f, 0}},
        {"a dense display: pixels twice the window units",
         960,
         640,
         1920,
         1280,
         2,
         0,
         0,
         {0.5f, 0.5f},
         {0.5f, 639.5f}},
        {"half size", 480, 320, 480, 320, 0.5f, 0, 0, {240, 160}, {480, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = eng::sdl::fitLetterbox({960, 640}, c.windowW, c.windowH, c.outputW, c.outputH);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        // Taller case: window y 800 less the bar of 160 is 640, and 640 - 640 = 0, the bottom
        // edge. Dense case: 0.5 window units are 1 pixel, which at scale 2 is 0.5 points, so y is
        // 639.5. Half size: 160 / 0.5 = 320, and 640 - 320 = 320.
        const eng::Vec2 p = box.toGame(c.windowPoint.x, c.windowPoint.y);
        EXPECT_FLOAT_EQ(p.x, c.gamePoint.x);
        EXPECT_FLOAT_EQ(p.y, c.gamePoint.y);
    }
}

// Seventy samples go in and the last 60 stay. Equal shares of 10 and 20 average 15, while a single
// 100 left behind would raise both the average and the maximum.
TEST(FrameTimes, KeepsTheLastSamplesOnly) {
    eng::sdl::FrameTimes times;
    for (int i = 0; i < 10; ++i) times.add(100);  // pushed out by the 60 below
    for (int i = 0; i < 60; ++i) times.add(i % 2 == 0 ? 10 : 20);
    EXPECT_EQ(times.count(), eng::sdl::FrameTimes::kSamples);
    EXPECT_DOUBLE_EQ(times.averageMs(), 15);
    EXPECT_DOUBLE_EQ(times.maxMs(), 20);
    // Samples are numbered from the oldest: i = 0 added 10 and i = 59, being odd, added 20.
    EXPECT_DOUBLE_EQ(times.sample(0), 10);
    EXPECT_DOUBLE_EQ(times.sample(59), 20);
}

}  // namespace
