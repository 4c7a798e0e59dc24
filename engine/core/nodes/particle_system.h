#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/nodes/node.h"
#include "engine/resources/particle_config.h"
#include "engine/resources/sprite_frame.h"

namespace eng {

// A gravity-mode particle emitter read from a particle property list. It simulates itself in its
// own per-frame update (scaled time), emitting config.emissionRate() particles a second until its
// duration is over. Particles live in the node's own space: they move with the emitter, whatever
// the file's position type says. Its randomness comes from a generator of its own, seeded from a
// per-process count of systems, so it never disturbs the game's random sequence and a run that
// creates the same systems in the same order looks the same. A system with nothing left to do (not
// emitting, no particles) stops being updated until resetSystem() starts it over.
class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(const std::string& plist);
    static std::shared_ptr<ParticleSystem> createWithConfig(std::shared_ptr<const ParticleConfig> config);
    explicit ParticleSystem(std::shared_ptr<const ParticleConfig> config);

    const char* typeName() const override { return "ParticleSystem"; }
    const ParticleConfig& config() const { return *config_; }

    // Leaves its parent once it has stopped emitting and its last particle has died.
    void setAutoRemoveOnFinish(bool remove);
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Starts over: no particles, emitting from the beginning of its duration.
    void resetSystem();
    size_t particleCount() const { return particles_.size(); }
    // Still emitting.
    bool isActive() const { return active_; }
    // Replaces the generator's seed, for tests that need a known sequence.
    void setRandomSeed(uint64_t seed) { rng_ = seed; }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderBackend& backend, const Transform& toWorld, float opacity) override;
    void inspect(NodeInfo& info) const override;

private:
    struct Particle {
        Vec2 position;  // node space
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        ParticleColor color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;
        float timeToLive;
    };

    void emitOne();
    void step(Particle& p, float dt) const;
    // Uniform in [-1, 1).
    float randomMinus1To1();

    std::shared_ptr<const ParticleConfig> config_;
    SpriteFramePtr texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitBacklog_ = 0;  // seconds of emission not yet turned into particles
    bool active_ = true;
    bool autoRemove_ = false;
    uint64_t rng_;
};

}  // namespace eng
