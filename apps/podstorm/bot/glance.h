#pragma once

#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class MenuItem;
class Node;
class Scene;
}  // namespace eng

// One thing on the screen, as a player sees it: where (window points), how big, what picture.
struct Sighting {
    const eng::Node* node = nullptr;  // which one it is, from glance to glance (never read through)
    eng::Vec2 at;
    eng::Vec2 size;
    std::string picture;
};

// A text on the screen and where it is drawn.
struct Caption {
    std::string text;
    eng::Rect box;
    bool green = false;  // drawn in green (the hangar's EQUIP caption of a weapon in a slot)
};

// What one look at the screen shows: only what is drawn (visible, not faded out, inside the
// window for the things of the arena), in window points, sorted by what it looks like. The
// autoplayer decides from this alone; nothing here comes from the game's own fields.
struct Glance {
    eng::Size window;
    bool podSeen = false;
    Sighting pod;
    bool arenaSeen = false;
    eng::Rect arena;                    // the arena's drawn boundary, in window points
    std::vector<Sighting> monsters;     // what kills on touch: monsters, bosses
    std::vector<Sighting> shots;        // monster shots
    std::vector<Sighting> miners;       // the harmless crystal miner, worth a crystal rain
    std::vector<Sighting> crystals;     // crystals to pick up
    std::vector<Sighting> parts;        // ship parts
    std::vector<Sighting> crates;       // ammunition crates
    std::vector<Sighting> arrows;       // the warning arrows at the screen's edges
    std::vector<Sighting> portals;      // a fully drawn portal
    bool hintCard = false;              // a new monster's card holds the battle in slow motion
    std::vector<Caption> captions;      // every text drawn
    std::vector<eng::MenuItem*> items;  // every menu item that can be pressed, in drawing order
    std::vector<eng::Rect> itemBoxes;   // their boxes: a tap there presses them

    // The first caption that is `text`, or that starts with it when `prefix`.
    const Caption* caption(const std::string& text, bool prefix = false) const;
    // The pressable item showing `name` (its text, picture or a caption drawn over it).
    eng::MenuItem* item(const std::string& name) const;
    // A caption's number: "Ammo: 37" gives 37; -1 when there is none.
    static long numberIn(const std::string& text);
};

Glance takeGlance(eng::Scene& scene, eng::Size window);

// The name an item shows: its text, else its picture.
std::string shownName(const eng::MenuItem& item);
