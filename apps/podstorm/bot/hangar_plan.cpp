/*
 * Reads the hangar's labels into a HangarView and chooses the next purchase from what was read.
 * readHangar keeps nothing between calls and finds values by their text and their place on the
 * screen. HangarPlan gathers such views item by item through remember, and next walks a fixed
 * order of steps over that memory. It can plan only for items already remembered.
 */
#include "bot/hangar_plan.h"

#include <cmath>
#include <cstdio>

namespace {

// Digits only, so an empty text, a sign or a separator as in "1,500" fails.
bool isNumber(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The names of a weapon's forms all map to one item, so its rank and plan carry on after a change
// of form.
HangarView::Item itemNamed(const std::string& name) {
    using Item = HangarView::Item;
    if (name == "M G" || name == "MINI GUN" || name == "GATTLING GUN" || name == "CANNON")
        return Item::MachineGun;
    if (name == "LASER GUN" || name == "PRISM" || name == "YAMATO") return Item::Laser;
    if (name == "ROCKET LAUNCHER" || name == "MLRS" || name == "NUCLEAR") return Item::Rocket;
    return Item::Unknown;
}

}  // namespace

HangarView readHangar(const Glance& g) {
    HangarView v;
    const float middle = g.window.width / 2;
    // Checked first: with the item already set to Pod, a weapon name on the left cannot replace it
    // below.
    if (g.caption("REQUIREMENTS")) {
        v.item = HangarView::Item::Pod;
        int counted = 0, ready = 0;
        for (const Caption& c : g.captions) {
            int have = 0, need = 0;
            if (std::sscanf(c.text.c_str(), "%d/%d", &have, &need) == 2) {
                ++counted;
                ready += have >= need;
            }
        }
        // Exactly three counters must be read and all be full: "1/1", "1/1", "0/1" gives counted
        // 3, ready 2, so false.
        v.partsReady = counted == 3 && ready == 3;
    }
    for (const Caption& c : g.captions) {
        if (c.box.midX() >= middle) continue;
        const HangarView::Item item = itemNamed(c.text);
        if (item != HangarView::Item::Unknown && v.item == HangarView::Item::Unknown) v.item = item;
        int rank = 0;
        if (std::sscanf(c.text.c_str(), "LVL: %d", &rank) == 1) v.rank = rank;
    }
    if (const Caption* title = g.caption("UPGRADES")) {
        // The balance is a number centred within 40 points of the title, its top at most 60 below
        // the title's lower edge.
        for (const Caption& c : g.captions)
            if (isNumber(c.text) && std::abs(c.box.midX() - title->box.midX()) < 40 &&
                c.box.maxY() <= title->box.minY() + 2 && c.box.maxY() > title->box.minY() - 60)
                v.balance = Glance::numberIn(c.text);
    }
    if (const Caption* upgrade = g.caption("UPGRADE")) {
        // The price stands on the caption's own row, within 6 points, and to its right.
        for (const Caption& c : g.captions)
            if (isNumber(c.text) && std::abs(c.box.midY() - upgrade->box.midY()) < 6 &&
                c.box.minX() > upgrade->box.maxX())
                v.price = Glance::numberIn(c.text);
    }
    v.enhanced = g.caption("ENHANCED") != nullptr;
    // The pod in view shows its version's picture; the last is "pod (4).png".
    v.topPod = v.item == HangarView::Item::Pod && v.price >= 20000;
    return v;
}

void HangarPlan::remember(const HangarView& v) {
    if (v.item == HangarView::Item::Unknown) return;
    const int i = index(v.item);
    seen_[i] = true;
    // An unread rank is -1 and must not wipe out the one known from an earlier view.
    if (v.rank >= 0) rank_[i] = v.rank;
    if (v.item != HangarView::Item::Pod) enhanced_[i] = v.enhanced;
    if (v.item == HangarView::Item::Pod) {
        partsReady_ = v.partsReady;
        topPod_ = v.topPod;
    }
}

HangarPlan::Step HangarPlan::next() const {
    using Item = HangarView::Item;
    const int mg = index(Item::MachineGun), rocket = index(Item::Rocket), pod = index(Item::Pod);
    // Nothing can be planned before the machine gun has been seen; the empty step has item
    // Unknown.
    if (!seen_[mg]) return {};
    // Ranks decide in order: at 9 this asks for another rank, at 10 the form comes next, and after
    // it ranks again up to 19.
    if (rank_[mg] < 10) return {Item::MachineGun, false, ""};
    if (!enhanced_[mg]) return {Item::MachineGun, true, "GATTLING GUN"};
    if (rank_[mg] < 19) return {Item::MachineGun, false, ""};
    // A pod not seen, short of parts or already the last version is passed over, so it does not
    // hold up the rocket launcher.
    if (seen_[pod] && partsReady_ && !topPod_) return {Item::Pod, false, ""};
    if (!seen_[rocket]) return {};
    if (rank_[rocket] < 10) return {Item::Rocket, false, ""};
    if (!enhanced_[rocket]) return {Item::Rocket, true, "MLRS"};
    if (rank_[rocket] < 19) return {Item::Rocket, false, ""};
    return {};
}
