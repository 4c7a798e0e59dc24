/*
 * Turns a run into text lines as it happens. startRecording opens the file, writes the starting
 * conditions and then attaches to the director's input, in that order, because a replay reads all
 * header lines before the first event. Input and other events collect in out_ and go to the file
 * together with the frame line that follows them, so their order in the log is the order in which
 * they were recorded.
 */
#include "replay/input_recorder.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "game/common/settings.h"

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string& error) {
    std::unique_ptr<eng::OutputFile> file = eng::OutputFile::create(path, error);
    if (!file) return nullptr;
    // The constructor is private, which is why make_unique cannot be used.
    return std::unique_ptr<InputRecorder>(new InputRecorder(std::move(file)));
}

void InputRecorder::flush() {
    // str(), not view(): the browser build's libc++ 13 has no ostringstream::view.
    file_->write(out_.str());
    // Emptying the buffer after the write keeps the same lines from being written again by the
    // next flush.
    out_.str({});
    file_->flush();
}

void InputRecorder::start(const std::string& screen, int width, int height, uint64_t randomState,
                          const eng::KeyValueStore& save, double launchClockMs) {
    out_ << kReplayMagic << "\n";
    out_ << "screen " << replayWord(screen.empty() ? "splash" : screen) << "\n";
    out_ << "window " << width << " " << height << "\n";
    out_ << "random " << randomState << "\n";
    const Settings& settings = AppSettings::instance().values();
    out_ << "settings " << replayNumber(settings.musicVolume) << " " << replayNumber(settings.effectsVolume)
         << " " << (settings.fullscreen ? "true" : "false") << "\n";
    for (const auto& e : save.entries()) out_ << "save " << replayEntry(e) << "\n";
    for (const auto& line : eng::capturedLogLines()) out_ << "log " << replayWord(line) << "\n";
    // This line has to be the last of the header: the parser treats whatever follows it as events.
    out_ << "launch " << replayNumber(launchClockMs) << "\n";
    flush();
}

void InputRecorder::listen(eng::Director& director) {
    eng::Director::InputTap tap;
    // The taps capture this, so the recorder has to live for as long as the director may call
    // them. The cast needs both phase enums to number their phases alike.
    tap.touch = [this](eng::Director::TouchPhase phase, int id, eng::Vec2 p) {
        out_ << "touch " << replayPhaseName(static_cast<ReplayEvent::Phase>(phase)) << " " << id << " "
             << replayNumber(p.x) << " " << replayNumber(p.y) << "\n";
    };
    tap.key = [this](bool down, eng::Key key) { out_ << replayKey(down, key) << "\n"; };
    tap.stick = [this](eng::Stick stick, eng::Vec2 p) { out_ << replayStick(stick, p.x, p.y) << "\n"; };
    director.setInputTap(std::move(tap));
}

void InputRecorder::frame(float dt, double clockMs) {
    out_ << "frame " << replayNumber(dt) << " " << replayNumber(clockMs) << "\n";
    flush();
}

void InputRecorder::background(double clockMs) { out_ << "background " << replayNumber(clockMs) << "\n"; }
void InputRecorder::foreground(double clockMs) { out_ << "foreground " << replayNumber(clockMs) << "\n"; }
void InputRecorder::seed(long value) { out_ << "seed " << value << "\n"; }
void InputRecorder::store(const eng::KeyValueStore::Entry& entry) {
    out_ << "store " << replayEntry(entry) << "\n";
}

void InputRecorder::set(const std::string& name, const std::string& value) {
    out_ << "set " << replayWord(name) << " " << replayWord(value) << "\n";
}

void InputRecorder::ad(const std::string& event, const std::string* payload) {
    out_ << "ad " << replayWord(event);
    // No payload and an empty one stay apart: null adds no word, while an empty string is written
    // as "%".
    if (payload) out_ << " " << replayWord(*payload);
    out_ << "\n";
}

void InputRecorder::snapshot() { out_ << "snapshot\n"; }

std::string InputRecorder::end() {
    out_ << "end\n";
    flush();
    return file_->close();
}

bool startRecording(const Options& options, const eng::KeyValueStore& save, eng::Director& director,
                    const std::function<double()>& launchClockMs, std::unique_ptr<InputRecorder>& recorder,
                    std::string& error) {
    // Not recording counts as success, and the recorder is left untouched.
    if (options.record.empty()) return true;
    recorder = InputRecorder::open(options.record, error);
    if (!recorder) return false;
    recorder->start(options.start, options.width, options.height, eng::globalRandom().state(), save,
                    launchClockMs());
    recorder->listen(director);
    return true;
}
