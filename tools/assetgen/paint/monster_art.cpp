/*
 * Paints the monsters, the crystal miner, the torn-off body pieces and the monster shots, each on
 * a canvas of its own. For a monster, the canvas size comes from the kind, the random shape from
 * the name of zone and kind, and one routine per kind then paints from back to front: limbs and
 * growths, the body, its markings and outline, then the face. The body helper hands back a copy of
 * its outline, which clips the markings, is stroked after them and must then be destroyed by the
 * caller. A pose changes phases, offsets and glows but not the seed, so the frames of a monster
 * share one shape. Coordinates are fixed picture pixels, with the front towards the right.
 */
#include "paint/monster_art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

using catalog::Monster;

// A tapered, wavy limb from `a` to `b`; `phase` sways it.
void tendril(cairo_t* cr, Point a, Point b, double width, double waves, double amplitude, double phase,
             Rgb colour) {
    const int steps = 24;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    // A limb without length has no direction, and the normal below would divide by zero.
    if (len <= 0) return;
    // Unit normal to the limb's axis; both the sway and the thickness are measured along it.
    const double nx = -dy / len, ny = dx / len;
    std::vector<Point> left, right;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // The sway grows with t, so the root stays fixed at `a` while the tip swings the furthest.
        const double sway = amplitude * t * std::sin(waves * 2 * kPi * t + phase);
        const double cx = a.x + dx * t + nx * sway, cy = a.y + dy * t + ny * sway;
        // Half the thickness at this point, tapering to a tenth at the tip: a width of 12 gives 6
        // at the root and 0.6 at the end.
        const double w = width * (1 - t * 0.9) / 2;
        left.push_back({cx + nx * w, cy + ny * w});
        right.push_back({cx - nx * w, cy - ny * w});
    }
    cairo_new_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (const auto& p : left) cairo_line_to(cr, p.x, p.y);
    // The second side is walked from the tip back to the root; taken in forward order the outline
    // would cross itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    cairo_close_path(cr);
    fillHorizontal(cr, a.x, b.x, colour, darker(colour, 0.35));
}

