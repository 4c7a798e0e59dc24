/*
 * Reads an input log into a Replay and, the other way round, formats the pieces that log lines are
 * made of. parseReplay goes through the text once: lines before 'launch' go to readHeaderLine,
 * lines after it to readEvent, which also carries the clock forward. The helpers below them report
 * a bad value by throwing LineError, and parseReplay turns that into a line number and a message.
 * The replay... functions at the end mirror the readers, so a change to the form of a word, number
 * or entry has to be made on both sides.
 */
#include "replay/replay_format.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "driver/script.h"
#include "engine/store/store_key.h"

namespace {

using Entry = eng::KeyValueStore::Entry;

// The position in this table is the value of ReplayEvent::Phase. Reading and writing both rely on
// that, so the order must follow the enum.
constexpr const char* kPhaseNames[] = {"began", "moved", "ended", "cancelled"};

// Carries no line number, since the helpers do not know it; parseReplay adds the one it is at.
struct LineError {
    std::string message;
};

// Marked noreturn so that the compiler knows a value is not used after its check has failed.
[[noreturn]] void fail(const std::string& message) { throw LineError{message}; }

// Characters that go into a word unescaped. The blank separates words, '%' starts an escape and
// '#' a comment line. The argument is unsigned so that bytes from 0x80 up compare as large numbers
// and are escaped too.
bool isPlain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%' && c != '#'; }

// Takes both letter cases, though replayWord writes capitals only.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string unescape(const std::string& word) {
    // A lone '%' stands for the empty word, which could not otherwise be seen between blanks.
    if (word == "%") return {};
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Both digits must lie inside the word. In "%41" they give 4 x 16 + 1 = 65, the letter A;
        // "%4" is too short, yields -1 and fails.
        const int hi = i + 2 < word.size() ? hexDigit(word[i + 1]) : -1;
        const int lo = i + 2 < word.size() ? hexDigit(word[i + 2]) : -1;
        if (hi < 0 || lo < 0) fail("'" + word + "' has a '%' not followed by two hex digits");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        // Counting '\r' as a blank lets files with CRLF line ends be read. A run of blanks
        // separates just once, so no word in the result is empty.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// n does not count the verb. The list must hold at least that verb, which parseReplay ensures by
// skipping blank lines.
void expectWords(const std::vector<std::string>& w, size_t n) {
    if (w.size() != n + 1) fail("'" + w[0] + "' takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
}

long integer(const std::string& w) {
    auto v = parseInteger(w);
    if (!v) fail("'" + w + "' is not an integer");
    return *v;
}

double number(const std::string& w) {
    auto v = parseNumber(w);
    if (!v) fail("'" + w + "' is not a number");
    return *v;
}

float floatNumber(const std::string& w) {
    const double v = number(w);
    // Tested before the cast, because converting a double beyond the float range is undefined:
    // 1e39 is a fine double but is refused here.
    if (std::abs(v) > std::numeric_limits<float>::max()) fail("'" + w + "' is out of range");
    return static_cast<float>(v);
}

// The same range a script's `stick` keeps to.
float stickAxis(const std::string& w) {
    const double v = number(w);
    // Written as "not inside the range" so that a NaN, for which every comparison is false, would
    // be refused as well.
    if (!(v >= -1 && v <= 1)) fail("a stick position runs from -1 to 1, not '" + w + "'");
    return static_cast<float>(v);
}

double clockReading(const std::string& w, double previous) {
    const double v = number(w);
    // An equal reading is allowed, so several events may share one moment.
    if (v < previous) fail("the clock goes back (" + w + " after " + replayNumber(previous) + ")");
    return v;
}

// Reads the key, type and value of both 'save' and 'store' lines. The words still include the
// verb, so the key is at index 1.
Entry entry(const std::vector<std::string>& w) {
    expectWords(w, 3);
    Entry e;
    e.key = unescape(w[1]);
    if (e.key.empty()) fail("an empty key is not allowed");
    if (!eng::isValidStoreKey(e.key)) fail(std::string(eng::kStoreKeyRule));
    if (w[2] == "boolean") {
        auto b = parseBoolean(w[3]);
        if (!b) fail("a boolean is true or false, not '" + w[3] + "'");
        e.type = Entry::Boolean;
        e.value = *b ? 1 : 0;
    } else if (w[2] == "integer") {
        const long v = integer(w[3]);
        // The range is checked while the number is still a long, as the cast below would silently
        // change a larger one.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            fail("'" + w[3] + "' is not a 32-bit integer");
        e.type = Entry::Integer;
        e.value = static_cast<int32_t>(v);
    } else {
        fail("a value's type is integer or boolean, not '" + w[2] + "'");
    }
    return e;
}

// Header lines may come in any order. 'save' and 'log' lines add up, while a repeated line of the
// other kinds replaces the earlier one, and one that is absent leaves the value of a fresh Replay.
void readHeaderLine(const std::vector<std::string>& w, Replay& replay) {
    const std::string& verb = w[0];
    if (verb == "screen") {
        expectWords(w, 1);
        replay.screen = unescape(w[1]);
    } else if (verb == "window") {
        expectWords(w, 2);
        const long width = integer(w[1]), height = integer(w[2]);
        if (width < 64 || height < 64 || width > 8192 || height > 8192)
            fail("a window is 64 to 8192 points each way");
        replay.width = static_cast<int>(width);
        replay.height = static_cast<int>(height);
    } else if (verb == "random") {
        expectWords(w, 1);
        uint64_t state = 0;
        const auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), state);
        // Comparing end with the end of the word refuses trailing characters such as "12x". The
        // largest state accepted is 2^48 - 1 = 281474976710655.
        if (ec != std::errc() || end != w[1].data() + w[1].size() || state >= (uint64_t{1} << 48))
            fail("the random state is a 48-bit unsigned integer, not '" + w[1] + "'");
        replay.randomState = state;
    } else if (verb == "settings") {
        expectWords(w, 3);
        const float music = floatNumber(w[1]), effects = floatNumber(w[2]);
        const auto fullscreen = parseBoolean(w[3]);
        // All three values are checked before the first is stored.
        if (!(music >= 0 && music <= 1 && effects >= 0 && effects <= 1) || !fullscreen)
            fail("settings are two levels from 0 to 1 and true or false");
        replay.musicVolume = music;
        replay.effectsVolume = effects;
        replay.fullscreen = *fullscreen;
    } else if (verb == "log") {
        expectWords(w, 1);
        replay.log.push_back(unescape(w[1]));
    } else if (verb == "save") {
        std::vector<std::string> rest(w.begin(), w.end());
        replay.save.push_back(entry(rest));
    } else {
        fail("'" + verb + "' is not a header line (screen, window, random, settings, save, log or launch)");
    }
}

