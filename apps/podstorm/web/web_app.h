#pragma once

#include <memory>
#include <string>

#include "engine/platform/clock.h"
#include "options.h"
#include "runtime.h"
#include "web_input.h"

namespace eng::sdl {
class SdlWindow;
}

// Where the page keeps the save: a folder backed by IndexedDB (see podstorm_glue.js).
constexpr const char* kWebSavePath = "/save/progress.sqlite";

// The game in the page. Played, it runs on the wall clock, one frame per animation frame of the
// browser. Driven (?driven in the address), it runs on the headless driver's virtual clock and
// advances only when the driver call asks it to, so the same script gives the same snapshot as
// --headless; the page still draws what there is and takes touches.
class WebApp {
public:
    WebApp(const Options& options, bool driven);
    ~WebApp();

    // Opens the canvas and the first screen; false (after logging why) when it cannot.
    bool start(std::string* error);
    // One animation frame of the browser.
    void animationFrame();
    // The driver call: runs the script's commands; returns "" or the error naming the line. The
    // played page takes no commands; an empty script only asks for the snapshot.
    std::string runScript(const std::string& script);
    std::string snapshotJson();

private:
    void handOverInput();

    Options options_;
    bool driven_;
    std::unique_ptr<eng::Clock> clock_;
    eng::VirtualClock* virtualClock_ = nullptr;  // the clock, when driven
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<eng::sdl::SdlWindow> window_;
    std::unique_ptr<WebInput> input_;
    WebInputHooks hooks_;
    double lastFrameMs_ = 0;
    int scriptCalls_ = 0;
    bool firstFrameShown_ = false;
};
