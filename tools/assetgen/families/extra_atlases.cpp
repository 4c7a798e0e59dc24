// Atlases the screens load although they ask for none of their frames by name: each gets a few
// fitting frames so that every sheet exists and reads like real art.
#include <cmath>
#include <string>

#include "families.h"
#include "paint/draw.h"
#include "paint/weapon_art.h"

namespace assetgen {
namespace {

// Draws small pictures with cairo and stores them as named frames in several atlases.
// makeExtraAtlases drives it: each drawing function returns a new Canvas for one frame, and
// pack.frame takes it together with the atlas and frame names. For numbered sets the same n,
// counted from 1, goes into both the name and the drawing, so the seed, glow or size of a picture
// follows from the number in its name. The turret pictures come from drawTurret instead of a
// function here.
std::string numbered(const char* prefix, int n) {
    return std::string(prefix) + "_" + std::to_string(n) + ".png";
}

// The frame number seeds the random sequence, so each asteroid gets its own outline and craters.
// The outline draws from the sequence first, so changing its point count also moves the craters.
Canvas asteroid(int n) {
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    Rng rng("asteroid", static_cast<std::uint64_t>(n));
    smoothClosedPath(cr, blobOutline(24, 24, 19, 16, 9, rng, 0.5, 0));
    // Kept because cairo drops the current path when it fills or clips; the copy later becomes the
    // clip that stops craters from spilling over the rock's edge.
    cairo_path_t* o = cairo_copy_path(cr);
    fillShaded(cr, 24, 24, 20, rgb(130, 110, 95));
    cairo_save(cr);
    cairo_append_path(cr, o);
    cairo_clip(cr);
    for (int k = 0; k < 4; ++k) {
        const double x = 24 + rng.signedUnit() * 10, y = 24 + rng.signedUnit() * 8, r = rng.range(2, 5);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setSource(cr, rgb(70, 58, 50), 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(o);
    return c;
}

Canvas oxygen(int n) {
    Canvas c(28, 28);
    cairo_t* cr = c.cr();
    // The second frame glows twice as strongly as the first, which gives a two-frame pulse.
    glow(cr, 14, 14, 14, rgb(120, 220, 255), n == 2 ? 0.5 : 0.25);
    roundedRect(cr, 8, 6, 12, 19, 5);
    fillHorizontal(cr, 8, 20, rgb(150, 220, 255), rgb(40, 100, 170));
    cairo_rectangle(cr, 11, 2.5, 6, 4);
    setSource(cr, rgb(200, 200, 210));
    cairo_fill(cr);
    drawText(cr, "O2", 14, 16, {7.5, kWhite, true, false, 1.2, rgb(20, 50, 90)});
    return c;
}

// All three pieces start from the same rounded rectangle on the same canvas size, so they line up
// when stacked.
Canvas gaugePiece(int kind) {
    Canvas c(120, 16);
    cairo_t* cr = c.cr();
    roundedRect(cr, 1, 1, 118, 14, 5);
    if (kind == 0) {
        setSource(cr, kMenuText);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (kind == 1) {
        fillHorizontal(cr, 0, 120, rgb(80, 255, 120), rgb(20, 160, 60));
    } else {
        setSource(cr, kBlack, 0.7);
        cairo_fill(cr);
    }
    return c;
}

Canvas bigRocket(int n) {
    Canvas c(40, 14);
    cairo_t* cr = c.cr();
    glow(cr, 6, 7, n == 2 ? 8 : 6, rgb(255, 160, 60), 0.9);
    roundedRect(cr, 8, 3, 24, 8, 3);
    fillVertical(cr, 3, 11, rgb(240, 240, 235), rgb(140, 140, 150));
    polygonPath(cr, {{32, 3}, {40, 7}, {32, 11}});
    setSource(cr, rgb(220, 50, 40));
    cairo_fill(cr);
    return c;
}

Canvas explosion(int n) {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    // Runs from 0 on frame 1 to 1 on frame 4, so the outer glow grows from radius 12 to 32, the
    // canvas half width, while its opacity falls from 0.9 to 0.5. The 3.0 belongs to a four-frame
    // set and must change with the frame count.
    const double t = (n - 1) / 3.0;
    glow(cr, 32, 32, 12 + t * 20, rgb(255, 130, 30), 0.9 - t * 0.4);
    glow(cr, 32, 32, 8 + t * 10, rgb(255, 230, 120), 1.0 - t * 0.6);
    starPath(cr, 32, 32, 14 + t * 16, 6 + t * 6, 9, t);
    setSource(cr, rgb(255, 200, 90), 0.7 - t * 0.5);
    cairo_fill(cr);
    return c;
}

Canvas impact(int n) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // Gives star radii of 9, 12 and 15 for frames 1 to 3, the last just inside the 16-unit half
    // width.
    const double s = 6 + n * 3;
    glow(cr, 16, 16, s * 1.4, rgb(255, 220, 90), 0.8);
    starPath(cr, 16, 16, s, s * 0.3, 6, n * 0.4);
    setSource(cr, kWhite, 0.9);
    cairo_fill(cr);
    return c;
}

}  // namespace

void makeExtraAtlases(Pack& pack) {
    for (int n = 1; n <= 4; ++n) pack.frame("asteroid.plist", numbered("asteroid", n), asteroid(n), n == 4);
    for (int n = 1; n <= 2; ++n) pack.frame("a_oxy.plist", numbered("oxy", n), oxygen(n));
    pack.frame("gauge.plist", "gauge_frame.png", gaugePiece(0));
    pack.frame("gauge.plist", "gauge_fill.png", gaugePiece(1));
    pack.frame("gauge.plist", "gauge_shade.png", gaugePiece(2));
    for (int n = 1; n <= 2; ++n) pack.frame("p_rocket.plist", numbered("p_rocket", n), bigRocket(n));
    pack.frame("weapons.plist", "weapons_machinegun.png", drawTurret(Weapon::MachineGun, 0, 0));
    pack.frame("weapons.plist", "weapons_laser.png", drawTurret(Weapon::Laser, 0, 0));
    pack.frame("weapons.plist", "weapons_rocket.png", drawTurret(Weapon::Rocket, 0, 0));
    for (int n = 1; n <= 4; ++n)
        pack.frame("pod_death_event.plist", numbered("pod_death_event", n), explosion(n));
    for (int n = 1; n <= 3; ++n) pack.frame("monsterhit_MG.plist", numbered("monsterhit_MG", n), impact(n));
}

}  // namespace assetgen