// clock is the latest reading so far and is updated by frame, background and foreground lines. The
// other events carry no time of their own; their place between those lines is what dates them.
ReplayEvent readEvent(const std::vector<std::string>& w, double& clock) {
    const std::string& verb = w[0];
    ReplayEvent e;
    if (verb == "frame") {
        expectWords(w, 2);
        e.kind = ReplayEvent::Frame;
        e.dt = floatNumber(w[1]);
        // A step of zero is accepted.
        if (!(e.dt >= 0)) fail("a frame's step must not be negative");
        e.clockMs = clock = clockReading(w[2], clock);
    } else if (verb == "touch") {
        expectWords(w, 4);
        e.kind = ReplayEvent::Touch;
        bool known = false;
        for (int i = 0; i < 4; ++i) {
            if (w[1] == kPhaseNames[i]) {
                e.phase = static_cast<ReplayEvent::Phase>(i);
                known = true;
            }
        }
        if (!known) fail("a touch is began, moved, ended or cancelled, not '" + w[1] + "'");
        const long id = integer(w[2]);
        if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
            fail("'" + w[2] + "' is not a touch id");
        e.touchId = static_cast<int>(id);
        e.x = floatNumber(w[3]);
        e.y = floatNumber(w[4]);
    } else if (verb == "key" || verb == "pad") {
        expectWords(w, 2);
        e.kind = ReplayEvent::KeyPress;
        if (w[1] != "down" && w[1] != "up") fail("a key goes down or up, not '" + w[1] + "'");
        e.down = w[1] == "down";
        // Keys and gamepad buttons become the same kind of event; the verb only decides which set
        // of names is searched.
        const auto key = verb == "key" ? eng::keyFromName(w[2]) : eng::padButtonFromName(w[2]);
        if (!key)
            fail("unknown " + std::string(verb == "key" ? "key" : "gamepad button") + " '" + w[2] + "'");
        e.key = *key;
    } else if (verb == "stick") {
        expectWords(w, 3);
        e.kind = ReplayEvent::StickMove;
        if (w[1] != "left" && w[1] != "right") fail("the stick is left or right, not '" + w[1] + "'");
        e.stick = w[1] == "left" ? eng::Stick::Left : eng::Stick::Right;
        e.x = stickAxis(w[2]);
        e.y = stickAxis(w[3]);
    } else if (verb == "background" || verb == "foreground") {
        expectWords(w, 1);
        e.kind = verb == "background" ? ReplayEvent::Background : ReplayEvent::Foreground;
        e.clockMs = clock = clockReading(w[1], clock);
    } else if (verb == "seed") {
        expectWords(w, 1);
        e.kind = ReplayEvent::Seed;
        e.seed = integer(w[1]);
    } else if (verb == "store") {
        e.kind = ReplayEvent::Store;
        e.entry = entry(w);
    } else if (verb == "set") {
        expectWords(w, 2);
        e.kind = ReplayEvent::Set;
        e.name = unescape(w[1]);
        e.value = unescape(w[2]);
    } else if (verb == "ad") {
        if (w.size() < 2 || w.size() > 3) fail("'ad' takes an event and an optional payload");
        e.kind = ReplayEvent::Ad;
        e.name = unescape(w[1]);
        // "ad NAME %" has a payload that is empty, whereas "ad NAME" has none, and the flag keeps
        // the two apart.
        e.hasPayload = w.size() == 3;
        if (e.hasPayload) e.value = unescape(w[2]);
    } else if (verb == "snapshot") {
        expectWords(w, 0);
        e.kind = ReplayEvent::Snapshot;
    } else {
        fail("unknown event '" + verb + "'");
    }
    return e;
}

}  // namespace

