/*
 * Turns a parsed property list into a ParticleConfig. Once the root is known to be a dictionary
 * with 'maxParticles', the numeric keys go through one Fields reader, which overwrites a default
 * only when the key is there and good. The reader keeps its first problem in the caller's error
 * string, so the long run of reads needs a single check at its end.
 */
#include "engine/resources/particle_plist.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/sprite_sheet.h"

namespace eng {

namespace {

// Reads numeric keys into floats; the first problem is kept in `error`.
class Fields {
public:
    // Holds references only, so the dictionary and the string must both outlive it.
    Fields(const PlistValue& dict, std::string& error) : dict_(dict), error_(error) {}

    void read(const char* key, float& out) {
        const PlistValue* v = dict_.find(key);
        // An absent key is no error and leaves out alone. After a first failure nothing more is
        // read, so the message names the earliest bad key.
        if (!v || !error_.empty()) return;
        auto n = v->number();
        if (!n) {
            error_ = std::string("'") + key + "' is not a number";
        } else if (!std::isfinite(*n) || std::fabs(*n) > kLimit) {
            error_ = std::string("'") + key + "' is out of range";
        } else {
            out = static_cast<float>(*n);
        }
    }

    // Colours come as four keys: prefix + Red, Green, Blue, Alpha.
    void read(const std::string& prefix, ParticleColor& out) {
        // The prefix "startColor" looks up "startColorRed" and so on; a missing channel keeps its
        // own default.
        read((prefix + "Red").c_str(), out.r);
        read((prefix + "Green").c_str(), out.g);
        read((prefix + "Blue").c_str(), out.b);
        read((prefix + "Alpha").c_str(), out.a);
    }

private:
    // Below 2^24, so whole numbers up to the limit convert to float exactly.
    static constexpr double kLimit = 1e7;
    const PlistValue& dict_;
    std::string& error_;
};

}  // namespace

std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, const std::string& plistName,
                                                 std::string& error) {
    // Empty means "no failure yet" to Fields, so text left from an earlier call would stop every
    // read.
    error.clear();
    if (!root.isDict()) {
        error = "root is not a dictionary";
        return std::nullopt;
    }
    if (!root.find("maxParticles")) {
        error = "no 'maxParticles': not a particle emitter";
        return std::nullopt;
    }
    ParticleConfig c;
    c.name = plistName;
    Fields f(root, error);
    float maxParticles = 0;
    // A key misspelt in this list would count as absent and silently leave the default. The names
    // are uneven: radialAcceleration, but radialAccelVariance.
    f.read("maxParticles", maxParticles);
    f.read("duration", c.duration);
    f.read("particleLifespan", c.lifespan);
    f.read("particleLifespanVariance", c.lifespanVariance);
    f.read("speed", c.speed);
    f.read("speedVariance", c.speedVariance);
    f.read("angle", c.angle);
    f.read("angleVariance", c.angleVariance);
    f.read("gravityx", c.gravityX);
    f.read("gravityy", c.gravityY);
    f.read("radialAcceleration", c.radialAccel);
    f.read("radialAccelVariance", c.radialAccelVariance);
    f.read("tangentialAcceleration", c.tangentialAccel);
    f.read("tangentialAccelVariance", c.tangentialAccelVariance);
    f.read("startParticleSize", c.startSize);
    f.read("startParticleSizeVariance", c.startSizeVariance);
    f.read("finishParticleSize", c.finishSize);
    f.read("finishParticleSizeVariance", c.finishSizeVariance);
    f.read("rotationStart", c.rotationStart);
    f.read("rotationStartVariance", c.rotationStartVariance);
    f.read("rotationEnd", c.rotationEnd);
    f.read("rotationEndVariance", c.rotationEndVariance);
    f.read("sourcePositionVariancex", c.sourceVarianceX);
    f.read("sourcePositionVariancey", c.sourceVarianceY);
    f.read(std::string("startColor"), c.startColor);
    f.read(std::string("startColorVariance"), c.startColorVariance);
    f.read(std::string("finishColor"), c.finishColor);
    f.read(std::string("finishColorVariance"), c.finishColorVariance);
    float blendDestination = 0;
    f.read("blendFuncDestination", blendDestination);
    if (!error.empty()) return std::nullopt;

    if (maxParticles < 0) {
        error = "'maxParticles' is negative";
        return std::nullopt;
    }
    // Clamped while still a float, then cut to a whole number: 1e6 becomes 5000 and 12.7 becomes
    // 12.
    c.maxParticles =
        static_cast<unsigned>(std::min(maxParticles, static_cast<float>(kMaxParticlesPerSystem)));
    // Every negative duration is stored as the one endless value: -5 becomes -1.
    if (c.duration < 0) c.duration = -1;
    c.additive = blendDestination == 1;  // GL_ONE: light adds up

    if (const PlistValue* tex = root.find("textureFileName")) {
        // string() also answers for a Date, so the type itself is tested; past this check the
        // pointer cannot be null.
        if (tex->type() != PlistValue::Type::String) {
            error = "'textureFileName' is not a string";
            return std::nullopt;
        }
        if (!tex->string()->empty()) c.textureFileName = siblingAssetName(plistName, *tex->string());
    }
    return c;
}

}  // namespace eng
