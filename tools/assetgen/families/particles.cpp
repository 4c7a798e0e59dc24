// Particle property lists (emitter settings in the common key names) and their textures.
//
// The game emits effects at small scales (scale X x 0.05 for a bullet hit is 0.1 at 960 x 640), so
// sizes and speeds here are in the emitter's own units and look right once scaled.
#include <string>

#include "families.h"
#include "pack/asset_catalog.h"
#include "pack/plist_writer.h"
#include "paint/draw.h"
#include "paint/palette.h"

namespace assetgen {
namespace {

// Turns emitter settings into property list text and paints the textures they refer to. An effect
// starts as an Emitter with usable defaults, overrides what it needs, and goes through
// emitterPlist to a file. The textures are white or light grey so that the colours in the lists
// can tint them. An emitter names its texture by file name, and nothing here checks it, so the
// name must match one of the images makeParticles stores.
constexpr double kBlendAlpha = 770;          // GL_SRC_ALPHA
constexpr double kBlendOne = 1;              // GL_ONE: additive light
constexpr double kBlendOneMinusAlpha = 771;  // GL_ONE_MINUS_SRC_ALPHA: ordinary blending

// Channels run from 0 to 1. When the struct serves as a variance, the values are spreads around
// the matching colour.
struct Colour {
    double r, g, b, a;
};

// Left alone, the defaults give a short additive burst of white glows that shrink from 40 to 10
// and fade out, because the finish alpha is 0.
struct Emitter {
    int maxParticles = 40;
    double duration = 0.1;  // seconds; -1 emits for ever
    double lifespan = 0.5, lifespanVariance = 0.1;
    double speed = 200, speedVariance = 50;
    // A spread of 180 degrees either way covers the full circle, so the angle has no visible
    // effect until the variance is reduced.
    double angle = 0, angleVariance = 180;
    double gravityX = 0, gravityY = 0;
    double startSize = 40, startSizeVariance = 10;
    double finishSize = 10, finishSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    Colour start{1, 1, 1, 1}, startVariance{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVariance{0, 0, 0, 0};
    bool additive = true;
    std::string texture = "particle_glow.png";
};

// Splits a colour into four keys, so the prefix startColor gives startColorRed through
// startColorAlpha.
void colour(PlistWriter& p, const char* prefix, const Colour& c) {
    const std::string k(prefix);
    p.entryReal(k + "Red", c.r);
    p.entryReal(k + "Green", c.g);
    p.entryReal(k + "Blue", c.b);
    p.entryReal(k + "Alpha", c.a);
}

std::string emitterPlist(const std::string& name, const Emitter& e) {
    PlistWriter p;
    p.beginDict();
    // Cuts the six characters of ".plist", so laser_beam4.plist becomes laser_beam4. The name must
    // end in that extension.
    p.entry("configName", name.substr(0, name.size() - 6));
    p.entryInteger("emitterType", 0);  // gravity mode
    p.entryInteger("maxParticles", e.maxParticles);
    p.entryReal("duration", e.duration);
    p.entryReal("particleLifespan", e.lifespan);
    p.entryReal("particleLifespanVariance", e.lifespanVariance);
    p.entryReal("speed", e.speed);
    p.entryReal("speedVariance", e.speedVariance);
    p.entryReal("angle", e.angle);
    p.entryReal("angleVariance", e.angleVariance);
    p.entryReal("gravityx", e.gravityX);
    p.entryReal("gravityy", e.gravityY);
    // No emitter here uses these forces or an offset source, so they are written as fixed zeros
    // and the list still holds the full set of keys.
    p.entryReal("radialAcceleration", 0);
    p.entryReal("radialAccelVariance", 0);
    p.entryReal("tangentialAcceleration", 0);
    p.entryReal("tangentialAccelVariance", 0);
    p.entryReal("startParticleSize", e.startSize);
    p.entryReal("startParticleSizeVariance", e.startSizeVariance);
    p.entryReal("finishParticleSize", e.finishSize);
    p.entryReal("finishParticleSizeVariance", e.finishSizeVariance);
    p.entryReal("rotationStart", e.rotationStart);
    p.entryReal("rotationStartVariance", e.rotationStartVariance);
    p.entryReal("rotationEnd", e.rotationEnd);
    p.entryReal("rotationEndVariance", e.rotationEndVariance);
    p.entryReal("sourcePositionx", 0);
    p.entryReal("sourcePositiony", 0);
    p.entryReal("sourcePositionVariancex", e.sourceVarianceX);
    p.entryReal("sourcePositionVariancey", e.sourceVarianceY);
    colour(p, "startColor", e.start);
    colour(p, "startColorVariance", e.startVariance);
    colour(p, "finishColor", e.finish);
    colour(p, "finishColorVariance", e.finishVariance);
    // The source factor is the same in both modes; the destination decides. One adds the
    // particle's light to the background, while one minus alpha lets the particle cover it.
    p.entryInteger("blendFuncSource", static_cast<long long>(kBlendAlpha));
    p.entryInteger("blendFuncDestination",
                   static_cast<long long>(e.additive ? kBlendOne : kBlendOneMinusAlpha));
    p.entry("textureFileName", e.texture);
    p.endDict();
    return p.finish();
}

Canvas softDot() {
    Canvas c(32, 32);
    // The radius equals half the canvas, so the glow uses the whole texture without being cut off.
    glow(c.cr(), 16, 16, 16, kWhite, 1.0);
    return c;
}

Canvas spark() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    glow(cr, 16, 16, 10, kWhite, 0.8);
    // An inner radius of 2.5 against an outer one of 15 makes four thin rays around the soft core.
    starPath(cr, 16, 16, 15, 2.5, 4, 0);
    setSource(cr, kWhite);
    cairo_fill(cr);
    return c;
}

Canvas droplet() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    Rng rng("particle_blob.png");
    smoothClosedPath(cr, blobOutline(16, 16, 12, 11, 10, rng, 0.35, 0));
    // The gradient centre lies up and left of the blob's own centre at (16, 16), which puts the
    // highlight off to one side.
    fillRadial(cr, 13, 12, 16, kWhite, rgb(200, 200, 200));
    return c;
}

// Channels are copied unscaled, so this relies on Rgb holding fractions from 0 to 1, like Colour.
Colour fromRgb(Rgb c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// Blood of a kind: a splatter of drops in the zone's blood colour that falls and fades.
Emitter blood(Rgb colour, double size) {
    Emitter e;
    e.maxParticles = static_cast<int>(30 * size);
    e.duration = 0.12;
    e.lifespan = 0.7;
    e.lifespanVariance = 0.2;
    e.speed = 260 * size;
    e.speedVariance = 120 * size;
    e.gravityY = -400;
    e.startSize = 50 * size;
    e.startSizeVariance = 20 * size;
    e.finishSize = 18 * size;
    e.start = fromRgb(colour, 1);
    e.startVariance = {0.08, 0.08, 0.08, 0};
    e.finish = fromRgb(darker(colour, 0.4), 0);
    // Additive light can only brighten what is behind it, so dark drops need ordinary blending to
    // show up.
    e.additive = false;
    e.texture = "particle_blob.png";
    return e;
}

// Kinds without a case of their own, including newly added ones, get 1.0. Gib sizes are a separate
// table with different values, so tuning one does not change the other.
double bloodSize(catalog::Monster kind) {
    switch (kind) {
        case catalog::Monster::Small:
            return 0.8;
        case catalog::Monster::Big:
            return 1.5;
        case catalog::Monster::CarrierBoss:
            return 2.5;
        default:
            return 1.0;
    }
}

}  // namespace

void makeParticles(Pack& pack) {
    pack.image("particle_glow.png", softDot());
    pack.image("particle_spark.png", spark());
    pack.image("particle_blob.png", droplet());

    // One name serves as both the file name and the source of configName, which keeps the two in
    // step.
    auto write = [&](const std::string& name, const Emitter& e) {
        pack.sink.writeFile(name, emitterPlist(name, e));
    };

    // At the 0.1 scale a speed of 1500 is 150 on the screen and a start size of 120 is 12, hence
    // the large numbers.
    Emitter mg;  // bullet hit, emitted at scale X x 0.05
    mg.maxParticles = 30;
    mg.lifespan = 0.3;
    mg.speed = 1500;
    mg.speedVariance = 500;
    mg.startSize = 120;
    mg.startSizeVariance = 40;
    mg.finishSize = 20;
    mg.start = {1, 0.9, 0.4, 1};
    mg.finish = {1, 0.4, 0.1, 0};
    mg.texture = "particle_spark.png";
    write("effect_monster_hit_MG.plist", mg);

    Emitter laser;  // beam hit, scale X x 0.1
    laser.maxParticles = 40;
    laser.lifespan = 0.35;
    laser.speed = 700;
    laser.speedVariance = 300;
    laser.startSize = 100;
    laser.startSizeVariance = 30;
    laser.finishSize = 10;
    laser.start = {0.55, 1, 1, 1};
    laser.finish = {0.2, 0.6, 1, 0};
    write("effect_monster_hit_LASER.plist", laser);

    Emitter rocket;  // explosion, scale X x 0.1 to 0.4
    // The same settings have to serve a fourfold range of scales: with X at 2, a speed of 350
    // becomes 70 at the small end and 280 at the large end.
    rocket.maxParticles = 80;
    rocket.duration = 0.15;
    rocket.lifespan = 0.6;
    rocket.lifespanVariance = 0.25;
    rocket.speed = 350;
    rocket.speedVariance = 150;
    rocket.startSize = 120;
    rocket.startSizeVariance = 40;
    rocket.finishSize = 30;
    rocket.finishSizeVariance = 10;
    rocket.start = {1, 0.8, 0.3, 1};
    rocket.startVariance = {0, 0.15, 0.1, 0};
    rocket.finish = {0.6, 0.15, 0.05, 0};
    write("effect_monster_hit_ROCKET.plist", rocket);

    Emitter beam;  // glitter along a laser shot, laid between turret and target
    beam.maxParticles = 60;
    // This emitter never ends by itself, so whoever shows it has to stop or remove it.
    beam.duration = -1;
    beam.lifespan = 0.25;
    beam.lifespanVariance = 0.05;
    beam.speed = 20;
    beam.speedVariance = 10;
    beam.angle = 90;
    // Particles start up to 200 units either way along the beam but just 4 across it. At speed 20
    // for 0.25 seconds they drift about 5 units, so the glitter stays on the line.
    beam.sourceVarianceX = 200;
    beam.sourceVarianceY = 4;
    beam.startSize = 40;
    beam.finishSize = 10;
    beam.start = {0.5, 1, 1, 1};
    beam.finish = {0.3, 0.5, 1, 0};
    write("laser_beam4.plist", beam);

    Emitter nuke;  // the special blast at scale X: reaches about as far as the blast area grows
    nuke.maxParticles = 300;
    nuke.duration = 0.6;
    nuke.lifespan = 1.6;
    nuke.lifespanVariance = 0.4;
    nuke.speed = 220;
    nuke.speedVariance = 60;
    nuke.startSize = 90;
    nuke.startSizeVariance = 30;
    // Unlike the other effects, these particles grow while they fade, from 90 to 200. At speed 220
    // for 1.6 seconds a typical one travels about 352 units.
    nuke.finishSize = 200;
    nuke.finishSizeVariance = 40;
    nuke.start = {1, 0.9, 0.5, 1};
    nuke.finish = {0.8, 0.2, 0.05, 0};
    write("nuclear2.plist", nuke);

    for (int zone = 1; zone <= catalog::kZones; ++zone) {
        for (const auto& m : catalog::monsters()) {
            // The file name uses the same kindName as the monster's frames, so both change
            // together; the colour comes from the zone and the size from the kind.
            write(catalog::kindName(zone, m.kind) + "_blood.plist",
                  blood(zonePalette(zone).blood, bloodSize(m.kind)));
        }
    }
    // The miner is written outside the zone loop, with a fixed golden colour instead of a zone's
    // blood colour.
    write(std::string(catalog::kCrystalMiner) + "_blood.plist", blood(rgb(230, 190, 60), 1.0));
}

}  // namespace assetgen
