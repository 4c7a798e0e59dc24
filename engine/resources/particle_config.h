#pragma once

#include <string>

namespace eng {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// An emitter read from a particle property list (gravity mode). Angles are degrees, 0 pointing
// right and 90 up; rotations are degrees clockwise, like a node's.
struct ParticleConfig {
    // Marks a finish size that equals each particle's start size.
    static constexpr float kFinishSizeSameAsStart = -1;

    std::string name;
    std::string textureFileName;  // asset name (sprite frame or image); empty for a placeholder
    unsigned maxParticles = 50;
    float duration = -1;  // seconds; -1 emits for ever
    float lifespan = 1, lifespanVariance = 0;
    float speed = 50, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startSize = 16, startSizeVariance = 0;
    float finishSize = 16, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    ParticleColor startColor, finishColor;
    ParticleColor startColorVariance{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    bool additive = false;
    float emissionRate() const { return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0; }
};

}  // namespace eng
