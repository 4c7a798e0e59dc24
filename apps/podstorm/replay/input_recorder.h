#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/output_file.h"
#include "engine/store/key_value_store.h"
#include "options.h"
#include "replay/replay_format.h"

// Writes a run's input log (docs/replay.md) as the run goes. Each frame's line is flushed, so the
// log of a run that crashed still plays up to its last frame.
class InputRecorder {
public:
    // Null, with `error` saying why, when the file cannot be written.
    static std::unique_ptr<InputRecorder> open(const std::string& path, std::string& error);

    // What the run starts from; written once, before launch.
    void start(const std::string& screen, int width, int height, uint64_t randomState,
               const eng::KeyValueStore& save, double launchClockMs);
    // Records every touch, key and stick the director queues from now on.
    void listen(eng::Director& director);

    void frame(float dt, double clockMs);
    void background(double clockMs);
    void foreground(double clockMs);
    void seed(long value);
    void store(const eng::KeyValueStore::Entry& entry);
    void set(const std::string& name, const std::string& value);
    void ad(const std::string& event, const std::string* payload);
    void snapshot();
    // Writes the last line and closes the file: "" when the whole log reached it, else the first
    // failure ("cannot write 'FILE': No space left on device").
    std::string end();

    bool failed() const { return file_->failed(); }

private:
    explicit InputRecorder(std::unique_ptr<eng::OutputFile> file) : file_(std::move(file)) {}
    // Hands the lines so far to the file, and flushes it.
    void flush();

    std::unique_ptr<eng::OutputFile> file_;
    std::ostringstream out_;  // lines not yet handed to the file
};

// The recording a run asks for with --record, as the headless driver and the window both start it:
// opened, given what the run starts from (the clock read only then), listening to the director.
// True with a null recorder when nothing is recorded; false, with `error`, when the file cannot be
// written.
bool startRecording(const Options& options, const eng::KeyValueStore& save, eng::Director& director,
                    const std::function<double()>& launchClockMs, std::unique_ptr<InputRecorder>& recorder,
                    std::string& error);