// A lumpy shaded body; returns its outline so decorations can be clipped to it.
cairo_path_t* body(cairo_t* cr, Rng shape, double cx, double cy, double rx, double ry, double wobble,
                   double phase, const ZonePalette& pal) {
    // `shape` is a copy, so the draws made here do not advance the caller's generator. The same
    // state with another phase gives the same lumps, slightly moved.
    smoothClosedPath(cr, blobOutline(cx, cy, rx, ry, 14, shape, wobble, phase));
    // Copied before the glow and the fill, which both clear the current path. The caller owns the
    // result and has to free it with cairo_path_destroy.
    cairo_path_t* outline = cairo_copy_path(cr);
    const double r = std::max(rx, ry);
    // Painted before the body, so the glow shows only as a halo around it.
    glow(cr, cx, cy, r * 1.25, pal.accent, 0.18);
    cairo_append_path(cr, outline);
    fillShaded(cr, cx, cy, r, pal.skin);
    // A paler belly along the underside.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + rx * 0.1, cy + ry * 0.75);
    // Turns the unit circle into the belly's ellipse. It reaches below the body, and the clip set
    // above cuts it at the skin.
    cairo_scale(cr, rx * 0.85, ry * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, pal.belly, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    return outline;
}

// Called after skinMarks, so that the markings do not cover the inner half of the line. It only
// reads the outline; freeing it stays with the caller.
void outlineStroke(cairo_t* cr, cairo_path_t* outline, const ZonePalette& pal, double width) {
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    setSource(cr, darker(pal.skinDark, 0.4), 0.9);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Zone markings on the skin, clipped to the body: spots, rock plates, frost cracks or void veins.
void skinMarks(cairo_t* cr, int zone, Rng rng, cairo_path_t* outline, double cx, double cy, double r,
               const ZonePalette& pal) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    // The clip lasts until the restore at the end. Without that pair, eyes and mouths painted
    // later would be cut off at the body's edge too.
    cairo_clip(cr);
    switch (zone) {
        case 1:
            for (int i = 0; i < 7; ++i) {
                // The spots are centred 0.2 r above the middle, which keeps more of them on the
                // back than on the belly.
                const double x = cx + rng.signedUnit() * r * 0.8,
                             y = cy - r * 0.2 + rng.signedUnit() * r * 0.6;
                cairo_new_path(cr);
                cairo_arc(cr, x, y, r * rng.range(0.06, 0.16), 0, 2 * kPi);
                setSource(cr, lighter(pal.skin, 0.45), 0.55);
                cairo_fill(cr);
            }
            break;
        case 2:
            for (int i = 0; i < 5; ++i) {
                const double x = cx - r * 0.5 + rng.range(0, r * 0.9),
                             y = cy - r * 0.75 + rng.range(0, r * 0.5);
                const double s = r * rng.range(0.18, 0.3);
                polygonPath(cr, {{x - s, y},
                                 {x - s * 0.3, y - s * 0.7},
                                 {x + s * 0.6, y - s * 0.5},
                                 {x + s, y + s * 0.2},
                                 {x + s * 0.2, y + s * 0.7},
                                 {x - s * 0.7, y + s * 0.5}});
                // The shaded fill clears the path, so the same six corners are set again below for
                // the plate's edge.
                fillShaded(cr, x, y, s, darker(pal.skin, 0.3));
                polygonPath(cr, {{x - s, y},
                                 {x - s * 0.3, y - s * 0.7},
                                 {x + s * 0.6, y - s * 0.5},
                                 {x + s, y + s * 0.2},
                                 {x + s * 0.2, y + s * 0.7},
                                 {x - s * 0.7, y + s * 0.5}});
                setSource(cr, pal.skinDark, 0.8);
                cairo_set_line_width(cr, std::max(0.6, r * 0.03));
                cairo_stroke(cr);
            }
            break;
        case 3:
            cairo_set_line_width(cr, std::max(0.6, r * 0.035));
            for (int i = 0; i < 6; ++i) {
                // Each crack is a random walk: a start point near the middle, then three short
                // steps, each from where the last one ended.
                double x = cx + rng.signedUnit() * r * 0.7, y = cy + rng.signedUnit() * r * 0.6;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                for (int k = 0; k < 3; ++k) {
                    x += rng.signedUnit() * r * 0.25;
                    y += rng.signedUnit() * r * 0.25;
                    cairo_line_to(cr, x, y);
                }
                setSource(cr, kWhite, 0.55);
                cairo_stroke(cr);
            }
            break;
        // Zone 4 and any value not listed above end up here.
        default:
            cairo_set_line_width(cr, std::max(0.8, r * 0.05));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 4; ++i) {
                // Four veins, 0.35 r apart, from 0.6 r above the centre to 0.45 r below it. They
                // span the full width from cx - r to cx + r and rely on the clip to end at the
                // skin.
                const double y = cy - r * 0.6 + i * r * 0.35;
                cairo_new_path(cr);
                cairo_move_to(cr, cx - r, y);
                cairo_curve_to(cr, cx - r * 0.3, y - r * 0.3 * rng.signedUnit(), cx + r * 0.2,
                               y + r * 0.3 * rng.signedUnit(), cx + r, y + rng.signedUnit() * r * 0.2);
                setSource(cr, pal.accent, 0.5);
                cairo_stroke(cr);
            }
            break;
    }
    cairo_restore(cr);
}

// Zone growths sticking out of the back, drawn before the body: fins, horns, ice shards, void spines.
void backGrowths(cairo_t* cr, int zone, Rng rng, double cx, double cy, double rx, double ry, int count,
                 const ZonePalette& pal) {
    for (int i = 0; i < count; ++i) {
        // Fans the growths over the back, where negative angles point up: from -153 degrees across
        // 126 degrees. Four growths stand at -153, -111, -69 and -27, each shifted a little at
        // random. The max avoids a division by zero for a single growth.
        const double a = -kPi * 0.85 + i * (kPi * 0.7 / std::max(1, count - 1)) + rng.signedUnit() * 0.08;
        // The root sits at 85% of the body's radius, so the body painted afterwards hides it.
        const double bx = cx + std::cos(a) * rx * 0.85, by = cy + std::sin(a) * ry * 0.85;
        const double len = std::max(rx, ry) * rng.range(0.35, 0.55);
        const double tx = cx + std::cos(a) * (rx * 0.85 + len), ty = cy + std::sin(a) * (ry * 0.85 + len);
        const double w = std::max(rx, ry) * (zone == 3 ? 0.16 : 0.12);
        // Sideways offset at right angles to the growth: half the width of its base.
        const double px = -std::sin(a) * w, py = std::cos(a) * w;
        if (zone == 1) {
            // Soft translucent fins.
            cairo_new_path(cr);
            cairo_move_to(cr, bx + px * 1.6, by + py * 1.6);
            cairo_curve_to(cr, bx + px, by + py, tx + px * 2, ty + py * 2, tx, ty);
            cairo_curve_to(cr, tx - px, ty - py, bx - px, by - py, bx - px * 1.6, by - py * 1.6);
            cairo_close_path(cr);
            setSource(cr, lighter(pal.accent, 0.2), 0.65);
            cairo_fill(cr);
        } else {
            polygonPath(cr, {{bx + px, by + py}, {tx, ty}, {bx - px, by - py}});
            const Rgb c = zone == 2   ? rgb(235, 215, 180)
                          : zone == 3 ? lighter(pal.accent, 0.3)
                                      : pal.skinDark;
            fillShaded(cr, (bx + tx) / 2, (by + ty) / 2, len, c, zone == 3 ? 0.9 : 1.0);
            // Ice shards and void spines also get a glowing tip; the fins and horns stay plain.
            if (zone == 3) glow(cr, tx, ty, w * 1.5, kWhite, 0.6);
            if (zone == 4) glow(cr, tx, ty, w * 1.8, pal.accent, 0.8);
        }
    }
}

