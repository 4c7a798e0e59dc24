/*
 * Paints the player's pod with cairo, both its normal frames and its explosion. A version number
 * picks colours and nozzle positions, and the same number chooses wing shapes and hull extras. The
 * normal frame is built back to front: flames, halo, wings, hull, then the special charge, so each
 * layer hides the roots of the one before. The death frames reuse the wing and hull painters under
 * a clip and a transform, then cover them with fire, smoke and sparks. Nothing is kept between
 * calls; each picture follows from its arguments.
 */
#include "paint/pod_art.h"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Frames are 80 x 64: the pod is about 1/10 of the 640-point window at scale X x 0.5 = 1.

struct PodLook {
    Rgb hull;
    Rgb trim;
    Rgb glowColour;
    std::vector<Point> engines;  // nozzle exits, flames go to the left
};

// Any version outside 1 to 3 gets the look of version 4. The nozzle points of versions 3 and 4
// must agree with the nacelles drawn in wings().
PodLook look(int version) {
    switch (version) {
        case 1:
            return {rgb(175, 192, 212), rgb(60, 90, 130), rgb(90, 220, 255), {{22, 32}}};
        case 2:
            return {rgb(205, 232, 215), rgb(40, 130, 90), rgb(80, 255, 160), {{21, 32}}};
        case 3:
            return {rgb(240, 196, 100), rgb(150, 70, 20), rgb(255, 150, 50), {{23, 25}, {23, 39}}};
        default:
            return {rgb(210, 180, 245), rgb(100, 40, 150), rgb(255, 90, 230), {{20, 32}, {24, 23}, {24, 41}}};
    }
}

// The flame is a closed teardrop from the nozzle to a point `length` to the left, bulging slightly
// past the nozzle width near its root. A zero or negative length draws nothing.
void flame(cairo_t* cr, Point at, double length, double width, const PodLook& l, bool hot) {
    if (length <= 0) return;
    glow(cr, at.x - length * 0.4, at.y, length * 0.9, l.glowColour, hot ? 0.55 : 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, at.x, at.y - width / 2);
    cairo_curve_to(cr, at.x - length * 0.4, at.y - width * 0.6, at.x - length * 0.8, at.y - width * 0.2,
                   at.x - length, at.y);
    cairo_curve_to(cr, at.x - length * 0.8, at.y + width * 0.2, at.x - length * 0.4, at.y + width * 0.6, at.x,
                   at.y + width / 2);
    cairo_close_path(cr);
    fillHorizontal(cr, at.x, at.x - length, hot ? kWhite : lighter(l.glowColour, 0.6), l.glowColour, 0.95);
    // The white core is a narrow triangle reaching 55% of the flame's length, so the coloured tip
    // stays visible.
    cairo_new_path(cr);
    cairo_move_to(cr, at.x, at.y - width * 0.22);
    cairo_line_to(cr, at.x - length * 0.55, at.y);
    cairo_line_to(cr, at.x, at.y + width * 0.22);
    cairo_close_path(cr);
    setSource(cr, kWhite, 0.9);
    cairo_fill(cr);
}

