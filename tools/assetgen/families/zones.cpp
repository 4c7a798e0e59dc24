// Arena backgrounds (one per zone face) and the arena boundaries.
#include <cmath>
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/palette.h"

namespace assetgen {
namespace {

// Shown at scale X x 0.6 = 1.2 in a 960 x 640 window: 2400 x 1600 points, 2.5 windows each way.
constexpr int kArenaW = 2000;
// 1600 / 1.2 is 1333.3, rounded up so that the scaled picture still covers the full 1600 points
// (1334 x 1.2 = 1600.8).
constexpr int kArenaH = 1334;
// The inner boundary bounds the pod a little inside the picture.
constexpr int kInnerW = 1880;
// Both inner sides are 0.94 of the arena's: 2000 x 0.94 = 1880 and 1334 x 0.94 = 1253.96. Change
// them together with the arena size, or the margin is no longer in proportion.
constexpr int kInnerH = 1254;

// Soft layers are drawn at a quarter of the resolution and scaled up: they are blurry anyway,
// and big radial gradients are the costly part of drawing an arena.
constexpr int kSoftScale = 4;

// The zone drawing functions run once per pass on different canvases. Their random draws must
// place things identically both times, so that a soft glow ends up under its sharp shape.
enum class Pass { Soft, Sharp };

// Soft clouds strung along random walks: the nebula.
void nebula(cairo_t* cr, Rng rng, const ZonePalette& pal, int filaments, double alpha) {
    // Broad base clouds, with the colour index cycling through 0, 1, 2. At alpha 0.16 a cloud gets
    // between 0.08 and 0.16, so the layers build up gradually.
    for (int i = 0; i < 14; ++i) {
        glow(cr, rng.range(0, kArenaW), rng.range(0, kArenaH), rng.range(300, 700), pal.nebula[i % 3],
             alpha * rng.range(0.5, 1.0));
    }
    for (int f = 0; f < filaments; ++f) {
        double x = rng.range(0, kArenaW), y = rng.range(0, kArenaH);
        double heading = rng.range(0, 2 * kPi);
        const Rgb c = pal.nebula[f % 3];
        for (int k = 0; k < 28; ++k) {
            // The turn is added to the previous heading instead of replacing it, so the walk bends
            // smoothly. Steps are 45 long and the glows at least 50 in radius, so neighbours
            // overlap and read as one strand. A walk may leave the canvas, where cairo simply
            // clips it.
            heading += rng.signedUnit() * 0.5;
            x += std::cos(heading) * 45;
            y += std::sin(heading) * 45;
            glow(cr, x, y, rng.range(50, 170), mix(c, kWhite, rng.uniform() * 0.25),
                 alpha * rng.range(0.3, 0.8));
        }
    }
}

// Zone 2: dust bands (soft) and tumbling rocks lit from the top left (sharp).
void rocks(cairo_t* cr, Rng rng, const ZonePalette& pal, Pass pass) {
    for (int i = 0; i < 6; ++i) {
        const double x = rng.range(0, kArenaW), y = rng.range(0, kArenaH), a = rng.range(-0.3, 0.3);
        const double sx = rng.range(500, 900), sy = rng.range(40, 90);
        // The test comes after the five draws on purpose: the sharp pass must use up the same
        // random numbers, or the rocks below would land away from their glows.
        if (pass != Pass::Soft) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // A glow of radius 1 is stretched into an ellipse, for example 700 by 60, and the earlier
        // rotation tilts it into a band.
        cairo_scale(cr, sx, sy);
        glow(cr, 0, 0, 1, pal.nebula[2], 0.35);
        cairo_restore(cr);
    }
    for (int i = 0; i < 34; ++i) {
        const double cx = rng.range(0, kArenaW), cy = rng.range(0, kArenaH);
        // Squaring the draw favours small rocks: 0.5 gives 12 + 0.25 x 110 = 39.5, while the upper
        // limit is 122.
        const double r = 12 + std::pow(rng.uniform(), 2.0) * 110;
        const double squash = rng.range(0.6, 0.9);
        // Outline and craters use their own generator, seeded by a single draw. The soft pass can
        // therefore skip them without shifting the position of the next rock.
        Rng shape(rng.next());
        if (pass == Pass::Soft) {
            glow(cr, cx, cy, r * 1.6, pal.accent, 0.12);
            continue;
        }
        smoothClosedPath(cr, blobOutline(cx, cy, r, r * squash, 9, shape, 0.5, 0));
        // cairo's fill and clip calls clear the current path, and the outline is needed again for
        // the clip and for the rim. The copy belongs to this loop and is freed at its end.
        cairo_path_t* o = cairo_copy_path(cr);
        fillShaded(cr, cx, cy, r, mix(pal.skinDark, pal.nebula[0], 0.35));
        // Craters.
        cairo_save(cr);
        cairo_append_path(cr, o);
        // Keeps craters from spilling over the rock's outline. Clips only ever shrink by
        // intersection, so without the save and restore around this block the following rocks
        // would be cut to this one.
        cairo_clip(cr);
        for (int k = 0; k < 3; ++k) {
            const double kx = cx + shape.signedUnit() * r * 0.5, ky = cy + shape.signedUnit() * r * 0.4;
            const double kr = r * shape.range(0.1, 0.25);
            cairo_new_path(cr);
            cairo_arc(cr, kx, ky, kr, 0, 2 * kPi);
            fillRadial(cr, kx + kr * 0.3, ky + kr * 0.3, kr, darker(pal.skinDark, 0.5), pal.skinDark, 0.7);
        }
        cairo_restore(cr);
        // The path is not part of what cairo_restore brings back, so leftovers are cleared first
        // and the rim stroke follows just the outline.
        cairo_new_path(cr);
        cairo_append_path(cr, o);
        setSource(cr, lighter(pal.accent, 0.1), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_path_destroy(o);
    }
}

// Zone 3: clusters of ice shards with a cold glow.
void crystals(cairo_t* cr, Rng rng, const ZonePalette& pal, Pass pass) {
    for (int i = 0; i < 26; ++i) {
        const double cx = rng.range(0, kArenaW), cy = rng.range(0, kArenaH);
        // Ranges from 0.4 to 2.0 and leans towards small clusters: a draw of 0.5 gives 0.8.
        const double scale = 0.4 + std::pow(rng.uniform(), 2.0) * 1.6;
        // One draw seeds the whole cluster, for the same reason as in rocks: the soft pass leaves
        // out the shards and the next cluster still matches.
        Rng shards(rng.next());
        if (pass == Pass::Soft) {
            glow(cr, cx, cy, 160 * scale, pal.accent, 0.3);
            continue;
        }
        const int count = 3 + shards.below(4);
        for (int k = 0; k < count; ++k) {
            // y grows downwards, so -pi/2 points up and the shards fan out around the vertical.
            const double a = -kPi / 2 + shards.signedUnit() * 0.9;
            const double len = shards.range(40, 110) * scale, w = len * shards.range(0.16, 0.26);
            // (px, py) is at right angles to the shard's axis and w long, so w is half the width.
            // For an upright shard with len 100 and w 20 the base runs from cx - 20 to cx + 20,
            // the shoulders sit 75 up and the tip 100 up.
            const double px = -std::sin(a) * w, py = std::cos(a) * w;
            const double tx = cx + std::cos(a) * len, ty = cy + std::sin(a) * len;
            const double mx = cx + std::cos(a) * len * 0.75, my = cy + std::sin(a) * len * 0.75;
            const std::vector<Point> outline{
                {cx + px, cy + py}, {mx + px, my + py}, {tx, ty}, {mx - px, my - py}, {cx - px, cy - py}};
            polygonPath(cr, outline);
            fillHorizontal(cr, cx - w, cx + w, lighter(pal.nebula[1], 0.3), darker(pal.nebula[2], 0.2), 0.85);
            // Covers just the half between the axis and the -p edge, the left half of an upright
            // shard, so that it reads as a second, lighter facet.
            polygonPath(cr, {{cx, cy}, {mx, my}, {tx, ty}, {mx - px, my - py}, {cx - px, cy - py}});
            setSource(cr, kWhite, 0.25);
            cairo_fill(cr);
            polygonPath(cr, outline);
            setSource(cr, kWhite, 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
}

// Zone 4: a spiral vortex around a dark heart, and smaller rifts.
void voidVortex(cairo_t* cr, Rng rng, const ZonePalette& pal, Pass pass) {
    // The vortex is fixed and takes nothing from rng, so although the two branches below differ,
    // both passes reach the rifts with the generator in the same state.
    const double cx = kArenaW * 0.55, cy = kArenaH * 0.45;
    if (pass == Pass::Soft) {
        for (int arm = 0; arm < 5; ++arm) {
            const double base = arm * 2 * kPi / 5;
            for (int k = 0; k < 60; ++k) {
                // t runs from 0 to just under 1 along an arm. Halfway, at k = 30, the arm has
                // turned 2.5 radians, its radius is 60 + 450 = 510, the glow's size is 85 and its
                // alpha 0.16 x 0.7 = 0.112.
                const double t = k / 60.0;
                const double a = base + t * 5.0;
                const double r = 60 + t * 900;
                glow(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.7, 40 + 90 * t, pal.nebula[arm % 3],
                     0.16 * (1 - t * 0.6));
            }
        }
        // Drawn after the arms so that it darkens their inner ends.
        glow(cr, cx, cy, 220, rgb(0, 0, 0), 0.9);
    } else {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 0.7);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 150, 0, 2 * kPi);
        // The path keeps its squashed shape of 150 by 105, but the pen follows the scale in force
        // when stroking. Restoring first gives the ring an even width of 6.
        cairo_restore(cr);
        setSource(cr, pal.accent, 0.6);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = rng.range(100, kArenaW - 100), y = rng.range(100, kArenaH - 100),
                     r = rng.range(30, 70);
        if (pass == Pass::Soft) {
            glow(cr, x, y, r * 2.5, pal.nebula[1], 0.3);
            glow(cr, x, y, r, kBlack, 0.95);
            continue;
        }
        // The ring lies inside the black disc of the soft pass: for r = 50 the ring is at 40, the
        // disc reaches 50 and the halo 125.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.8, 0, 2 * kPi);
        setSource(cr, pal.accent, 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Zone 1: drifting clusters of glowing spores.
void spores(cairo_t* cr, Rng rng, const ZonePalette& pal, Pass pass) {
    for (int i = 0; i < 18; ++i) {
        const double cx = rng.range(0, kArenaW), cy = rng.range(0, kArenaH);
        for (int k = 0; k < 9; ++k) {
            // All numbers for a spore are drawn before the pass is tested, so no separate
            // generator is needed here.
            const double x = cx + rng.signedUnit() * 80, y = cy + rng.signedUnit() * 80, r = rng.range(4, 14);
            if (pass == Pass::Soft) {
                glow(cr, x, y, r * 3, pal.accent, 0.35);
                continue;
            }
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            fillShaded(cr, x, y, r, lighter(pal.nebula[0], 0.2), 0.7);
        }
    }
}

void zoneFeatures(cairo_t* cr, int zone, const ZonePalette& pal, Pass pass) {
    // Seeding anew from the zone's name on each call is what makes the Soft and Sharp passes see
    // the same sequence, and repeated runs too.
    Rng rng(catalog::zoneName(zone) + " features");
    switch (zone) {
        case 1:
            spores(cr, rng, pal, pass);
            break;
        case 2:
            rocks(cr, rng, pal, pass);
            break;
        case 3:
            crystals(cr, rng, pal, pass);
            break;
        default:
            voidVortex(cr, rng, pal, pass);
            break;
    }
}

Canvas background(int zone) {
    const ZonePalette& pal = zonePalette(zone);
    // The division rounds down: 1334 / 4 = 333, which scaled up would cover just 1332 rows. The
    // extra pixel gives 334 x 4 = 1336.
    Canvas soft(kArenaW / kSoftScale + 1, kArenaH / kSoftScale + 1);
    cairo_t* s = soft.cr();
    // Lets the drawing functions work in full arena coordinates on the small canvas.
    cairo_scale(s, 1.0 / kSoftScale, 1.0 / kSoftScale);
    cairo_rectangle(s, 0, 0, kArenaW + kSoftScale, kArenaH + kSoftScale);
    fillVertical(s, 0, kArenaH, pal.spaceTop, pal.spaceBottom);
    nebula(s, Rng(catalog::zoneName(zone) + " nebula"), pal, zone == 1 ? 16 : 9, zone == 1 ? 0.22 : 0.16);
    zoneFeatures(s, zone, pal, Pass::Soft);

    Canvas c(kArenaW, kArenaH);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, kSoftScale, kSoftScale);
    cairo_surface_flush(soft.surface());
    cairo_set_source_surface(cr, soft.surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source. Bilinear
    // sampling hides the 4 x 4 blocks of the enlargement.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    Rng stars(catalog::zoneName(zone) + " stars");
    starField(cr, kArenaW, kArenaH, 900, stars, 2.2, 0.9);
    zoneFeatures(cr, zone, pal, Pass::Sharp);
    // This second layer goes over the sharp features, while the first one lies beneath them.
    starField(cr, kArenaW, kArenaH, 250, stars, 3.0, 1.0);
    // Darker rim so the arena edge reads as an edge.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(kArenaW / 2.0, kArenaH / 2.0, kArenaH * 0.45,
                                                            kArenaW / 2.0, kArenaH / 2.0, kArenaW * 0.62);
    // Clear up to radius 600, then darkening outwards to 1240. The middle of the left edge, 1000
    // from the centre, gets about 0.34 and a corner, at about 1202, about 0.52.
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    return c;
}

// The visible energy fence at the arena's edge (drawn at opacity 80 by the game).
Canvas outerBoundary() {
    Canvas c(kArenaW, kArenaH);
    cairo_t* cr = c.cr();
    const Rgb fence = rgb(120, 230, 255);
    const double inset = 14;
    const struct {
        double width, alpha;
        Rgb colour;
    } layers[] = {{44, 0.10, fence}, {22, 0.22, fence}, {9, 0.55, lighter(fence, 0.3)}, {3, 1.0, kWhite}};
    // The same outline is stroked from wide and faint to narrow and bright, so the layers add up
    // to a glow. The white core must come last to stay on top.
    for (const auto& layer : layers) {
        roundedRect(cr, inset, inset, kArenaW - 2 * inset, kArenaH - 2 * inset, 40);
        setSource(cr, layer.colour, layer.alpha);
        cairo_set_line_width(cr, layer.width);
        cairo_stroke(cr);
    }
    // Emitter posts along the fence.
    for (int i = 0; i <= 20; ++i) {
        const double x = inset + 60 + i * (kArenaW - 2 * inset - 120) / 20.0;
        for (double y : {inset, kArenaH - inset}) {
            glow(cr, x, y, 26, fence, 0.8);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 6, 0, 2 * kPi);
            setSource(cr, kWhite);
            cairo_fill(cr);
        }
    }
    // 14 posts from y = 74 to 1260, about 91.2 apart, close to the spacing of the long sides.
    for (int i = 0; i <= 13; ++i) {
        const double y = inset + 60 + i * (kArenaH - 2 * inset - 120) / 13.0;
        for (double x : {inset, kArenaW - inset}) {
            glow(cr, x, y, 26, fence, 0.8);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 6, 0, 2 * kPi);
            setSource(cr, kWhite);
            cairo_fill(cr);
        }
    }
    return c;
}

// Hidden in the game; only its size matters (it bounds the pod). A dashed guide line for debugging.
Canvas innerBoundary() {
    Canvas c(kInnerW, kInnerH);
    cairo_t* cr = c.cr();
    const double dash[] = {24, 16};
    cairo_set_dash(cr, dash, 2, 0);
    // The offset of 2 keeps the line, 3 wide, wholly on the canvas: it spans 0.5 to 3.5.
    cairo_rectangle(cr, 2, 2, kInnerW - 4, kInnerH - 4);
    setSource(cr, rgb(255, 230, 120), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c;
}

}  // namespace

// The battle entries of the catalog request these file names, so a name changed here has to change
// there too, or findGaps reports it as missing.
void makeZones(Pack& pack) {
    for (int zone = 1; zone <= catalog::kZones; ++zone) {
        pack.image(catalog::zoneName(zone) + "_background.png", background(zone));
    }
    pack.image("boundary.png", outerBoundary());
    pack.image("boundary_inner.png", innerBoundary());
}

}  // namespace assetgen