void mouth(cairo_t* cr, double x, double y, double w, double h, double open, int teeth) {
    // A closed mouth keeps 35% of its height, so it stays visible. With h = 14 and open = 0.8 the
    // height is 14 * 0.87 = 12.18.
    const double hh = h * (0.35 + 0.65 * open);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 2, hh / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restored before the path is used, so the lip line is not stretched along with the ellipse.
    cairo_restore(cr);
    cairo_path_t* m = cairo_copy_path(cr);
    fillRadial(cr, x, y, std::max(w, hh) / 2, rgb(120, 10, 30), rgb(30, 0, 8));
    cairo_save(cr);
    cairo_append_path(cr, m);
    cairo_clip(cr);
    for (int i = 0; i < teeth; ++i) {
        // Middle of the tooth's slot. With w = 24 and 6 teeth each slot is 4 wide, the first tooth
        // is centred at x - 10, and it reaches 1.8 to either side.
        const double tx = x - w / 2 + (i + 0.5) * w / teeth;
        const double tw = w / teeth * 0.45;
        // Upper teeth take 45% of the height and lower ones 40%, so their tips never meet. The
        // clip trims the flat bases to the curve of the mouth.
        polygonPath(cr, {{tx - tw, y - hh / 2}, {tx + tw, y - hh / 2}, {tx, y - hh / 2 + hh * 0.45}});
        setSource(cr, rgb(250, 245, 225));
        cairo_fill(cr);
        polygonPath(cr, {{tx - tw, y + hh / 2}, {tx + tw, y + hh / 2}, {tx, y + hh / 2 - hh * 0.4}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, m);
    setSource(cr, kBlack, 0.7);
    cairo_set_line_width(cr, std::max(0.6, h * 0.08));
    cairo_stroke(cr);
    cairo_path_destroy(m);
}

// The growing glow of a firing frame at the shooter's mouth or horn.
void firingGlow(cairo_t* cr, double x, double y, double r, int firing, Rgb colour) {
    if (firing <= 0) return;
    // Steps 1, 2 and 3 give scales of 0.8, 1.15 and 1.5; the last step adds a star-shaped burst.
    const double s = 0.45 + 0.35 * firing;
    glow(cr, x, y, r * 2.2 * s, colour, 0.55);
    glow(cr, x, y, r * s, kWhite, 0.95);
    if (firing == 3) {
        starPath(cr, x, y, r * 1.8, r * 0.35, 6, 0.3);
        setSource(cr, lighter(colour, 0.5), 0.75);
        cairo_fill(cr);
    }
}

void drawSmall(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    const double ph = pose.idleFrame * 1.4;
    for (int i = 0; i < 3; ++i) {
        tendril(cr, {16, 18.0 + i * 3}, {2, 11.0 + i * 9}, 4.5, 1.2, 3.0, ph + i * 1.3, pal.skinDark);
    }
    // A generator seeded from one draw gives each part its own sequence, so a change in how many
    // numbers the growths use leaves the body and markings alone. The order of the next() calls
    // still matters.
    backGrowths(cr, zone, Rng(shape.next()), 22, 21, 11, 9, 2, pal);
    // Widens and flattens the body by 6% in the second idle frame: 12 by 10 becomes 12.72 by 9.4,
    // so its area hardly changes.
    const double squish = pose.idleFrame ? 0.06 : 0;
    cairo_path_t* o = body(cr, Rng(shape), 23, 21, 12 * (1 + squish), 10 * (1 - squish), 0.12, ph, pal);
    skinMarks(cr, zone, Rng(shape.next()), o, 23, 21, 11, pal);
    outlineStroke(cr, o, pal, 1.1);
    cairo_path_destroy(o);
    eye(cr, 27, 18, 5.5, pal.iris, 0.8, 0.1, pose.idleFrame ? 0.7 : 1.0);
    mouth(cr, 32.5, 25, 5, 3.5, pose.idleFrame ? 0.9 : 0.4, 3);
}

void drawMedium(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    const double ph = pose.idleFrame * 1.2;
    // Legs underneath.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // Neighbouring legs lean opposite ways, and each changes sides between the idle frames,
        // which reads as walking.
        const double x = 14 + i * 8, sway = (pose.idleFrame ? 2.0 : -2.0) * (i % 2 ? 1 : -1);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 34);
        cairo_curve_to(cr, x - 3 + sway, 40, x - 5 + sway, 43, x - 6 + sway, 46);
        setSource(cr, pal.skinDark);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    backGrowths(cr, zone, Rng(shape.next()), 22, 24, 15, 12, 4, pal);
    // Mandibles at the front.
    const double open = pose.idleFrame ? 0.35 : 0.1;
    // s mirrors one jaw across the line y = 27. The roots at x = 33 lie under the body, which is
    // painted next and hides them.
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 33, 27 + s * 3);
        cairo_curve_to(cr, 42, 27 + s * (6 + open * 8), 47, 27 + s * (2 + open * 6), 45, 27 + s * (open * 3));
        cairo_curve_to(cr, 42, 27 + s * (3 + open * 4), 38, 27 + s * 4, 33, 27 + s * 1);
        cairo_close_path(cr);
        fillShaded(cr, 40, 27, 8, lighter(pal.skinDark, 0.3));
    }
    cairo_path_t* o = body(cr, Rng(shape), 23, 26, 15, 12.5, 0.14, ph, pal);
    skinMarks(cr, zone, Rng(shape.next()), o, 23, 26, 14, pal);
    outlineStroke(cr, o, pal, 1.2);
    cairo_path_destroy(o);
    // Eyes on short stalks.
    for (int i = 0; i < 2; ++i) {
        // The stalk ends at the eye's centre, so the eye has to be painted after it. Both eyes
        // drop by one pixel in the second idle frame.
        const double ex = 29 + i * 6, ey = 13 + i * 2 + (pose.idleFrame ? 1 : 0);
        cairo_new_path(cr);
        cairo_move_to(cr, 26 + i * 4, 20);
        cairo_line_to(cr, ex, ey);
        setSource(cr, pal.skin);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        eye(cr, ex, ey, 4.2, pal.iris, 0.9, 0.2, 1.0);
    }
}

