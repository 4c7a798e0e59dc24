// Front-screen pictures: the splash and menu logos, the galaxy backdrop, the bonus stage's
// crystal cave, the zone map's planets and path, and the loading screens.
#include <cmath>
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/draw.h"
#include "paint/monster_art.h"
#include "paint/palette.h"
#include "paint/pod_art.h"

namespace assetgen {
namespace {

// A glow squashed into an ellipse of radii rx, ry: a wide logo's halo that ends inside its picture.
void flatGlow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    glow(cr, 0, 0, rx, c, alpha);
    cairo_restore(cr);
}

// Scaled by (scale X, scale Y) = 2 to fill the 960 x 640 window.
Canvas galaxy() {
    Canvas c(480, 320);
    cairo_t* cr = c.cr();
    Rng rng("galaxy_BG_1.png");
    cairo_rectangle(cr, 0, 0, 480, 320);
    fillVertical(cr, 0, 320, rgb(6, 6, 24), rgb(18, 8, 36));
    glow(cr, 90, 260, 180, rgb(40, 120, 200), 0.25);
    glow(cr, 400, 60, 160, rgb(180, 50, 160), 0.22);
    // A spiral galaxy of two arms made of soft dots.
    const double cx = 250, cy = 160;
    for (int arm = 0; arm < 2; ++arm) {
        for (int k = 0; k < 220; ++k) {
            const double t = k / 220.0;
            const double a = arm * kPi + t * 7.0 + rng.signedUnit() * 0.2;
            const double r = 6 + t * 150 + rng.signedUnit() * 8;
            const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.45;
            const Rgb tint = mix(rgb(255, 230, 200), rgb(140, 170, 255), t);
            glow(cr, x, y, 6 + t * 10, tint, 0.16 * (1 - t * 0.5));
        }
    }
    glow(cr, cx, cy, 46, rgb(255, 240, 210), 0.8);
    starField(cr, 480, 320, 260, rng, 1.4, 1.0);
    return c;
}

// The bonus stage's backdrop (scale 2.4): a dark cave lined with glowing crystals.
Canvas crystalCave() {
    Canvas c(400, 268);
    cairo_t* cr = c.cr();
    Rng rng("crystalBG.png");
    cairo_rectangle(cr, 0, 0, 400, 268);
    fillVertical(cr, 0, 268, rgb(30, 10, 46), rgb(12, 4, 24));
    glow(cr, 200, 134, 200, rgb(120, 50, 170), 0.35);
    starField(cr, 400, 268, 120, rng, 1.0, 0.6);
    const Rgb tints[] = {rgb(200, 90, 255), rgb(255, 110, 200), rgb(120, 120, 255)};
    for (int edge = 0; edge < 2; ++edge) {
        for (int i = 0; i < 18; ++i) {
            const double x = i * 23.0 + rng.range(-6, 6);
            const double len = rng.range(20, 60);
            const double w = len * rng.range(0.2, 0.32);
            const double base = edge == 0 ? 268 : 0;
            const double tip = edge == 0 ? 268 - len : len;
            const Rgb t = tints[i % 3];
            glow(cr, x, tip, w * 1.8, t, 0.35);
            polygonPath(cr, {{x - w, base},
                             {x - w * 0.7, (base + tip) / 2},
                             {x, tip},
                             {x + w * 0.7, (base + tip) / 2},
                             {x + w, base}});
            fillHorizontal(cr, x - w, x + w, lighter(t, 0.3), darker(t, 0.5), 0.9);
            polygonPath(cr, {{x, base}, {x, tip}, {x + w * 0.7, (base + tip) / 2}, {x + w, base}});
            setSource(cr, kBlack, 0.25);
            cairo_fill(cr);
        }
    }
    return c;
}

// A planet of a zone, 130 x 130 (scale 0.5 x scale X = 1): four fit the map's layout.
Canvas planet(int zone) {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    const ZonePalette& pal = zonePalette(zone);
    Rng rng(catalog::zoneName(zone) + "_world.png");
    const double cx = 65, cy = 65, r = zone == 4 ? 44 : 52;
    glow(cr, cx, cy, r * 1.25, pal.accent, 0.45);
    if (zone == 4) {
        // The back half of the ring.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.42, kPi, 2 * kPi);
        cairo_restore(cr);
        setSource(cr, lighter(pal.accent, 0.3), 0.7);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_path_t* disc = cairo_copy_path(cr);
    fillVertical(cr, cy - r, cy + r, pal.nebula[zone == 3 ? 1 : 0], darker(pal.nebula[2], 0.3));
    cairo_save(cr);
    cairo_append_path(cr, disc);
    cairo_clip(cr);
    switch (zone) {
        case 1:
            // Continents and cloud bands over a teal ocean.
            for (int i = 0; i < 6; ++i) {
                const double x = cx + rng.signedUnit() * r * 0.7, y = cy + rng.signedUnit() * r * 0.7;
                smoothClosedPath(cr, blobOutline(x, y, r * rng.range(0.15, 0.3), r * rng.range(0.1, 0.25), 10,
                                                 rng, 0.6, 0));
                setSource(cr, rgb(60, 170, 90), 0.85);
                cairo_fill(cr);
            }
            for (int i = 0; i < 5; ++i) {
                const double y = cy - r + (i + 0.5) * r * 0.4;
                cairo_new_path(cr);
                cairo_move_to(cr, cx - r, y);
                cairo_curve_to(cr, cx - r * 0.3, y - 8, cx + r * 0.3, y + 8, cx + r, y - 3);
                setSource(cr, kWhite, 0.35);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            break;
        case 2:
            // Craters and a canyon across the desert.
            for (int i = 0; i < 12; ++i) {
                const double x = cx + rng.signedUnit() * r * 0.8, y = cy + rng.signedUnit() * r * 0.8;
                const double kr = rng.range(3, 11);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, kr, 0, 2 * kPi);
                fillRadial(cr, x + kr * 0.3, y + kr * 0.3, kr, darker(pal.skinDark, 0.3), pal.nebula[0], 0.8);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r, cy + 10);
            cairo_curve_to(cr, cx - 20, cy - 10, cx + 10, cy + 25, cx + r, cy);
            setSource(cr, darker(pal.skinDark, 0.4), 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 3:
            // Ice caps and crystal cracks.
            for (double y : {cy - r, cy + r}) {
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, cx, y);
                cairo_scale(cr, r * 0.9, r * 0.35);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                setSource(cr, kWhite, 0.9);
                cairo_fill(cr);
            }
            cairo_set_line_width(cr, 1.4);
            for (int i = 0; i < 9; ++i) {
                double x = cx + rng.signedUnit() * r * 0.7, y = cy + rng.signedUnit() * r * 0.5;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                for (int k = 0; k < 4; ++k) {
                    x += rng.signedUnit() * 12;
                    y += rng.signedUnit() * 12;
                    cairo_line_to(cr, x, y);
                }
                setSource(cr, pal.nebula[2], 0.8);
                cairo_stroke(cr);
            }
            break;
        default:
            // Glowing fissures in a dark violet crust.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 7; ++i) {
                double x = cx + rng.signedUnit() * r * 0.8, y = cy + rng.signedUnit() * r * 0.8;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                for (int k = 0; k < 3; ++k) {
                    x += rng.signedUnit() * 16;
                    y += rng.signedUnit() * 16;
                    cairo_line_to(cr, x, y);
                }
                setSource(cr, pal.accent, 0.4);
                cairo_set_line_width(cr, 5);
                cairo_stroke_preserve(cr);
                setSource(cr, lighter(pal.accent, 0.5), 0.9);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
    }
    // Night side and a lit rim.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.2, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.7);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, disc);
    setSource(cr, lighter(pal.accent, 0.3), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_path_destroy(disc);
    if (zone == 4) {
        // The front half of the ring.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.42, 0, kPi);
        cairo_restore(cr);
        setSource(cr, lighter(pal.accent, 0.3), 0.85);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    return c;
}

// A dotted horizontal line; the map stretches it between two planets.
Canvas pathWay() {
    Canvas c(256, 8);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 16; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 8 + i * 16, 4, 2.6, 0, 2 * kPi);
        setSource(cr, kWhite);
        cairo_fill(cr);
    }
    return c;
}

void titleText(cairo_t* cr, double x, double y, double size, double maxWidth) {
    TextStyle face{size, rgb(255, 230, 150), true, false, 0};
    while (face.size > 6 && textWidth(cr, "PODSTORM", face) > maxWidth) face.size *= 0.95;
    TextStyle rim = face;
    rim.fill = rgb(255, 150, 60);
    rim.outline = face.size * 0.28;
    rim.outlineColor = rgb(120, 30, 10);
    drawText(cr, "PODSTORM", x, y, rim);
    drawText(cr, "PODSTORM", x, y, face);
}

// Scale 0.8 x scale X = 1.6: 896 x 608 on a 960 x 640 window. The map picks a loading picture at
// random, whatever zone was chosen, so the pictures name no zone: deep space, a pod of each
// version, crystals, and a tip in large print.
Canvas loadingScreen(int k) {
    Canvas c(560, 380);
    cairo_t* cr = c.cr();
    Rng rng("loadingScreen" + std::to_string(k) + "_2.png");
    roundedRect(cr, 0, 0, 560, 380, 18);
    fillVertical(cr, 0, 380, rgb(10, 12, 34), rgb(24, 10, 40));
    roundedRect(cr, 0, 0, 560, 380, 18);
    cairo_clip(cr);
    const Rgb nebula[] = {rgb(60, 110, 220), rgb(170, 60, 180), rgb(40, 170, 190)};
    for (int i = 0; i < 7; ++i)
        glow(cr, rng.range(0, 560), rng.range(60, 300), rng.range(90, 200), nebula[(i + k) % 3], 0.22);
    starField(cr, 560, 380, 240, rng, 1.6, 1.0);
    // Crystals drifting ahead of the pod, which races across with its engine lit.
    for (int i = 0; i < 5; ++i) {
        const double x = 330 + i * 42 + rng.range(-10, 10), y = 150 + rng.range(-50, 60);
        const double r = rng.range(10, 17);
        glow(cr, x, y, r * 2.4, rgb(255, 120, 220), 0.35);
        gem(cr, x, y, r * 0.8, r, rgb(255, 90, 200), 0.9);
    }
    for (int i = 0; i < 6; ++i) {
        const double y = 182 + (i - 2.5) * 9;
        cairo_move_to(cr, 40 + i * 6, y);
        cairo_line_to(cr, 150, y);
        setSource(cr, rgb(150, 220, 255), 0.25);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 120, 105);
    cairo_scale(cr, 2.4, 2.4);
    drawPod(cr, k, PodState::Thrust, 1);
    cairo_restore(cr);
    cairo_reset_clip(cr);
    titleText(cr, 280, 44, 46, 460);
    const char* tips[] = {"TAP TWICE ON THE SAME SPOT TO FLY FASTER", "SUPPLY CRATES REFILL BOTH WEAPONS",
                          "CRYSTAL MINERS DROP A RAIN OF CRYSTALS",
                          "EVERY TENTH WAVE A CARRIER BOSS ARRIVES"};
    roundedRect(cr, 24, 262, 512, 100, 14);
    setSource(cr, kBlack, 0.6);
    cairo_fill(cr);
    drawText(cr, "TIP", 280, 282, {15, rgb(255, 230, 150), true, false, 0});
    TextStyle tip{17, kMenuText, true, false, 0};
    const std::vector<std::string> lines = wrapText(cr, tips[k - 1], 480, tip);
    for (std::size_t i = 0; i < lines.size(); ++i) drawText(cr, lines[i], 280, 308 + 22.0 * i, tip);
    drawText(cr, "LOADING...", 280, 232, {15, kWhite, true, false, 2});
    roundedRect(cr, 1, 1, 558, 378, 18);
    setSource(cr, kMenuText, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// The map's lock (drawn at any size the map needs; 64 x 64): a padlock with a soft dark halo so
// it reads over a lit portal as over a black planet.
Canvas mapLock() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    glow(cr, 32, 34, 31, kBlack, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 26, 12, kPi, 2 * kPi);
    cairo_set_line_width(cr, 6);
    setSource(cr, rgb(200, 205, 215));
    cairo_stroke(cr);
    roundedRect(cr, 14, 26, 36, 28, 5);
    fillVertical(cr, 26, 54, rgb(255, 214, 120), rgb(196, 130, 40));
    roundedRect(cr, 14, 26, 36, 28, 5);
    setSource(cr, rgb(90, 50, 10));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 37, 4, 0, 2 * kPi);
    setSource(cr, rgb(70, 40, 10));
    cairo_fill(cr);
    cairo_rectangle(cr, 30.5, 38, 3, 9);
    cairo_fill(cr);
    return c;
}

// The rim of light behind a closed planet (130 x 130, the planet drawn at 80 % of it): a thin
// bright ring that fades outwards, so the black planet reads as a silhouette.
Canvas lockedRim() {
    Canvas c(130, 130);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 10; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 65, 65, 52 + i * 1.3, 0, 2 * kPi);
        setSource(cr, rgb(150, 170, 255), 0.5 * (1 - i / 10.0));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    return c;
}

// The studio logo of the splash (scale 2).
Canvas studioLogo() {
    Canvas c(240, 120);
    cairo_t* cr = c.cr();
    flatGlow(cr, 120, 60, 112, 56, rgb(80, 160, 255), 0.35);
    // An orbit around the letters.
    cairo_save(cr);
    cairo_translate(cr, 120, 58);
    cairo_rotate(cr, -0.2);
    cairo_scale(cr, 1, 0.32);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 105, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, rgb(160, 210, 255), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    glow(cr, 215, 40, 8, kWhite, 1.0);
    drawText(cr, "ORVO", 120, 56, {58, kWhite, true, false, 5, rgb(20, 50, 120)});
    drawText(cr, "GAMES", 120, 100, {16, rgb(160, 210, 255), true, false, 0});
    return c;
}

// The game's logo on the main menu (scale X).
Canvas gameLogo() {
    Canvas c(220, 64);
    cairo_t* cr = c.cr();
    flatGlow(cr, 110, 32, 106, 30, rgb(255, 140, 60), 0.3);
    // A lightning bolt behind the title.
    polygonPath(cr, {{128, 2}, {100, 34}, {114, 34}, {94, 62}, {132, 26}, {117, 26}});
    setSource(cr, rgb(120, 220, 255), 0.85);
    cairo_fill(cr);
    titleText(cr, 110, 32, 36, 196);
    return c;
}

}  // namespace

void makeScreens(Pack& pack) {
    pack.image("galaxy_BG_1.png", galaxy());
    pack.image("crystalBG.png", crystalCave());
    pack.image("pathWay.png", pathWay());
    for (int zone = 1; zone <= catalog::kZones; ++zone) {
        pack.image(catalog::zoneName(zone) + "_world.png", planet(zone));
        pack.image("loadingScreen" + std::to_string(zone) + "_2.png", loadingScreen(zone));
    }
    pack.image("map_lock.png", mapLock());
    pack.image("map_locked_rim.png", lockedRim());
    pack.image("orvo.png", studioLogo());
    pack.image("vell_logo.png", gameLogo());
}

}  // namespace assetgen
