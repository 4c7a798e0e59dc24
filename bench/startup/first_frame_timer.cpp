// Times a program's start-up the same way for any program: reads the steady clock, starts the
// program with its stdout and stderr on a pipe, and waits for its line "first frame presented
// (steady clock T ms)". T is the program's own reading of the same clock (CLOCK_MONOTONIC, what
// std::chrono::steady_clock reads on Linux) just after its first present, so the figure does not
// depend on when this side gets to read the pipe. Prints "first-frame-ms F exit-ms E": spawn to
// the first present, and spawn to exit. Exit code 1 when the program ends without the line or
// fails. Usage: first_frame_timer PROGRAM [ARGS...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

constexpr const char* kMarker = "first frame presented (steady clock ";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    int out[2];
    if (pipe(out) != 0) return 2;
    // The game reports its first present only when asked.
    setenv("PODSTORM_REPORT_FIRST_FRAME", "1", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const double spawned = steadyMs();
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawnError != 0) {
        std::fprintf(stderr, "first_frame_timer: cannot start %s: %s\n", argv[1], std::strerror(spawnError));
        return 2;
    }
    // Everything the program says is passed on to our stderr, for the log.
    std::FILE* lines = fdopen(out[0], "r");
    double firstFrame = -1;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, lines)) {
        std::fputs(buffer, stderr);
        const char* at = std::strstr(buffer, kMarker);
        if (at && firstFrame < 0) firstFrame = std::strtod(at + std::strlen(kMarker), nullptr) - spawned;
    }
    std::fclose(lines);
    int status = 0;
    waitpid(pid, &status, 0);
    const double exited = steadyMs() - spawned;
    if (firstFrame < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "first_frame_timer: %s ended (status %d) %s\n", argv[1], status,
                     firstFrame < 0 ? "without presenting a frame" : "with a failure");
        return 1;
    }
    std::printf("first-frame-ms %.2f exit-ms %.2f\n", firstFrame, exited);
    return 0;
}