void drawBig(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    // Breathing swells both radii by 4%. Growths use the same factor, so their roots stay under
    // the skin.
    const double breathe = pose.idleFrame ? 1.04 : 1.0;
    const double ph = pose.idleFrame * 0.8;
    // Stubby arms.
    for (int s = -1; s <= 1; s += 2) {
        // One arm above and one below the middle. Both tips move down by 4 pixels in the second
        // frame while the roots stay in place.
        tendril(cr, {58, 52.0 + s * 20}, {86, 52.0 + s * 34 + (pose.idleFrame ? 4 : 0)}, 12, 0.5, 3, ph,
                pal.skinDark);
    }
    backGrowths(cr, zone, Rng(shape.next()), 46, 50, 36 * breathe, 32 * breathe, 6, pal);
    cairo_path_t* o = body(cr, Rng(shape), 47, 52, 37 * breathe, 33 * breathe, 0.16, ph, pal);
    skinMarks(cr, zone, Rng(shape.next()), o, 47, 52, 35, pal);
    outlineStroke(cr, o, pal, 2.2);
    cairo_path_destroy(o);
    mouth(cr, 70, 64, 24, 14, pose.idleFrame ? 0.8 : 0.35, 6);
    const Point eyes[] = {{62, 36}, {74, 42}, {54, 30}, {70, 28}};
    const double sizes[] = {8, 6.5, 5, 4.5};
    for (int i = 0; i < 4; ++i) {
        // Only the second and fourth eye narrow, and only in the second idle frame, so the eyes do
        // not blink together.
        eye(cr, eyes[i].x, eyes[i].y, sizes[i], pal.iris, 0.8, 0.3, pose.idleFrame && i % 2 ? 0.55 : 1.0);
    }
}

