/*
 * Turns the drawn node tree of a scene into a Glance. takeGlance first searches the tree for the
 * pod's picture to learn which layer is the arena, then walks it once from the root. Visible nodes
 * with text become captions, and those with a picture are sorted into lists by its name, with
 * different rules inside and outside the arena layer. The pressable items are added last, and
 * Glance's lookups then work on these lists alone. The node and item pointers are not owned.
 */
#include "bot/glance.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/nodes/menu.h"
#include "engine/core/nodes/menu_lookup.h"
#include "engine/core/nodes/node.h"
#include "engine/core/nodes/scene.h"

namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
// Searching backwards from position 0 can match only there, so the rest of the text is not
// scanned.
bool starts(const std::string& text, const char* part) { return text.rfind(part, 0) == 0; }

// "pod1_idle_2.png", "pod3_thrust_1.png": the pod in the arena (not the hangar's "pod (2).png").
bool isPodFrame(const std::string& p) {
    // The length test guards p[3]. "pod1_idle_2.png" has a digit there and passes; "pod (2).png"
    // has a space and fails.
    return p.size() > 3 && starts(p, "pod") && std::isdigit(static_cast<unsigned char>(p[3]));
}
// A death frame still leads findArenaLayer to the arena, but the pod is not reported as seen while
// it shows.
bool isPodPicture(const std::string& p) { return isPodFrame(p) && !has(p, "death"); }

struct Walker {
    Glance& out;
    const eng::Node* arenaLayer = nullptr;
    eng::Rect window;

    // Partly visible boxes count, and so do boxes that only touch the window's edge.
    static bool onScreen(const eng::Rect& box, const eng::Rect& window) {
        return box.maxX() >= window.minX() && box.minX() <= window.maxX() && box.maxY() >= window.minY() &&
               box.minY() <= window.maxY();
    }

    void sort(const eng::Node& node, const std::string& p, bool inArena) {
        if (!inArena) {
            if (p == "warning.png") out.arrows.push_back(sighting(node, node.getWorldBoundingBox(), p));
            if (starts(p, "hint_monster")) out.hintCard = true;
            return;
        }
        // Kept without the onScreen test, so the box may reach far outside the window; its origin
        // can then be negative.
        if (p == "boundary.png") {
            out.arenaSeen = true;
            out.arena = node.getWorldBoundingBox();
            return;
        }
        // Must come before listFor, where an effect picture with "_monster_" in its name would
        // count as a monster.
        if (starts(p, "effect_")) return;
        // What it looks like first: the box (a walk up the tree) only for what is kept.
        const bool pod = isPodPicture(p);
        std::vector<Sighting>* into = pod ? nullptr : listFor(node, p);
        if (!pod && !into) return;
        const eng::Rect box = node.getWorldBoundingBox();
        if (!onScreen(box, window) || box.size.width <= 0) return;
        if (pod) {
            out.podSeen = true;
            out.pod = sighting(node, box, p);
        } else {
            into->push_back(sighting(node, box, p));
        }
    }

    // The list an arena thing other than the pod goes to, or nullptr when the autoplayer ignores it.
    std::vector<Sighting>* listFor(const eng::Node& node, const std::string& p) {
        // Of the names with "_monster_", meat and hint pictures fall through to the tests below;
        // the others are shots if they contain "projectile", else monsters.
        if (has(p, "_monster_") && !has(p, "_meat_") && !starts(p, "hint"))
            return has(p, "projectile") ? &out.shots : &out.monsters;
        if (starts(p, "crystal_miner")) return &out.miners;
        if (starts(p, "new_crystalDrop") || starts(p, "asset_crystal_")) return &out.crystals;
        if (has(p, "_Part_")) return &out.parts;
        if (starts(p, "ammo_machinegun")) return &out.crates;
        // A portal still fading in is left out until its opacity reaches 254 of 255.
        if (starts(p, "asset_portal_") && node.getOpacity() >= 254) return &out.portals;
        return nullptr;
    }

    static Sighting sighting(const eng::Node& node, const eng::Rect& box, const std::string& p) {
        return {&node, {box.midX(), box.midY()}, {box.size.width, box.size.height}, p};
    }

    // A hidden or fully transparent node cuts off its whole subtree. Once the walk enters
    // arenaLayer, inArena stays true for everything below it.
    void walk(const eng::Node& node, bool inArena) {
        if (!node.isVisible() || node.getOpacity() <= 0) return;
        inArena = inArena || &node == arenaLayer;
        // One record for the whole walk: its strings keep their room from node to node.
        info.image.clear();
        info.text.clear();
        info.hasText = false;
        node.inspect(info);
        if (info.hasText && !info.text.empty()) {
            // Green needs low red and blue as well, so white (255, 255, 255) does not count.
            const eng::Color3B c = node.getColor();
            out.captions.push_back(
                {info.text, node.getWorldBoundingBox(), c.g > 200 && c.r < 60 && c.b < 60});
        } else if (!info.image.empty()) {
            sort(node, info.image, inArena);
        }
        for (const auto& child : node.getChildren()) walk(*child, inArena);
    }

    eng::NodeInfo info;
};

// The layer that scrolls with the pod: the child of the screen that holds the pod's picture.
const eng::Node* findArenaLayer(const eng::Node& root) {
    // Depth first with an explicit stack, hidden nodes included. Without a pod frame the result is
    // nullptr, which matches no node, so the walk then lists nothing as an arena thing.
    std::vector<const eng::Node*> stack{&root};
    eng::NodeInfo info;
    while (!stack.empty()) {
        const eng::Node* n = stack.back();
        stack.pop_back();
        info.image.clear();
        n->inspect(info);
        if (isPodFrame(info.image)) return n->getParent();
        for (const auto& c : n->getChildren()) stack.push_back(c.get());
    }
    return nullptr;
}

}  // namespace

std::string shownName(const eng::MenuItem& item) {
    eng::NodeInfo info;
    item.inspect(info);
    if (info.hasText && !info.text.empty()) return info.text;
    if (!info.image.empty()) return info.image;
    return item.typeName();
}

// The pointer leads into captions, so it holds only as long as this Glance and its list stay
// unchanged.
const Caption* Glance::caption(const std::string& text, bool prefix) const {
    for (const Caption& c : captions)
        if (prefix ? starts(c.text, text.c_str()) : c.text == text) return &c;
    return nullptr;
}

eng::MenuItem* Glance::item(const std::string& name) const {
    for (eng::MenuItem* i : items)
        if (shownName(*i) == name) return i;
    // A caption drawn over an item names it.
    for (const Caption& c : captions) {
        if (c.text != name) continue;
        const eng::Vec2 centre{c.box.midX(), c.box.midY()};
        // Backwards through drawing order, so that of overlapping items the one drawn last, on
        // top, wins.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->getWorldBoundingBox().containsPoint(centre)) return *it;
    }
    return nullptr;
}

// Reads the first run of digits only: "3/10" gives 3, and a minus sign is skipped, so "-5" gives
// 5.
long Glance::numberIn(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            return std::strtol(text.c_str() + i, nullptr, 10);
    return -1;
}

Glance takeGlance(eng::Scene& scene, eng::Size window) {
    Glance g;
    g.window = window;
    Walker w{g, findArenaLayer(scene), eng::Rect(0, 0, window.width, window.height), {}};
    w.walk(scene, false);
    g.items = eng::pressableMenuItems(scene);
    // Keeps itemBoxes[n] the box of items[n].
    for (eng::MenuItem* i : g.items) g.itemBoxes.push_back(i->getWorldBoundingBox());
    return g;
}