void wing(cairo_t* cr, const std::vector<Point>& outline, const PodLook& l) {
    polygonPath(cr, outline);
    fillVertical(cr, outline.front().y, outline.back().y, lighter(l.trim, 0.25), darker(l.trim, 0.2));
    polygonPath(cr, outline);
    setSource(cr, darker(l.trim, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Wings and fins, mirrored top and bottom; more elaborate with each version.
void wings(cairo_t* cr, int version, const PodLook& l) {
    // Only the top outline is written down; the bottom one mirrors it about the pod's axis at y
    // 32, so y 24 becomes 64 - 24 = 40.
    auto pair = [&](std::vector<Point> top) {
        std::vector<Point> bottom;
        for (const auto& p : top) bottom.push_back({p.x, 64 - p.y});
        wing(cr, top, l);
        wing(cr, bottom, l);
    };
    switch (version) {
        case 1:
            pair({{46, 24}, {30, 12}, {26, 12}, {34, 25}});
            break;
        case 2:
            pair({{50, 24}, {30, 8}, {24, 8}, {32, 25}});
            pair({{30, 27}, {22, 19}, {19, 20}, {24, 28}});
            break;
        case 3:
            pair({{52, 24}, {36, 6}, {28, 5}, {34, 24}});
            pair({{40, 24}, {24, 14}, {18, 15}, {26, 26}});
            // Engine nacelles.
            for (double y : {25.0, 39.0}) {
                // The nacelles start at x 23 and are centred on y 25 and 39, exactly the nozzle
                // exits in look(); move one and the flames come loose from the other.
                roundedRect(cr, 23, y - 4, 18, 8, 4);
                fillVertical(cr, y - 4, y + 4, lighter(l.trim, 0.4), darker(l.trim, 0.3));
            }
            break;
        default:
            pair({{58, 25}, {46, 3}, {38, 2}, {40, 24}});
            pair({{42, 25}, {26, 10}, {18, 11}, {28, 27}});
            // Here too the nacelles match the two outer nozzles of look(), at x 24 and y 23 and
            // 41. The third nozzle, on the axis, has no nacelle.
            for (double y : {23.0, 41.0}) {
                roundedRect(cr, 24, y - 3.5, 20, 7, 3.5);
                fillVertical(cr, y - 3.5, y + 3.5, lighter(l.trim, 0.4), darker(l.trim, 0.3));
            }
            // Glowing strips on the wing edges.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // With s = 1 the strip runs from (56, 24) to (46, 4), just inside the leading edge of
            // the large top wing; s = -1 mirrors it below.
            for (double s : {1.0, -1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 56, 32 - s * 8);
                cairo_line_to(cr, 46, 32 - s * 28);
                setSource(cr, l.glowColour, 0.9);
                cairo_set_line_width(cr, 1.6);
                cairo_stroke(cr);
            }
            break;
    }
}

void hull(cairo_t* cr, int version, const PodLook& l, int frame) {
    cairo_new_path(cr);
    cairo_move_to(cr, 77, 32);
    cairo_curve_to(cr, 70, 21, 52, 19, 36, 21);
    cairo_curve_to(cr, 28, 22, 21, 25, 20, 32);
    cairo_curve_to(cr, 21, 39, 28, 42, 36, 43);
    cairo_curve_to(cr, 52, 45, 70, 43, 77, 32);
    cairo_close_path(cr);
    // The outline serves three times, for the fill, the clip and the final stroke. cairo_copy_path
    // gives the caller ownership, hence the cairo_path_destroy once the stroke is done.
    cairo_path_t* outline = cairo_copy_path(cr);
    fillVertical(cr, 19, 45, lighter(l.hull, 0.5), darker(l.hull, 0.35));
    // Trim stripe and panel lines.
    cairo_save(cr);
    // The stripe and panel lines are drawn longer than the hull and cut to its outline by this
    // clip. The outline stroke waits until the clip is gone, or its outer half would be cut off.
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    // The stripe thickens with the version, from 3.5 units for version 1 to 5 for version 4.
    cairo_rectangle(cr, 20, 33, 60, 3 + version * 0.5);
    setSource(cr, l.trim, 0.9);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    for (double x : {34.0, 46.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, 18);
        cairo_line_to(cr, x + 2, 46);
        setSource(cr, darker(l.hull, 0.5), 0.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    setSource(cr, darker(l.trim, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
    // Cockpit canopy.
    cairo_new_path(cr);
    // A unit circle under a 10 by 5 scale becomes the elliptical canopy. The scale is undone
    // before the fill, which leaves the path's shape alone but lets the gradient use plain pod
    // units.
    cairo_save(cr);
    cairo_translate(cr, 58, 29);
    cairo_scale(cr, 10, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillRadial(cr, 61, 27, 11, rgb(200, 250, 255), rgb(20, 70, 120));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 56, 27);
    cairo_scale(cr, 5, 1.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, kWhite, 0.75);
    cairo_fill(cr);
    // Nav light that blinks with the frames.
    const bool lit = frame % 2 == 0;
    glow(cr, 40, 22.5, lit ? 5 : 2.5, l.glowColour, lit ? 0.9 : 0.4);
    // The lower light has the opposite phase, so from version 3 on the two blink in turn.
    if (version >= 3) glow(cr, 40, 41.5, lit ? 2.5 : 5, l.glowColour, lit ? 0.4 : 0.9);
    if (version == 4) {
        // Antenna on the nose.
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 27);
        cairo_line_to(cr, 78, 23);
        setSource(cr, darker(l.trim, 0.3));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        glow(cr, 78, 23, 2.5, l.glowColour, 1);
    }
}

}  // namespace

// The frame must not be negative, since it indexes the flame tables modulo 4. Special uses the
// idle flame lengths; only Thrust gets the long, hot flames.
void drawPod(cairo_t* cr, int version, PodState state, int frame) {
    const PodLook l = look(version);
    const double idleFlames[] = {6, 9, 7, 10};
    const double thrustFlames[] = {16, 21, 19, 22};
    // The uneven lengths make the flame flicker. The longest, 22, takes version 1's flame from its
    // nozzle at x 22 exactly to the left edge of the frame.
    const double length = state == PodState::Thrust ? thrustFlames[frame % 4] : idleFlames[frame % 4];
    for (const auto& e : l.engines) {
        // Pods with several engines get shorter, thinner flames: a thrust length of 20 would
        // become 17, and the width drops from 8 to 6.
        flame(cr, e, length * (l.engines.size() > 1 ? 0.85 : 1.0), l.engines.size() > 1 ? 6 : 8, l,
              state == PodState::Thrust);
    }
    if (state == PodState::Special) {
        glow(cr, 48, 32, 34, l.glowColour, 0.35 + 0.1 * (frame % 2));
    }
    wings(cr, version, l);
    hull(cr, version, l, frame);
    if (state == PodState::Special) {
        // Energy gathering at the nose, a ring that grows through the frames.
        const double r = 3 + frame * 1.8;
        glow(cr, 71, 32, r * 2.2, l.glowColour, 0.8);
        cairo_new_path(cr);
        cairo_arc(cr, 71, 32, r, 0, 2 * kPi);
        setSource(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        glow(cr, 71, 32, 3, kWhite, 1);
    }
}

// Death: sparks, a fireball that tears the hull in two, then drifting smoke.
void drawPodDeath(cairo_t* cr, int version, int frame) {
    const PodLook l = look(version);
    // Multiplying by 16 leaves room for the 8 frames, so no two pictures share a seed: version 1
    // frame 7 gives 23, version 2 frame 0 gives 32. The draws below share this one sequence, so an
    // extra one in the fireball also moves the smoke and sparks.
    Rng rng("pod death", static_cast<std::uint64_t>(version * 16 + frame));
    const double t = frame / 7.0;
    // The pod's own 80 x 64 space sits in the middle of the larger death frame.
    const double ox = 0.5 * (kPodDeathFrameW - kPodFrameW), oy = 0.5 * (kPodDeathFrameH - kPodFrameH);
    const double cx = 0.5 * kPodDeathFrameW, cy = 0.5 * kPodDeathFrameH;
    // A flash of light over everything in the first frames, then a shock ring running outwards.
    glow(cr, cx, cy, 40 + frame * 8, rgb(255, 240, 200), frame < 3 ? 0.9 - frame * 0.2 : 0.35 * (1 - t));
    if (frame >= 1) {
        const double ring = 14 + frame * 10;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, ring, 0, 2 * kPi);
        // The fade reaches zero at frame 7, when the radius of 84 would no longer fit the half
        // height of 80.
        setSource(cr, rgb(255, 230, 160), 0.85 * (1 - t));
        cairo_set_line_width(cr, 5 - frame * 0.5);
        cairo_stroke(cr);
    }
    if (frame < 5) {
        // The hull, split into two halves flung apart.
        const double split = frame < 1 ? 0 : frame * 6.0;
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            cairo_translate(cr, ox, oy);
            cairo_rectangle(cr, half ? 44 : -40, -40, half ? 80 : 84, kPodFrameH + 80);
            cairo_clip(cr);
            // Each half turns about the pod's centre, the left one anticlockwise and the right one
            // clockwise. At frame 4 split is 24, which makes 0.96 radians. The save and restore
            // around each half keep its clip and turn from affecting the next.
            cairo_translate(cr, 40, 32);
            cairo_rotate(cr, (half ? 1 : -1) * split * 0.04);
            cairo_translate(cr, -40 + (half ? split : -split), -32 + (half ? -split * 0.5 : split * 0.5));
            wings(cr, version, l);
            // A fixed frame number keeps the navigation lights from blinking in the wreck.
            hull(cr, version, l, 1);
            cairo_restore(cr);
        }
    }
    // The fireball: it swells to most of the frame, white at its heart, then burns down.
    const double size = frame < 4 ? 16 + frame * 12 : 52 - (frame - 4) * 10;
    const double heat = frame < 5 ? 1.0 : 1.0 - (frame - 4) * 0.28;
    if (heat > 0) {
        glow(cr, cx, cy, size * 1.5, rgb(255, 90, 20), 0.8 * heat);
        glow(cr, cx, cy, size * 1.0, rgb(255, 190, 60), 0.95 * heat);
        glow(cr, cx, cy, size * 0.55, rgb(255, 250, 210), heat);
        for (int i = 0; i < 5; ++i) {
            const double a = rng.range(0, 2 * kPi), d = rng.range(0.3, 0.8) * size;
            glow(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, size * 0.45, rgb(255, 150, 40),
                 0.7 * heat);
        }
    }
    // Smoke rising and thinning at the end.
    for (int i = 0; i < 4 + frame; ++i) {
        const double a = rng.range(0, 2 * kPi), d = rng.range(8, 20) + t * 36;
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7 - t * 10;
        // The opacity is zero at frame 0, peaks a little past the middle and is down to 0.09 at
        // the end, while the puffs widen from 8 to 22.
        glow(cr, x, y, 8 + t * 14, rgb(80, 70, 66), 0.45 * t * (1.2 - t));
    }
    // Sparks streaking out and glowing hull debris.
    for (int i = 0; i < 18; ++i) {
        // At most d is 80, and the 0.8 squash on y matches the 200 x 160 frame, so spark heads
        // stay inside it.
        const double a = rng.range(0, 2 * kPi), d = 10 + t * rng.range(40, 70);
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
        // One in three becomes a tumbling hull fragment, 6 of the 18; the others are streaks whose
        // tails point back to the centre.
        if (i % 3 != 0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - std::cos(a) * (6 + 10 * t), y - std::sin(a) * 0.8 * (6 + 10 * t));
            setSource(cr, rgb(255, 230, 140), 1.0 - t * 0.7);
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            glow(cr, x, y, 5, rgb(255, 140, 40), 0.9 * (1 - t * 0.6));
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a * 3 + t * 4);
            cairo_rectangle(cr, -3, -2, 6, 4);
            setSource(cr, lighter(l.hull, 0.2), 1.0 - t * 0.5);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

// Reads the colour from the same table as the flames and lights, so effects drawn elsewhere can
// match the pod.
Rgb podGlowColour(int version) { return look(version).glowColour; }

}  // namespace assetgen