void drawRanged(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    // Idle and firing steps both feed the phase, so the tentacles also keep moving through the
    // firing frames.
    const double ph = pose.idleFrame * 1.5 + pose.firing * 0.7;
    for (int i = 0; i < 4; ++i) {
        tendril(cr, {16, 20.0 + i * 3.5}, {1, 12.0 + i * 8}, 4.5, 1.4, 3.5, ph + i, pal.skinDark);
    }
    backGrowths(cr, zone, Rng(shape.next()), 22, 24, 14, 10, 3, pal);
    cairo_path_t* o = body(cr, Rng(shape), 23, 25, 15, 11, 0.1, ph, pal);
    skinMarks(cr, zone, Rng(shape.next()), o, 23, 25, 13, pal);
    outlineStroke(cr, o, pal, 1.2);
    cairo_path_destroy(o);
    // Nozzle at the front: a fleshy tube that shoots.
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 21);
    cairo_line_to(cr, 44, 22.5);
    cairo_line_to(cr, 44, 29.5);
    cairo_line_to(cr, 34, 30);
    cairo_close_path(cr);
    fillVertical(cr, 21, 30, lighter(pal.skin, 0.2), pal.skinDark);
    cairo_new_path(cr);
    cairo_arc(cr, 44, 26, 3.6, 0, 2 * kPi);
    // The opening turns from dark to the zone's accent colour as soon as firing is not 0.
    setSource(cr, pose.firing ? lighter(pal.accent, 0.4) : rgb(40, 10, 20));
    cairo_fill(cr);
    glow(cr, 44, 26, 5, pal.accent, 0.35 + 0.1 * pose.idleFrame);
    firingGlow(cr, 44, 26, 3.2, pose.firing, rgb(120, 255, 120));
    eye(cr, 25, 18, 5, pal.iris, 0.9, 0.2, pose.idleFrame ? 0.8 : 1.0);
}

