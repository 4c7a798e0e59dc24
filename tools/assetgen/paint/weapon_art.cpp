/*
 * Paints the weapon turrets, as game sprites and as a small picture for the hangar. Both entry
 * points create a canvas, set a scale on its cairo context and pass through drawIn, which picks
 * the painter for the weapon. The painters work in one 48 x 24 space with the muzzle to the right
 * and know nothing of the final pixel size. They rely on drawing order: barrels first, then the
 * hub over their inner ends. The flash argument is 0 at rest and grows to 2 as the weapon fires.
 */
#include "paint/weapon_art.h"

#include <cmath>

#include "paint/draw.h"

namespace assetgen {
namespace {

const Rgb kGunmetal = rgb(120, 130, 145);
const Rgb kDarkMetal = rgb(50, 56, 66);

// The gradient spans exactly the bar's own height, light above and dark below, so thick and thin
// bars alike look round.
void metalBar(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb c) {
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h, lighter(c, 0.45), darker(c, 0.45));
    roundedRect(cr, x, y, w, h, radius);
    setSource(cr, darker(c, 0.7));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// The accent disc takes 45% of the radius, so a hub of radius 7 gets a disc of 3.15.
void hub(cairo_t* cr, double x, double y, double r, Rgb c, Rgb accent) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillShaded(cr, x, y, r, c);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
    setSource(cr, accent);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setSource(cr, darker(c, 0.7));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

void muzzleFlash(cairo_t* cr, double x, double y, double size, int flash, Rgb colour) {
    if (flash == 0) return;
    // Flash 1 is the small stage at 60% of the size; any other nonzero value gives the full star.
    // Position and glow scale with s too, so the flash grows outwards from the muzzle.
    const double s = size * (flash == 1 ? 0.6 : 1.0);
    glow(cr, x + s * 0.4, y, s * 1.4, colour, 0.8);
    starPath(cr, x + s * 0.5, y, s, s * 0.3, 5, kPi / 2);
    setSource(cr, lighter(colour, 0.5), 0.9);
    cairo_fill(cr);
    glow(cr, x + s * 0.3, y, s * 0.45, kWhite, 1.0);
}

// All turrets are drawn in a 48 x 24 space, centre (24, 12).
void machineGun(cairo_t* cr, int variant, int flash) {
    // Variants other than 0 and 1 draw the heavy cannon below, but only variant 2 gets the orange
    // accent.
    const Rgb accent = variant == 2 ? rgb(255, 150, 40) : rgb(255, 210, 60);
    if (variant == 0) {
        metalBar(cr, 22, 10, 20, 4, 1, kGunmetal);
        metalBar(cr, 40, 9, 4, 6, 1, kDarkMetal);
        hub(cr, 20, 12, 7, kGunmetal, accent);
        muzzleFlash(cr, 44, 12, 6, flash, accent);
    } else if (variant == 1) {
        // Rotary cluster of three barrels with clamps.
        for (double y : {8.5, 12.0, 15.5}) metalBar(cr, 22, y - 1.3, 21, 2.6, 1, kGunmetal);
        for (double x : {27.0, 36.0}) metalBar(cr, x, 6.5, 2.5, 11, 1, kDarkMetal);
        metalBar(cr, 12, 6, 12, 12, 3, kDarkMetal);
        hub(cr, 17, 12, 5, kGunmetal, accent);
        muzzleFlash(cr, 43, 12, 5.5, flash, accent);
    } else {
        // Short heavy cannon with a wide muzzle.
        metalBar(cr, 20, 7, 18, 10, 2, kGunmetal);
        metalBar(cr, 36, 5.5, 6, 13, 2, kDarkMetal);
        cairo_new_path(cr);
        cairo_arc(cr, 42, 12, 3.2, 0, 2 * kPi);
        setSource(cr, rgb(20, 20, 24));
        cairo_fill(cr);
        hub(cr, 16, 12, 8, kDarkMetal, accent);
        muzzleFlash(cr, 42, 12, 7, flash, accent);
    }
}

// Lasers have no muzzle star: flash only enlarges the glow at the tip, which is lit at rest too.
// For variant 0 its radius goes 4, 6, 8.
void laser(cairo_t* cr, int variant, int flash) {
    const Rgb beam = variant == 1   ? rgb(255, 120, 255)
                     : variant == 2 ? rgb(120, 140, 255)
                                    : rgb(90, 230, 255);
    if (variant == 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 8);
        cairo_line_to(cr, 42, 10);
        cairo_line_to(cr, 42, 14);
        cairo_line_to(cr, 20, 16);
        cairo_close_path(cr);
        fillVertical(cr, 8, 16, rgb(230, 240, 250), rgb(90, 110, 140));
        glow(cr, 42, 12, 4 + flash * 2, beam, 0.9);
        hub(cr, 20, 12, 6.5, rgb(200, 215, 230), beam);
    } else if (variant == 1) {
        // A prism at the tip splits the beam.
        metalBar(cr, 18, 9, 18, 6, 2, rgb(200, 210, 230));
        polygonPath(cr, {{34, 4}, {46, 12}, {34, 20}});
        fillHorizontal(cr, 34, 46, rgb(255, 200, 255), rgb(120, 220, 255), 0.9);
        polygonPath(cr, {{34, 4}, {46, 12}, {34, 20}});
        setSource(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        // Opacity rises with the radius here: 0.5, 0.7, then 0.9 at flash 2.
        glow(cr, 40, 12, 5 + flash * 3, beam, 0.5 + 0.2 * flash);
        hub(cr, 16, 12, 6, rgb(200, 210, 230), beam);
    } else {
        // Long heavy beam cannon with cooling fins.
        metalBar(cr, 12, 8, 32, 8, 2, rgb(80, 90, 130));
        // The fins sit at x 18, 23, 28 and 33 and stick out 2.5 units above and below the barrel.
        for (int i = 0; i < 4; ++i) metalBar(cr, 18 + i * 5, 5.5, 2.2, 13, 1, rgb(150, 160, 200));
        cairo_new_path(cr);
        cairo_arc(cr, 44, 12, 4.5, 0, 2 * kPi);
        setSource(cr, rgb(30, 30, 60));
        cairo_fill(cr);
        glow(cr, 44, 12, 5 + flash * 3, beam, 0.9);
        hub(cr, 12, 12, 6.5, rgb(80, 90, 130), beam);
    }
}

void radiationSign(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setSource(cr, rgb(255, 220, 0));
    cairo_fill(cr);
    setSource(cr, kBlack);
    for (int i = 0; i < 3; ++i) {
        // The blades are centred on -90, 30 and 150 degrees. As y points down, the first one
        // points up. Each spans one radian, about 57 degrees, so the yellow gaps are slightly
        // wider than the blades.
        const double a = -kPi / 2 + i * 2 * kPi / 3;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, r * 0.85, a - 0.5, a + 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // A yellow disc hides where the blades meet, and a smaller black dot on it leaves a yellow
    // ring. It has to follow the blades.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.22, 0, 2 * kPi);
    setSource(cr, rgb(255, 220, 0));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.12, 0, 2 * kPi);
    setSource(cr, kBlack);
    cairo_fill(cr);
}

void rocket(cairo_t* cr, int variant, int flash) {
    const Rgb body = variant == 2 ? rgb(90, 100, 60) : rgb(110, 120, 95);
    const Rgb flame = rgb(255, 170, 60);
    // The blast is painted before the launcher so that the tubes cover its front part.
    if (flash > 0) {
        // Back blast behind the launcher.
        glow(cr, 6, 12, 5 + flash * 3, flame, 0.8);
        glow(cr, 4, 12, 3 + flash * 2, rgb(180, 180, 180), 0.6);
    }
    if (variant == 0) {
        metalBar(cr, 12, 7, 26, 10, 2, body);
        polygonPath(cr, {{38, 8.5}, {45, 12}, {38, 15.5}});
        fillShaded(cr, 41, 12, 4, rgb(230, 60, 50));
        hub(cr, 22, 12, 5, kGunmetal, rgb(230, 60, 50));
    } else if (variant == 1) {
        // Stacked tubes of the salvo launcher.
        for (double y : {6.0, 12.0, 18.0}) {
            metalBar(cr, 14, y - 2.6, 26, 5.2, 2, body);
            polygonPath(cr, {{40, y - 2}, {44, y}, {40, y + 2}});
            fillShaded(cr, 42, y, 2, rgb(230, 60, 50));
        }
        metalBar(cr, 22, 2.5, 3, 19, 1, kDarkMetal);
        hub(cr, 18, 12, 4.5, kGunmetal, rgb(255, 200, 60));
    } else {
        metalBar(cr, 8, 6, 30, 12, 3, body);
        polygonPath(cr, {{38, 6.5}, {47, 12}, {38, 17.5}});
        fillShaded(cr, 42, 12, 6, rgb(230, 230, 220));
        radiationSign(cr, 24, 12, 4.5);
        for (double x : {12.0, 32.0}) {
            for (int i = 0; i < 3; ++i) {
                // Each stripe is 0.8 wide and repeats every 1.6, so stripe and gap are equal. It
                // leans 1.2 to the left over the launcher's full height, y 6 to 18.
                polygonPath(cr, {{x + i * 1.6, 6},
                                 {x + i * 1.6 + 0.8, 6},
                                 {x + i * 1.6 - 0.4, 18},
                                 {x + i * 1.6 - 1.2, 18}});
                setSource(cr, rgb(255, 220, 0), 0.8);
                cairo_fill(cr);
            }
        }
    }
    // The front flash appears only at flash 2, after the back blast has begun at flash 1, and uses
    // the small stage: 4 * 0.6 = 2.4.
    muzzleFlash(cr, variant == 2 ? 47 : 45, 12, 4, flash == 2 ? 1 : 0, flame);
}

void drawIn(cairo_t* cr, Weapon weapon, int variant, int flash) {
    switch (weapon) {
        case Weapon::MachineGun:
            machineGun(cr, variant, flash);
            break;
        case Weapon::Laser:
            laser(cr, variant, flash);
            break;
        case Weapon::Rocket:
            rocket(cr, variant, flash);
            break;
    }
}

}  // namespace

Canvas drawTurret(Weapon weapon, int variant, int flash) {
    // Variant 0 comes out at 48 x 24 pixels, the others at 96 x 48. The scale sits on the context,
    // so the painters' coordinates stay the same.
    const double scale = variant == 0 ? 1.0 : 2.0;
    Canvas c(static_cast<int>(48 * scale), static_cast<int>(24 * scale));
    cairo_scale(c.cr(), scale, scale);
    drawIn(c.cr(), weapon, variant, flash);
    return c;
}

Canvas drawWeaponPicture(Weapon weapon) {
    // Shown at twice the screen scale between the hangar's arrows: wide enough to read, narrow
    // enough that the right arrow stays clear of the enhancement buttons beside it.
    Canvas c(40, 28);
    cairo_t* cr = c.cr();
    // The halo is in canvas pixels, so it must be drawn before the transform below.
    glow(cr, 20, 14, 19, rgb(253, 192, 130), 0.3);
    // Fill the picture: the turret spans about x 10..47, y 5..19 of its 48 x 24 space.
    cairo_translate(cr, 20 - 28.5 * 1.02, 14 - 12 * 1.02);
    cairo_scale(cr, 1.02, 1.02);
    drawIn(cr, weapon, 0, 0);
    return c;
}

}  // namespace assetgen
