// The real window under a virtual X server with no window manager: F11 there and back gives the
// first picture again, and F12 writes the picture the window shows.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/window/sdl_window.h"
#include "engine/core/director.h"
#include "engine/core/nodes/layer.h"
#include "engine/core/nodes/scene.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"

namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Opens a real SDL window on a scene of known colours, sends it made-up key events and compares
// the pictures it writes. SetUp builds the scene, press() pushes a key and settle() runs the
// event, step and present rounds that let the change take effect; only then do shot() and
// lastF12() read a file back. Pictures are converted to ARGB on loading, so pixels compare as
// plain 32-bit numbers. The files live in a folder named after the process, which TearDown
// removes.
SurfacePtr loadArgb(const fs::path& path) {
    SurfacePtr loaded(IMG_Load(path.string().c_str()), &SDL_FreeSurface);
    // A unique_ptr with a function pointer as deleter has no default constructor, so even the null
    // result has to name SDL_FreeSurface.
    if (!loaded) return SurfacePtr(nullptr, &SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
}

// The pitch is the length of a row in bytes and may include padding, so rows are stepped by pitch
// / 4 and not by the width. This holds only for formats of four bytes a pixel, as loadArgb
// returns.
Uint32 pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

// How many pixels differ; pictures of another size differ everywhere.
long differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    // One more than the picture has pixels, a count that no comparison of equal sizes can reach:
    // 153601 for 480 x 320.
    if (a.w != b.w || a.h != b.h) return static_cast<long>(a.w) * a.h + 1;
    long count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) count += pixel(a, x, y) != pixel(b, x, y) ? 1 : 0;
    return count;
}

class FullscreenToggleTest : public ::testing::Test {
protected:
    static constexpr int kW = 480, kH = 320;

    FullscreenToggleTest() : director({kW, kH}, clock) {}

    void SetUp() override {
        // A skip in SetUp leaves out the test body but TearDown still runs, then with no window
        // opened.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        eng::setLogEcho(false);
        folder = fs::temp_directory_path() / ("podstorm-fullscreen-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same number may have left, since lastF12 takes
        // any file it finds.
        fs::remove_all(folder);
        fs::create_directories(folder / "pictures");
        ::setenv("XDG_PICTURES_DIR", (folder / "pictures").string().c_str(), 1);

        eng::sdl::WindowOptions options;
        options.width = kW;
        options.height = kH;
        std::string error;
        window = eng::sdl::SdlWindow::open(options, &error);
        ASSERT_NE(window, nullptr) << error;

        // Blue with a red band along the top and a green block in the lower left: a shift, a
        // clip or swapped colours all show.
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({0, 0, 255}, 255, {kW, kH}));
        auto top = eng::LayerColor::create({255, 0, 0}, 255, {kW, 40});
        // The scene's y grows upwards: a 40 high band placed at 280 fills 280 to 320, the top rows
        // of the picture. The green block stays at the origin, the lower left.
        top->setPosition(0, kH - 40);
        scene->addChild(top);
        scene->addChild(eng::LayerColor::create({0, 255, 0}, 255, {120, 80}));
        director.runWithScene(scene);
        settle();
    }
    void TearDown() override {
        // The window closes while the director it presented is still alive.
        window.reset();
        eng::takeLogLines();
        eng::setLogEcho(true);
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder, ec);
    }

    // Frames for a while, so the X server's answers to a change (sizes, exposes) arrive.
    void settle() {
        // Twenty rounds with a 10 ms pause take at least 200 ms of real time, which is what the X
        // server needs; the virtual clock does not move. Events are pumped before the frame is
        // presented, so a new size is known when the picture is drawn.
        for (int i = 0; i < 20; ++i) {
            window->pumpEvents(director, hooks);
            director.stepFrame(1.0f / 60);
            window->present(director);
            SDL_Delay(10);
        }
    }
    void press(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // The event carries the window's own ID, as one from a real keyboard would, and waits in
        // SDL's queue until settle() pumps it.
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
        settle();
    }
    SurfacePtr shot(const std::string& name) {
        const fs::path path = folder / name;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a failed write the caller gets null.
        EXPECT_TRUE(window->screenshot(path.string()));
        return loadArgb(path);
    }
    // The picture the last F12 wrote.
    SurfacePtr lastF12() {
        fs::path newest;
        for (const auto& entry : fs::directory_iterator(folder / "pictures"))
            if (newest.empty() || entry.path().filename() > newest.filename()) newest = entry.path();
        SurfacePtr picture = loadArgb(newest);
        // Removed once loaded, so the next call can only find a picture written after this one.
        fs::remove(newest);
        return picture;
    }

    fs::path folder;
    eng::VirtualClock clock;
    // Must stay below the clock, which is passed to its constructor; members are built in the
    // order of declaration.
    eng::Director director;
    std::unique_ptr<eng::sdl::SdlWindow> window;
    eng::sdl::WindowHooks hooks;
};

TEST_F(FullscreenToggleTest, TwiceGivesTheFirstPictureBackAndF12WritesWhatIsShown) {
    const SurfacePtr first = shot("first.png");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->w, kW);
    ASSERT_EQ(first->h, kH);
    // Surface rows count downwards, so row 5 lies in the 40 row band at the top, and row 310 below
    // lies in the green block, which covers rows 240 to 319.
    EXPECT_EQ(pixel(*first, kW / 2, 5), 0xFFFF0000u) << "the red band along the top";
    EXPECT_EQ(pixel(*first, 10, kH - 10), 0xFF00FF00u) << "the green block in the lower left";
    EXPECT_EQ(pixel(*first, kW / 2, kH / 2), 0xFF0000FFu) << "blue elsewhere";

    press(SDLK_F11);
    ASSERT_TRUE(window->isFullscreen());
    press(SDLK_F12);
    const SurfacePtr full = lastF12();
    ASSERT_NE(full, nullptr);
    // The whole picture, scaled to the screen with its shape kept.
    EXPECT_EQ(full->w * kH, full->h * kW) << full->w << "x" << full->h;
    EXPECT_GT(full->w, kW);
    // Takes window coordinates and scales them to the larger picture: in one 1152 wide, x = 240
    // reads column 576.
    const auto at = [&](int x, int y) { return pixel(*full, x * full->w / kW, y * full->h / kH); };
    EXPECT_EQ(at(kW / 2, 5), 0xFFFF0000u) << "full screen: the top is there";
    EXPECT_EQ(at(10, kH - 10), 0xFF00FF00u) << "full screen: the lower left is there";
    EXPECT_EQ(at(kW / 2, kH / 2), 0xFF0000FFu) << "full screen: blue in the middle";
    EXPECT_EQ(at(kW - 3, kH - 3), 0xFF0000FFu) << "full screen: the lower right is there";

    press(SDLK_F11);
    ASSERT_FALSE(window->isFullscreen());
    EXPECT_EQ(differingPixels(*shot("back.png"), *first), 0) << "the window after F11 twice";
    press(SDLK_F12);
    const SurfacePtr back = lastF12();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(differingPixels(*back, *first), 0) << "F12 after F11 twice";
}

}  // namespace