// On success error is left untouched; on failure no partly read replay is returned.
std::optional<Replay> parseReplay(const std::string& text, ReplayParseError& error) {
    std::istringstream in(text);
    std::string line;
    Replay replay;
    int number = 0;
    bool launched = false, ended = false;
    double clock = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            if (number == 1) {
                // The first line is compared whole and not split into words, so a '\r' left by a
                // CRLF ending has to be removed here.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line != kReplayMagic)
                    fail(std::string("not a podstorm replay: the first line must be '") + kReplayMagic + "'");
                continue;
            }
            if (line.find('\0') != std::string::npos) fail("a replay is text; this line holds a NUL byte");
            const auto w = splitWords(line);
            // Comments are recognised after splitting, so they may be indented. A '#' later in a
            // line does not start one.
            if (w.empty() || w[0][0] == '#') continue;
            if (ended) fail("nothing may follow 'end'");
            if (w[0] == "end") {
                expectWords(w, 0);
                if (!launched) fail("'end' before 'launch'");
                ended = true;
            } else if (w[0] == "launch") {
                if (launched) fail("a second 'launch'");
                expectWords(w, 1);
                // Compared with 0, so a negative launch time is refused. The first event's reading
                // is then measured against this one.
                replay.launchClockMs = clock = clockReading(w[1], 0);
                launched = true;
            } else if (!launched) {
                readHeaderLine(w, replay);
            } else {
                replay.events.push_back(readEvent(w, clock));
                replay.events.back().line = number;
            }
        }
        if (number == 0) {
            number = 1;
            fail("the file is empty");
        }
        // Only 'launch' is required. A log without 'end' is accepted, so one cut off in the middle
        // of a run can still be read.
        if (!launched) {
            ++number;
            fail("the file ends before its 'launch' line");
        }
    } catch (const LineError& e) {
        error = {number, e.message};
        return std::nullopt;
    }
    return replay;
}

std::string replayWord(const std::string& text) {
    if (text.empty()) return "%";  // an empty word would vanish between blanks
    std::string out;
    for (unsigned char c : text) {
        if (isPlain(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the closing zero. A blank becomes "%20".
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// The shortest text that reads back to the same value; a standard library without the
// floating-point std::to_chars (the browser build's) writes enough digits instead.
std::string replayNumber(double v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    char buffer[64];
    // 17 significant digits are enough for any double to read back unchanged.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
#endif
}

// Kept apart from the double version so that a float gets its own shortest form: 0.1f is written
// as "0.1", where widening it first would give "0.10000000149011612".
std::string replayNumber(float v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
#endif
}

// Produces the three words that entry() reads after the verb, for example "level integer 3".
std::string replayEntry(const Entry& e) {
    return replayWord(e.key) + (e.type == Entry::Boolean ? (e.value ? " boolean true" : " boolean false")
                                                         : " integer " + std::to_string(e.value));
}

// The phase indexes the table without a check, so it has to be one of the four named there.
const char* replayPhaseName(ReplayEvent::Phase phase) { return kPhaseNames[phase]; }

// The verb must match the set of names the key belongs to, because the reader looks the name up
// only there. The name is written without escaping, so it has to be a single word.
std::string replayKey(bool down, eng::Key key) {
    return std::string(eng::isPadButton(key) ? "pad " : "key ") + (down ? "down " : "up ") +
           std::string(eng::keyName(key));
}

std::string replayStick(eng::Stick stick, float x, float y) {
    return std::string("stick ") + (stick == eng::Stick::Left ? "left " : "right ") + replayNumber(x) + " " +
           replayNumber(y);
}