void drawSmallBoss(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    // Translucent wings flapping behind the shell.
    const double flap = pose.idleFrame ? 0.45 : 0.0;
    // Both wings hinge at (24, 28) and are mirrored by s. They stand about 29 degrees off the axis
    // at rest and about 54 degrees in the other frame.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, 24, 28);
        cairo_rotate(cr, s * (0.5 + flap));
        cairo_new_path(cr);
        // This inner save confines the scaling to the ellipse itself; the wing's edge would
        // otherwise be stroked 16 units wide one way and 6 the other.
        cairo_save(cr);
        cairo_translate(cr, -12, 0);
        cairo_scale(cr, 16, 6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setSource(cr, lighter(pal.accent, 0.5), 0.45);
        cairo_fill_preserve(cr);
        setSource(cr, pal.accent, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    backGrowths(cr, zone, Rng(shape.next()), 27, 28, 17, 13, 3, pal);
    // Horn at the front, where the shot gathers.
    polygonPath(cr, {{40, 24}, {55, 27}, {40, 32}});
    fillShaded(cr, 46, 28, 8, rgb(240, 230, 210));
    cairo_path_t* o = body(cr, Rng(shape), 27, 28, 17, 13, 0.08, pose.idleFrame * 0.9, pal);
    // Shell split line and sheen.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 28);
    cairo_curve_to(cr, 20, 26, 32, 26, 42, 28);
    setSource(cr, darker(pal.skinDark, 0.3), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    skinMarks(cr, zone, Rng(shape.next()), o, 27, 28, 15, pal);
    outlineStroke(cr, o, pal, 1.3);
    cairo_path_destroy(o);
    eye(cr, 37, 22, 3.6, rgb(255, 60, 60), 1, 0, 1);
    eye(cr, 38, 34, 3.6, rgb(255, 60, 60), 1, 0, 1);
    eye(cr, 31, 28, 2.8, rgb(255, 60, 60), 1, 0, pose.idleFrame ? 0.5 : 1);
    firingGlow(cr, 54, 27, 3.5, pose.firing, rgb(255, 102, 102));
}

void drawCarrier(cairo_t* cr, int zone, const ZonePalette& pal, Rng shape, MonsterPose pose) {
    const double ph = pose.idleFrame * 0.7;
    // Tentacles hanging from the underside and trailing behind.
    for (int i = 0; i < 6; ++i) {
        const double bx = 50 + i * 18, by = 150;
        // The tips lag behind the roots by 30 pixels for the first tentacle and only 10 for the
        // last, so the row fans out slightly.
        tendril(cr, {bx, by}, {bx - 30 + i * 4, 196}, 14, 1.1, 8, ph + i * 0.9, pal.skinDark);
    }
    for (int i = 0; i < 3; ++i) {
        tendril(cr, {40, 90.0 + i * 20}, {2, 70.0 + i * 30}, 16, 1.0, 8, ph + i, pal.skinDark);
    }
    backGrowths(cr, zone, Rng(shape.next()), 98, 96, 80, 66, 9, pal);
    cairo_path_t* o = body(cr, Rng(shape), 100, 98, 82, 68, 0.12, ph, pal);
    skinMarks(cr, zone, Rng(shape.next()), o, 100, 98, 78, pal);
    // Brood sacs where small bosses hatch: they pulse between the frames.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, o);
    cairo_clip(cr);
    const Point sacs[] = {{52, 120}, {78, 138}, {110, 142}, {140, 128}, {60, 82}, {88, 112}};
    for (int i = 0; i < 6; ++i) {
        // Every other sac is swollen by 12%, and the next frame swells the others: a radius of 13
        // becomes 14.56.
        const double r = (i < 4 ? 13 : 10) * (1 + 0.12 * ((i + pose.idleFrame) % 2));
        cairo_new_path(cr);
        cairo_arc(cr, sacs[i].x, sacs[i].y, r, 0, 2 * kPi);
        fillRadial(cr, sacs[i].x - r * 0.3, sacs[i].y - r * 0.3, r * 1.2, lighter(pal.accent, 0.5),
                   darker(pal.accent, 0.4), 0.9);
        glow(cr, sacs[i].x, sacs[i].y, r * 1.3, pal.accent, 0.35);
        // A curled shape inside each sac.
        cairo_new_path(cr);
        // The arc stops well short of a full turn, and the gap makes it look curled up.
        cairo_arc(cr, sacs[i].x + 1, sacs[i].y + 1, r * 0.45, 0.5, 5.2);
        setSource(cr, darker(pal.skinDark, 0.2), 0.7);
        cairo_set_line_width(cr, r * 0.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Stroked only after the sacs' clip is lifted; inside it the outer half of the 3 pixel line
    // would be lost.
    outlineStroke(cr, o, pal, 3);
    cairo_path_destroy(o);
    // Armoured ridge on top.
    for (int i = 0; i < 7; ++i) {
        // The plates form an arch: the middle one stands highest at y = 40, and the two ends sit
        // at y = 52.
        const double x = 50 + i * 16, y = 40 + std::abs(i - 3) * 4;
        polygonPath(cr, {{x - 8, y + 8}, {x, y - 10}, {x + 8, y + 8}});
        fillShaded(cr, x, y, 10, darker(pal.skinDark, 0.1));
    }
    // One great eye and a crown of small ones.
    eye(cr, 142, 82, 22, pal.iris, 0.7 + 0.2 * pose.idleFrame, 0.1, 1.0);
    const Point small[] = {{118, 58}, {166, 60}, {176, 96}, {122, 106}, {104, 76}};
    // The small eyes narrow in turn: the first and fourth in frame 0, the third in frame 1.
    for (int i = 0; i < 5; ++i)
        eye(cr, small[i].x, small[i].y, 7, pal.iris, 0.8, 0.2, (i + pose.idleFrame) % 3 ? 1 : 0.45);
    mouth(cr, 162, 124, 30, 16, pose.idleFrame ? 0.7 : 0.3, 7);
}

}  // namespace

// Side of the square picture in pixels. The drawing routines use fixed coordinates that fit these
// sizes and do not scale, so a new value here needs new coordinates there.
int monsterSize(Monster kind) {
    switch (kind) {
        case Monster::Small:
            return 40;
        case Monster::Medium:
            return 48;
        case Monster::Big:
            return 100;
        case Monster::Ranged:
            return 48;
        case Monster::SmallBoss:
            return 56;
        case Monster::CarrierBoss:
            return 200;
    }
    // Reached only by a value outside the listed kinds.
    return 48;
}

Canvas drawMonster(int zone, Monster kind, MonsterPose pose) {
    const int size = monsterSize(kind);
    Canvas c(size, size);
    const ZonePalette& pal = zonePalette(zone);
    // The seed leaves the pose out on purpose of the animation: each frame restarts from the same
    // state, since the routines receive the generator by value.
    Rng shape(catalog::kindName(zone, kind));
    cairo_t* cr = c.cr();
    // A kind that matches no case leaves the canvas fully transparent.
    switch (kind) {
        case Monster::Small:
            drawSmall(cr, zone, pal, shape, pose);
            break;
        case Monster::Medium:
            drawMedium(cr, zone, pal, shape, pose);
            break;
        case Monster::Big:
            drawBig(cr, zone, pal, shape, pose);
            break;
        case Monster::Ranged:
            drawRanged(cr, zone, pal, shape, pose);
            break;
        case Monster::SmallBoss:
            drawSmallBoss(cr, zone, pal, shape, pose);
            break;
        case Monster::CarrierBoss:
            drawCarrier(cr, zone, pal, shape, pose);
            break;
    }
    return c;
}

const ZonePalette& minerPalette() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ZonePalette pal{
        "CRYSTAL MINER",   rgb(0, 0, 0),      rgb(0, 0, 0),     {rgb(0, 0, 0), rgb(0, 0, 0), rgb(0, 0, 0)},
        rgb(90, 240, 255), rgb(150, 118, 86), rgb(70, 50, 36),  rgb(225, 200, 160),
        rgb(255, 200, 40), rgb(230, 190, 60), rgb(190, 110, 80)};
    return pal;
}

Canvas drawCrystalMiner(int frame) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    const ZonePalette& pal = minerPalette();
    Rng shape("crystal_miner");
    const double ph = frame * 1.1;
    // Little legs under the segments, stepping between the frames.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        // Feet land 2.5 pixels before or behind the hip, alternating along the body, and swap
        // sides from one frame to the next.
        const double x = 14 + i * 10, step = ((i + frame) % 2 ? 2.5 : -2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 42);
        cairo_line_to(cr, x + step, 52);
        setSource(cr, pal.skinDark);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    // Segmented body, tail on the left.
    for (int i = 0; i < 3; ++i) {
        // Radii grow towards the head: 8, 9.5 and 11, at x = 14, 25 and 36. The circles overlap,
        // and each one covers the front edge of the segment behind it.
        const double x = 14 + i * 11, r = 8 + i * 1.5;
        cairo_new_path(cr);
        // The segments bob by at most 0.8 pixels, and adding i to the phase makes the movement run
        // along the body.
        cairo_arc(cr, x, 38 + std::sin(ph + i) * 0.8, r, 0, 2 * kPi);
        fillShaded(cr, x, 38, r, pal.skin);
        cairo_new_path(cr);
        cairo_arc(cr, x, 38 + std::sin(ph + i) * 0.8, r, 0, 2 * kPi);
        setSource(cr, pal.skinDark);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Head with drill mandibles at the front.
    polygonPath(cr, {{52, 33}, {62, 37}, {52, 41}});
    fillShaded(cr, 56, 37, 6, rgb(200, 200, 210));
    cairo_path_t* head = body(cr, Rng(shape), 48, 36, 9, 8, 0.05, ph, pal);
    outlineStroke(cr, head, pal, 1.2);
    cairo_path_destroy(head);
    eye(cr, 51, 32, 3.4, pal.iris, 0.9, 0, frame ? 0.6 : 1);
    // The load of crystals on its back, glowing.
    gem(cr, 22, 22, 6, 9, pal.accent, frame ? 0.9 : 0.4);
    gem(cr, 33, 18, 7, 11, rgb(255, 120, 220), frame ? 0.3 : 0.8);
    gem(cr, 42, 25, 5, 7, rgb(140, 255, 140), 0.5);
    return c;
}

Canvas drawGib(const ZonePalette& pal, int part, int frame, double sizeFactor, std::uint64_t seed) {
    const int base = part == 2 ? 64 : 128;
    // A factor of 0.5 turns 128 into a 64 pixel picture. The factor has to be large enough for the
    // rounded size to be at least 1, since Canvas refuses an empty picture.
    const int size = static_cast<int>(std::lround(base * sizeFactor));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // Taken from the rounded size, so the 128 units always fill the picture exactly; part 2 at 64
    // pixels is simply drawn at half scale.
    const double s = size / 128.0;  // drawing units: 128 across the picture
    cairo_scale(cr, s, s);
    cairo_translate(cr, 64, 64);
    // Comes after the translate, so the piece turns about the centre of the picture, by about 34
    // degrees a frame.
    cairo_rotate(cr, frame * 0.6);
    Rng rng(seed);
    const double ph = frame * 0.9;
    if (part == 3) {
        // An eyeball trailing its nerve.
        tendril(cr, {-8, 8}, {-52, 30}, 14, 1.2, 8, ph, pal.flesh);
        eye(cr, 8, -4, 36, pal.iris, 0.5, -0.3, 1);
        Rng veins(seed + 1);
        cairo_set_line_width(cr, 2);
        for (int i = 0; i < 6; ++i) {
            const double a = veins.range(0, 2 * kPi);
            cairo_new_path(cr);
            // Each vein runs inwards from radius 34 to 23 around the eye's centre and drifts by
            // 0.2 radians, so it lies at a slant.
            cairo_move_to(cr, 8 + std::cos(a) * 34, -4 + std::sin(a) * 34);
            cairo_line_to(cr, 8 + std::cos(a + 0.2) * 23, -4 + std::sin(a + 0.2) * 23);
            setSource(cr, rgb(200, 40, 40), 0.7);
            cairo_stroke(cr);
        }
        // Leaves before any outline is copied, so there is no path to free here.
        return c;
    }
    const double r = part == 1 ? 42 : 46;
    // The wobble of 0.45 is far stronger than on the living bodies, which makes the chunk look
    // torn. The seed fixes the lumps; the frame only shifts them.
    smoothClosedPath(cr, blobOutline(0, 0, r, r * 0.8, 12, rng, 0.45, ph));
    cairo_path_t* o = cairo_copy_path(cr);
    fillShaded(cr, 0, 0, r, pal.flesh);
    // Skin still on one side, glistening wet spots and drips of the zone's blood.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, o);
    cairo_clip(cr);
    cairo_new_path(cr);
    // This circle lies up and to the left of the chunk. The clip keeps just the overlap, so flesh
    // stays bare on the lower right.
    cairo_arc(cr, -r * 0.6, -r * 0.7, r * 0.9, 0, 2 * kPi);
    fillShaded(cr, -r * 0.6, -r * 0.7, r * 0.9, pal.skin);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, rng.signedUnit() * r * 0.6, rng.signedUnit() * r * 0.5, r * rng.range(0.08, 0.18), 0,
                  2 * kPi);
        setSource(cr, pal.blood, 0.8);
        cairo_fill(cr);
    }
    // Lifting the clip lets the bone stick out past the flesh and lets the outline show its full
    // width.
    cairo_restore(cr);
    if (part == 1) {
        // A bone sticking out.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr);
        cairo_move_to(cr, 5, 5);
        cairo_line_to(cr, 40, 26);
        setSource(cr, rgb(245, 238, 215));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        for (int k = -1; k <= 1; k += 2) {
            cairo_new_path(cr);
            // Two overlapping knobs, at (36, 31) and (44, 21), on either side of the shaft's end
            // at (40, 26).
            cairo_arc(cr, 40 + k * 4, 26 - k * 5, 7, 0, 2 * kPi);
            setSource(cr, rgb(245, 238, 215));
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    // Stroked after the bone, so the chunk's edge line runs across the shaft.
    cairo_append_path(cr, o);
    setSource(cr, darker(pal.flesh, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Wet highlight.
    cairo_new_path(cr);
    cairo_arc(cr, -r * 0.25, -r * 0.2, r * 0.16, 0, 2 * kPi);
    setSource(cr, kWhite, 0.55);
    cairo_fill(cr);
    cairo_path_destroy(o);
    return c;
}

Canvas drawMonsterShot(Rgb colour, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    // The glow's radius is half the picture, so it has faded to nothing where it meets the middle
    // of each side and no square edge shows. For a size of 16 the white core has a radius of 2.24.
    glow(cr, m, m, m, colour, 0.9);
    glow(cr, m, m, m * 0.6, lighter(colour, 0.5), 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, m, m, m * 0.28, 0, 2 * kPi);
    setSource(cr, kWhite);
    cairo_fill(cr);
    return c;
}

}  // namespace assetgen
