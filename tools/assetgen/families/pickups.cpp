// Things that float in the arena: crystals, the portal, supply crates, ship parts, the bomb and
// the background stars.
#include <cmath>
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/draw.h"
#include "paint/palette.h"

namespace assetgen {
namespace {

// Each painter here draws one animation frame on a fresh canvas and returns it, keeping no state
// between calls, so frames can be made in any order. makePickups drives them all: its loops count
// from 1 because that number goes into the frame name, and most painters get the number less one
// as their frame index. It then hands each picture to the pack under an atlas and a name. The
// whole bombs and the two bomb halves go through one shared body painter, so they cannot drift
// apart.
Canvas crystal(Rgb colour, int frame) {
    Canvas c(28, 28);
    gem(c.cr(), 14, 14, 9, 12, colour, frame == 0 ? 0.5 : 1.0);
    return c;
}

// A swirl of three arms; each frame turns it by a third of the arms' spacing.
Canvas portal(int frame) {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    const double cx = 50, cy = 50;
    glow(cr, cx, cy, 50, rgb(150, 80, 255), 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Rgb arms[] = {rgb(120, 230, 255), rgb(200, 110, 255), rgb(255, 140, 220)};
    for (int arm = 0; arm < 3; ++arm) {
        // The arms sit 120 degrees apart and a frame adds 40, so frames 0 to 2 stand at 0, 40 and
        // 80 degrees. One more step would be 120, where the spiral's outline falls on that of
        // frame 0.
        const double base = arm * 2 * kPi / 3 + frame * (2 * kPi / 9);
        cairo_new_path(cr);
        // Counting to 40 inclusive lets t reach exactly 1. The radius then runs from 6 to 44, and
        // with half of the 9 wide stroke added the arm ends at 48.5, inside the 50 available.
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            const double a = base + t * 3.6;
            const double r = 6 + t * 38;
            const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
            if (k == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        setSource(cr, arms[arm], 0.35);
        cairo_set_line_width(cr, 9);
        // Preserving the path lets the narrow bright stroke follow the same curve on top of the
        // wide faint one. A plain stroke would clear the path and leave nothing for the second.
        cairo_stroke_preserve(cr);
        setSource(cr, lighter(arms[arm], 0.4), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 46, 0, 2 * kPi);
    setSource(cr, rgb(200, 160, 255), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glow(cr, cx, cy, 16, kWhite, 1.0);
    return c;
}

// A supply crate with a bullet emblem; its lamp blinks between the two frames.
Canvas crate(int frame) {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    glow(cr, 14, 14, 14, rgb(255, 220, 80), frame ? 0.45 : 0.25);
    panel(cr, 3, 3, 22, 22, 3, rgb(120, 150, 80), rgb(60, 80, 40), rgb(30, 40, 20), 1.4);
    cairo_rectangle(cr, 3.5, 12.5, 21, 3);
    setSource(cr, rgb(255, 210, 60), 0.9);
    cairo_fill(cr);
    // The bullets stand at x = 8.5, 14 and 19.5, centred on the crate. They reach down to y = 15,
    // into the yellow band, so they are painted after it.
    for (int i = 0; i < 3; ++i) {
        const double x = 8.5 + i * 5.5;
        roundedRect(cr, x - 1.6, 7, 3.2, 8, 1.5);
        fillHorizontal(cr, x - 1.6, x + 1.6, rgb(255, 230, 140), rgb(180, 120, 30));
    }
    glow(cr, 22, 6, frame ? 4 : 2, rgb(255, 80, 60), 1.0);
    return c;
}

// Ship parts: 1 booster, 2 engine, 3 chassis, tinted by the zone they come from.
Canvas shipPart(int level, int type, int frame) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const ZonePalette& pal = zonePalette(level);
    glow(cr, 16, 16, 16, pal.accent, frame ? 0.55 : 0.3);
    const Rgb metal = mix(rgb(190, 195, 205), pal.accent, 0.3);
    switch (type) {
        case 1:
            polygonPath(cr, {{6, 11}, {20, 8}, {26, 4}, {26, 28}, {20, 24}, {6, 21}});
            fillVertical(cr, 4, 28, lighter(metal, 0.4), darker(metal, 0.4));
            // The rim needs the same six points as the fill above; change both lists together or
            // the outline leaves the body.
            polygonPath(cr, {{6, 11}, {20, 8}, {26, 4}, {26, 28}, {20, 24}, {6, 21}});
            setSource(cr, darker(metal, 0.6));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            glow(cr, 27, 16, frame ? 7 : 5, pal.accent, 0.9);
            break;
        case 2:
            cairo_new_path(cr);
            cairo_arc(cr, 16, 16, 11, 0, 2 * kPi);
            fillShaded(cr, 16, 16, 11, metal);
            for (int i = 0; i < 8; ++i) {
                // Eight blades are 45 degrees apart, and frame 1 turns them by 22.5, half a gap,
                // so swapping the two frames reads as steady spinning.
                const double a = i * kPi / 4 + frame * kPi / 8;
                polygonPath(cr, {{16, 16},
                                 {16 + std::cos(a) * 10, 16 + std::sin(a) * 10},
                                 {16 + std::cos(a + 0.45) * 9, 16 + std::sin(a + 0.45) * 9}});
                setSource(cr, darker(metal, 0.45));
                cairo_fill(cr);
            }
            // The hub comes last to cover the point at the centre where all the blades meet.
            cairo_new_path(cr);
            cairo_arc(cr, 16, 16, 3.5, 0, 2 * kPi);
            setSource(cr, pal.accent);
            cairo_fill(cr);
            break;
        // Type 3 lands here, and so would any number other than 1 or 2.
        default:
            polygonPath(cr, {{16, 3}, {28, 10}, {28, 22}, {16, 29}, {4, 22}, {4, 10}});
            fillVertical(cr, 3, 29, lighter(metal, 0.35), darker(metal, 0.45));
            polygonPath(cr, {{16, 8}, {23, 12}, {23, 20}, {16, 24}, {9, 20}, {9, 12}});
            setSource(cr, darker(metal, 0.35));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            for (const auto& p : {Point{16, 5.5}, Point{26, 16}, Point{16, 26.5}, Point{6, 16}}) {
                cairo_new_path(cr);
                cairo_arc(cr, p.x, p.y, 1.3, 0, 2 * kPi);
                // Only the four bolts and the halo behind the part change between the frames: dark
                // metal in frame 0, the zone's accent in frame 1.
                setSource(cr, frame ? pal.accent : darker(metal, 0.6));
                cairo_fill(cr);
            }
            break;
    }
    return c;
}

// Works in the coordinates of a 24 x 24 picture, which bombHalf relies on when it shifts and cuts
// the result. `crack` runs from 0, intact, to 1, about to split, and also lifts the red halo's
// alpha from 0.3 to 0.7.
void bombBody(cairo_t* cr, double crack) {
    glow(cr, 12, 13, 12, rgb(255, 80, 40), 0.3 + crack * 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, 12, 13, 8.5, 0, 2 * kPi);
    fillShaded(cr, 12, 13, 8.5, rgb(70, 70, 80));
    cairo_rectangle(cr, 10, 2.5, 4, 3);
    setSource(cr, rgb(150, 150, 160));
    cairo_fill(cr);
    glow(cr, 14, 2, 3, rgb(255, 220, 80), 1.0);
    // The guard keeps the intact bomb free of a line, since the stroke below is still 0.8 wide
    // when crack is 0.
    if (crack > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, 3.5, 13);
        // Odd points go up and even points down, six steps of 2.8 from x = 3.5 to 20.3, almost the
        // full width of the body. At crack 0.5 the peaks are at y = 12.25 and 13.75.
        for (int i = 1; i <= 6; ++i) cairo_line_to(cr, 3.5 + i * 2.8, 13 + ((i % 2) ? -1.5 : 1.5) * crack);
        setSource(cr, rgb(255, 200, 80));
        cairo_set_line_width(cr, 0.8 + crack * 1.6);
        cairo_stroke(cr);
        glow(cr, 12, 13, 5 * crack, rgb(255, 240, 160), 0.9);
    }
}

// Takes the number from the frame name itself, not an index from 0: n = 1, 2, 3 gives a crack of
// 0, 0.5 and 1.
Canvas bombFrame(int n) {
    Canvas c(24, 24);
    bombBody(c.cr(), (n - 1) * 0.5);
    return c;
}

// The two halves of the split bomb, each on its own picture.
Canvas bombHalf(bool top) {
    Canvas c(24, 12);
    cairo_t* cr = c.cr();
    // For the lower half the shift brings rows 12 to 24 of the bomb onto the 12 rows of this
    // picture. It must come before the rectangle, whose coordinates are those of the whole bomb.
    cairo_translate(cr, 0, top ? 0 : -12);
    cairo_rectangle(cr, 0, top ? 0 : 12, 24, 12);
    cairo_clip(cr);
    bombBody(cr, 1.0);
    return c;
}

// Background stars of three kinds; the second frame twinkles.
Canvas star(int kind, int frame) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const Rgb colours[] = {rgb(255, 255, 255), rgb(140, 190, 255), rgb(255, 210, 120)};
    // `kind` must be 1 to 3, as it indexes the three colours directly.
    const Rgb colour = colours[kind - 1];
    const double twinkle = frame ? 0.7 : 1.0;
    glow(cr, 16, 16, 15 * twinkle, colour, 0.6);
    const int points = kind == 3 ? 6 : 4;
    // The second frame turns the star by half the spacing of its rays, 45 degrees for four points
    // and 30 for six, while the rays shrink from 15 to 10.5.
    starPath(cr, 16, 16, 15 * twinkle, 2.2, points, frame ? kPi / points : 0);
    setSource(cr, lighter(colour, 0.4), 0.95);
    cairo_fill(cr);
    glow(cr, 16, 16, 5, kWhite, 1.0);
    return c;
}

Canvas shootingStar(int frame) {
    Canvas c(64, 16);
    cairo_t* cr = c.cr();
    // The head stays at x = 60 and only the tail grows: 36, 48, then 60, which touches the left
    // edge. A further frame at this step would not fit the picture.
    const double len = 36 + frame * 12;
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 6);
    cairo_line_to(cr, 60 - len, 8);
    cairo_line_to(cr, 60, 10);
    cairo_close_path(cr);
    fillHorizontal(cr, 60 - len, 60, rgb(120, 180, 255), kWhite, 0.8);
    glow(cr, 58, 8, 7, kWhite, 1.0);
    return c;
}

}  // namespace

void makePickups(Pack& pack) {
    const Rgb crystalBlue = rgb(80, 220, 255);
    const Rgb dropPink = rgb(255, 90, 200);
    for (int n = 1; n <= 2; ++n) {
        const std::string i = std::to_string(n);
        pack.frame(catalog::kAssetAtlas, "asset_crystal_" + i + ".png", crystal(crystalBlue, n - 1));
        pack.frame(catalog::kCrystalDropAtlas, "new_crystalDrop (" + i + ").png", crystal(dropPink, n - 1));
        pack.frame(catalog::kAmmoAtlas, "ammo_machinegun_" + i + ".png", crate(n - 1));
    }
    // Index 1 gives the icon the same drawing as asset_crystal_2.
    pack.imageAndFrame(catalog::kAssetAtlas, "crystal_icon.png", crystal(crystalBlue, 1));
    for (int n = 1; n <= 3; ++n) {
        // The middle frame is stored rotated in the sheet.
        pack.frame(catalog::kAssetAtlas, "asset_portal_" + std::to_string(n) + ".png", portal(n - 1), n == 2);
    }
    for (int level = 1; level <= catalog::kPartLevels; ++level) {
        for (int type = 1; type <= 3; ++type) {
            for (int n = 1; n <= 2; ++n) {
                pack.frame(catalog::kPartsAtlas, catalog::partFrame(level, type, n),
                           shipPart(level, type, n - 1));
            }
        }
    }
    for (int n = 1; n <= 3; ++n)
        pack.frame(catalog::kBombAtlas, "bomb_split_" + std::to_string(n) + ".png", bombFrame(n));
    // Both halves are cut from the fully cracked body, so together they continue from bomb_split_3
    // without a jump.
    pack.frame(catalog::kBombAtlas, "bomb_split_top.png", bombHalf(true));
    pack.frame(catalog::kBombAtlas, "bomb_split_bottom.png", bombHalf(false));
    for (int kind = 1; kind <= 3; ++kind) {
        for (int n = 1; n <= 2; ++n) {
            // Each kind has its atlas chosen by starAtlas, so the two twinkle frames of a kind
            // stay together.
            pack.frame(catalog::starAtlas(kind),
                       "bg_star_" + std::to_string(kind) + "_" + std::to_string(n) + ".png",
                       star(kind, n - 1));
        }
    }
    for (int n = 1; n <= 3; ++n) {
        // The last argument marks a frame stored rotated, as for the portal; here it is the third.
        pack.frame("shootingstar.plist", "shootingstar_" + std::to_string(n) + ".png", shootingStar(n - 1),
                   n == 3);
    }
}

}  // namespace assetgen
