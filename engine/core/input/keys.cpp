/*
 * Translates between key codes and the names scripts use, through two tables, one for the keyboard
 * and one for the gamepad. A search by name scans one table and ignores case, while a search by
 * code scans both. The tables stay apart because names such as "A" and "Up" occur in each, so a
 * caller must know which device a name is meant for.
 */
#include "engine/core/input/keys.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

struct Named {
    Key key;
    std::string_view name;
};

constexpr std::array kKeyNames = {
    Named{Key::Left, "Left"},   Named{Key::Right, "Right"},   Named{Key::Up, "Up"},
    Named{Key::Down, "Down"},   Named{Key::W, "W"},           Named{Key::A, "A"},
    Named{Key::S, "S"},         Named{Key::D, "D"},           Named{Key::Q, "Q"},
    Named{Key::E, "E"},         Named{Key::Tab, "Tab"},       Named{Key::Space, "Space"},
    Named{Key::Enter, "Enter"}, Named{Key::Escape, "Escape"},
};

constexpr std::array kPadNames = {
    Named{Key::PadA, "A"},
    Named{Key::PadB, "B"},
    Named{Key::PadX, "X"},
    Named{Key::PadY, "Y"},
    Named{Key::PadStart, "Start"},
    Named{Key::PadBack, "Back"},
    Named{Key::PadUp, "Up"},
    Named{Key::PadDown, "Down"},
    Named{Key::PadLeft, "Left"},
    Named{Key::PadRight, "Right"},
    Named{Key::PadLeftShoulder, "LeftShoulder"},
    Named{Key::PadRightShoulder, "RightShoulder"},
};

// The casts to unsigned char are needed: std::tolower is undefined for most negative values, which
// a plain char may hold for bytes above 127.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <size_t N>
std::optional<Key> find(const std::array<Named, N>& names, std::string_view name) {
    for (const Named& n : names)
        if (sameIgnoringCase(n.name, name)) return n.key;
    return std::nullopt;
}

}  // namespace

std::string_view keyName(Key key) {
    for (const Named& n : kKeyNames)
        if (n.key == key) return n.name;
    for (const Named& n : kPadNames)
        if (n.key == key) return n.name;
    // Reached by a value that is in neither table, so a new Key needs a row in one of them to get
    // a name.
    return "?";
}

std::optional<Key> keyFromName(std::string_view name) {
    // Return is what the key says on most keyboards.
    if (sameIgnoringCase(name, "Return")) return Key::Enter;
    // The aliases work one way: "Esc" gives Key::Escape, but keyName gives back "Escape".
    if (sameIgnoringCase(name, "Esc")) return Key::Escape;
    return find(kKeyNames, name);
}

std::optional<Key> padButtonFromName(std::string_view name) { return find(kPadNames, name); }

// Relies on the order of the enum: PadA is the first gamepad button and no keyboard key comes
// after it. A keyboard key added at the end would count as a pad button.
bool isPadButton(Key key) { return static_cast<int>(key) >= static_cast<int>(Key::PadA); }

}  // namespace eng
