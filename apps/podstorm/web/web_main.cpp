// podstorm in the browser: the page (podstorm.html) loads the pack and the save, then runs this.
// Arguments come from the page's address: ?driven for the driver call, ?start=NAME for --start.

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "driver/snapshot.h"
#include "engine/platform/log.h"
#include "web_app.h"

namespace {
std::unique_ptr<WebApp> app;  // lives as long as the page; main() returns into the browser's loop

void animationFrame() { app->animationFrame(); }
}  // namespace

// The driver call: runs script commands (the --headless ones, newline-separated) and answers
// {"snapshot": ...} or {"error": "call N:LINE: ..."} as JSON; podstorm_glue.js wraps it as
// podstorm.run(script), whose promise also waits for the save to reach IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE const char* podstorm_web_run(const char* script) {
    static std::string answer;
    Json out = Json::object();
    if (!app) {
        out["error"] = "the game has not started";
    } else if (std::string error = app->runScript(script ? script : ""); !error.empty()) {
        out["error"] = error;
    } else {
        out["snapshot"] = Json::parse(app->snapshotJson());
    }
    answer = out.dump(-1, ' ', false, Json::error_handler_t::replace);
    return answer.c_str();
}

int main(int argc, char** argv) {
    Options options;
    bool driven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--driven") == 0)
            driven = true;
        else if (std::strcmp(argv[i], "--start") == 0 && i + 1 < argc)
            options.start = argv[++i];
    }
    // The driven page is quiet in the console, as --headless is on a terminal.
    eng::setLogEcho(!driven);
    app = std::make_unique<WebApp>(options, driven);
    std::string error;
    if (!app->start(&error)) {
        std::fprintf(stderr, "podstorm: %s\n", error.c_str());
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's arguments are $0...
        EM_ASM({ Module.podstormFailed(UTF8ToString($0)); }, error.c_str());
#pragma clang diagnostic pop
        app.reset();
        return 1;
    }
    EM_ASM({ Module.podstormStarted(); });
    emscripten_set_main_loop(animationFrame, 0, 0);
    return 0;
}
