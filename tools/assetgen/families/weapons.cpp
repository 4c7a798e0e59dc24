// Turrets and weapon icons, projectiles, the special laser beams, spent shells and the hangar's
// weapon pictures.
#include <cmath>
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "paint/draw.h"
#include "paint/weapon_art.h"

namespace assetgen {
namespace {

// Projectiles point right like everything that turns to face a target.
Canvas bullet() {
    Canvas c(10, 5);
    cairo_t* cr = c.cr();
    glow(cr, 6, 2.5, 4, rgb(255, 220, 80), 0.9);
    roundedRect(cr, 1, 1, 8.5, 3, 1.5);
    // The gradient goes from orange at the tail to white at the tip, which shows the direction of
    // flight even at this size.
    fillHorizontal(cr, 1, 9.5, rgb(255, 170, 40), kWhite);
    return c;
}

Canvas cannonShell() {
    Canvas c(12, 10);
    cairo_t* cr = c.cr();
    glow(cr, 6, 5, 6, rgb(255, 140, 40), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, 6.5, 5, 3.5, 0, 2 * kPi);
    fillShaded(cr, 6.5, 5, 3.5, rgb(255, 200, 120));
    return c;
}

// A horizontal beam: colour only varies across it, so stretching it along x keeps its look.
Canvas beam(Rgb colour, double core, double wave) {
    Canvas c(64, 8);
    cairo_t* cr = c.cr();
    // The gradient runs down the 8 pixel height, so offset 0.5 is the centre line at y = 4.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 8);
    // Both outer stops keep the beam's colour at alpha 0, so towards the edges only the opacity
    // falls and the hue stays.
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
    // `core` is the distance of the coloured stops from the centre as a share of the height, and
    // must stay below 0.5 to keep the stops in order. With 0.18 they lie at 0.32 and 0.68, about y
    // = 2.6 and 5.4.
    cairo_pattern_add_color_stop_rgba(p, 0.5 - core, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5 + core, colour.r, colour.g, colour.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_rectangle(cr, 0, 0, 64, 8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives back only the one from its
    // creation.
    cairo_pattern_destroy(p);
    if (wave > 0) {
        // A travelling ripple of brighter spots along the beam.
        for (int i = 0; i < 8; ++i) {
            const double x = std::fmod(i * 8 + wave * 8, 64.0);
            glow(cr, x, 4, 3, kWhite, 0.45);
        }
    }
    return c;
}

// Rockets: `flameFrame` 0 or 1 flickers the exhaust of the flight animation.
Canvas rocket(int w, int h, Rgb bodyColour, Rgb noseColour, int flameFrame, bool nuclear) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double mid = h / 2.0;
    // The flame's tip stays at x = 0 in both frames; its base moves. At w = 16 it lies at 3.84 or
    // 5.12, and as the body starts at 4, the longer flame tucks under it. That is why the body is
    // painted later.
    const double flameLen = w * (flameFrame ? 0.32 : 0.24);
    glow(cr, flameLen * 0.5, mid, flameLen, rgb(255, 160, 50), 0.8);
    polygonPath(cr, {{flameLen, mid - h * 0.22}, {0, mid}, {flameLen, mid + h * 0.22}});
    setSource(cr, rgb(255, 230, 150));
    cairo_fill(cr);
    // All measures are shares of w and h, so one routine serves the 12 x 5, 16 x 6 and 22 x 9
    // rockets. At w = 16 the body spans 4 to 12.48 and the nose takes the rest.
    const double bodyStart = w * 0.25, noseStart = w * 0.78;
    roundedRect(cr, bodyStart, mid - h * 0.28, noseStart - bodyStart, h * 0.56, h * 0.15);
    fillVertical(cr, mid - h * 0.28, mid + h * 0.28, lighter(bodyColour, 0.5), darker(bodyColour, 0.4));
    polygonPath(cr,
                {{noseStart, mid - h * 0.28}, {static_cast<double>(w), mid}, {noseStart, mid + h * 0.28}});
    fillVertical(cr, mid - h * 0.28, mid + h * 0.28, lighter(noseColour, 0.4), darker(noseColour, 0.3));
    // Fins.
    polygonPath(
        cr, {{bodyStart, mid - h * 0.28}, {bodyStart - w * 0.06, 0}, {bodyStart + w * 0.12, mid - h * 0.28}});
    // Filling clears the path but keeps the source, so this colour also paints the lower fin.
    setSource(cr, darker(noseColour, 0.2));
    cairo_fill(cr);
    polygonPath(cr, {{bodyStart, mid + h * 0.28},
                     {bodyStart - w * 0.06, static_cast<double>(h)},
                     {bodyStart + w * 0.12, mid + h * 0.28}});
    cairo_fill(cr);
    if (nuclear) {
        cairo_new_path(cr);
        cairo_arc(cr, w * 0.55, mid, h * 0.2, 0, 2 * kPi);
        setSource(cr, kBlack);
        cairo_fill(cr);
        // The green glow is smaller than the black disc, 1.26 against 1.8 at h = 9, which leaves a
        // dark ring around it.
        glow(cr, w * 0.55, mid, h * 0.14, rgb(120, 255, 80), 1.0);
    }
    return c;
}

// Stands upright, unlike the projectiles, and is packed as a picture of its own, not as an atlas
// frame.
Canvas shell() {
    Canvas c(5, 10);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0.5, 1, 4, 8.5, 1);
    fillHorizontal(cr, 0.5, 4.5, rgb(255, 230, 140), rgb(160, 110, 30));
    // The dark base covers the last 1.5 pixels of the case, ending with it at y = 9.5, and squares
    // off its rounded lower corners.
    cairo_rectangle(cr, 0.5, 8, 4, 1.5);
    setSource(cr, rgb(120, 80, 20));
    cairo_fill(cr);
    return c;
}

// Versions without a case share the pink of the default, so a new pod version needs its own case
// to get its own beam.
Rgb podBeamColour(int version) {
    switch (version) {
        case 1:
            return rgb(90, 220, 255);
        case 2:
            return rgb(80, 255, 160);
        case 3:
            return rgb(255, 150, 50);
        default:
            return rgb(255, 90, 230);
    }
}

}  // namespace

void makeWeapons(Pack& pack) {
    struct Family {
        Weapon weapon;
        const char* name;
    };
    // Each row yields seven pictures: the plain one, two variants, and two numbered frames for
    // each variant, such as weap_laser, weap_laser_1 and weap_laser_1_2. drawTurret gets 0 for a
    // number the name lacks.
    const Family families[] = {{Weapon::MachineGun, "weap_machinegun"},
                               {Weapon::Laser, "weap_laser"},
                               {Weapon::Rocket, "weap_rocket"}};
    for (const auto& f : families) {
        const std::string base = f.name;
        // The hangar may show these from files as well as from frames.
        pack.imageAndFrame(catalog::kEnhancedWeaponsAtlas, base + ".png", drawTurret(f.weapon, 0, 0));
        for (int v = 1; v <= 2; ++v) {
            const std::string variant = base + "_" + std::to_string(v);
            pack.imageAndFrame(catalog::kEnhancedWeaponsAtlas, variant + ".png", drawTurret(f.weapon, v, 0));
            for (int n = 1; n <= 2; ++n) {
                pack.imageAndFrame(catalog::kEnhancedWeaponsAtlas, variant + "_" + std::to_string(n) + ".png",
                                   drawTurret(f.weapon, v, n));
            }
        }
    }
    pack.image("upgrade0.png", drawWeaponPicture(Weapon::MachineGun));
    pack.image("upgrade1.png", drawWeaponPicture(Weapon::Laser));
    pack.image("upgrade2.png", drawWeaponPicture(Weapon::Rocket));

    const char* projectiles = catalog::kProjectilesAtlas;
    pack.frame(projectiles, "projectile_bullet.png", bullet());
    pack.frame(projectiles, "cannon_bullet.png", cannonShell());
    pack.frame(projectiles, "projectile_laser.png", beam(rgb(90, 230, 255), 0.18, 0));
    // Picture 1 of each rocket has the short flame and picture 2 the long one.
    for (int n = 1; n <= 2; ++n) {
        // Rockets are stored rotated in the sheet.
        pack.frame(projectiles, "projectile_rocket_" + std::to_string(n) + ".png",
                   rocket(16, 6, rgb(200, 200, 190), rgb(220, 50, 40), n - 1, false), true);
        pack.frame(projectiles, "mlrs_rocket_" + std::to_string(n) + ".png",
                   rocket(12, 5, rgb(170, 180, 150), rgb(240, 180, 40), n - 1, false), true);
        pack.frame(projectiles, "nuke_rocket_" + std::to_string(n) + ".png",
                   rocket(22, 9, rgb(240, 220, 40), rgb(60, 60, 60), n - 1, true), true);
    }
    for (int v = 1; v <= catalog::kPodVersions; ++v) {
        for (int i = 1; i <= 3; ++i) {
            // The number i also widens the core: 0.17, 0.22 and 0.27 for the three frames, all
            // under the 0.5 limit of beam. A fourth would still fit, at 0.32.
            pack.frame(catalog::kSpecialWeaponsAtlas,
                       "projectile_laser_" + std::to_string(v) + "_" + std::to_string(i) + ".png",
                       beam(podBeamColour(v), 0.12 + 0.05 * i, i));
        }
    }
    pack.image("shell.png", shell());
}

}  // namespace assetgen
