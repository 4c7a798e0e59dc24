#include "engine/core/nodes/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/core/render_backend.h"
#include "engine/resources/resources.h"

namespace eng {

namespace {

// splitmix64: tiny, fast and good enough for looks.
uint64_t nextRandom(uint64_t& state) {
    // Unsigned arithmetic wraps here by design. The state moves on by a fixed odd step, so it
    // takes every 64-bit value before repeating.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Seeds count up from 1, so systems sharing a config still look different, while creating them in
// the same order gives the same sequences again.
uint64_t nextSystemSeed() {
    static std::atomic<uint64_t> systems{0};
    return systems.fetch_add(1) + 1;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    return createWithConfig(resources().particleConfig(plist));
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(
    std::shared_ptr<const ParticleConfig> config) {
    // Updated from when it enters a running scene (onEnter): a node outside one is paused anyway,
    // and each scheduling searches the scheduler's list.
    return std::make_shared<ParticleSystem>(std::move(config));
}

// A null config becomes a default one, so the other methods use config_ without a check. The body
// reads config_ because the parameter has been moved from.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config)
    : config_(config ? std::move(config) : std::make_shared<const ParticleConfig>()), rng_(nextSystemSeed()) {
    // The texture is a frame of a loaded sheet or else an image file (logged as one when missing).
    const std::string& texture = config_->textureFileName;
    if (texture.empty()) {
        texture_ = Resources::placeholderFrame(config_->name);
    } else {
        texture_ = resources().hasSpriteFrame(texture) ? resources().spriteFrame(texture)
                                                       : resources().imageFrame(texture);
    }
    // update emits only below maxParticles, so adding a particle never reallocates the list.
    particles_.reserve(config_->maxParticles);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with cleanup drops the update; a system added again must still run.
    scheduleUpdate();
}

float ParticleSystem::randomMinus1To1() {
    // The top 24 bits give every float in [0, 1) the same chance.
    const float unit = static_cast<float>(nextRandom(rng_) >> 40) / 16777216.0f;
    // Stretches [0, 1) to [-1, 1): 0.5 becomes 0 and 0.75 becomes 0.5, while 1 itself is never
    // reached.
    return unit * 2.0f - 1.0f;
}

// Ends emission only; living particles go on moving and fading in update until their time runs
// out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitBacklog_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitBacklog_ = 0;
    particles_.clear();
    // An idle system has given up its update (below); a system not yet entered gets it on entering.
    if (isRunning()) scheduleUpdate();
}

void ParticleSystem::setAutoRemoveOnFinish(bool remove) {
    autoRemove_ = remove;
    if (remove && isRunning()) scheduleUpdate();
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = *config_;
    Particle p{};
    // Each varied value is its base plus or minus up to its variance: lifespan 2 with variance 0.5
    // gives 1.5 to 2.5 seconds. A negative result becomes 0, and the next update drops that
    // particle.
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * randomMinus1To1());
    p.position = {c.sourceVarianceX * randomMinus1To1(), c.sourceVarianceY * randomMinus1To1()};

    const float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kDegToRad;
    const float speed = c.speed + c.speedVariance * randomMinus1To1();
    // Angles run anticlockwise from the x axis, so 90 degrees sends the particle along positive y.
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVariance * randomMinus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randomMinus1To1();

    // A particle that dies at once still gets finite deltas.
    const float life = std::max(p.timeToLive, 1e-6f);
    auto pick = [this](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{
            clamp01(base.r + var.r * randomMinus1To1()), clamp01(base.g + var.g * randomMinus1To1()),
            clamp01(base.b + var.b * randomMinus1To1()), clamp01(base.a + var.a * randomMinus1To1())};
    };
    const ParticleColor start = pick(c.startColor, c.startColorVariance);
    const ParticleColor end = pick(c.finishColor, c.finishColorVariance);
    p.color = start;
    // Changes are per second of life: alpha from 1 to 0 over 2 seconds gives -0.5.
    p.colorDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // With the same-as-start marker the size stays constant, and the finish variance is not used.
    const float endSize = c.finishSize == ParticleConfig::kFinishSizeSameAsStart
                              ? startSize
                              : std::max(0.0f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;

    const float startRotation = c.rotationStart + c.rotationStartVariance * randomMinus1To1();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * randomMinus1To1();
    p.rotation = startRotation;
    // The turn is not reduced to one circle, so 0 to 720 over 2 seconds spins at 360 degrees a
    // second.
    p.rotationDelta = (endRotation - startRotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    // Radial acceleration points away from the emitter, tangential a quarter turn anticlockwise.
    Vec2 radial;
    const float distance = p.position.length();
    // At (3, 4) the distance is 5, radial is (0.6, 0.8) and tangential (-0.8, 0.6). A particle
    // exactly on the emitter has no direction, and the check avoids dividing by zero.
    if (distance > 0) radial = p.position / distance;
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 accel =
        Vec2{config_->gravityX, config_->gravityY} + radial * p.radialAccel + tangential * p.tangentialAccel;
    // Velocity changes first and the position uses the new value. From rest with acceleration -100
    // and dt 0.1, velocity becomes -10 and the position moves by -1.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.color = {clamp01(p.color.r + p.colorDelta.r * dt), clamp01(p.color.g + p.colorDelta.g * dt),
               clamp01(p.color.b + p.colorDelta.b * dt), clamp01(p.color.a + p.colorDelta.a * dt)};
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) step(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    if (active_) {
        const float rate = config_->emissionRate();
        // Only the part of this frame inside the duration emits.
        float emitting = dt;
        if (config_->duration >= 0) emitting = std::clamp(config_->duration - elapsed_, 0.0f, dt);
        elapsed_ += dt;
        if (rate > 0) {
            const float interval = 1.0f / rate;
            emitBacklog_ += emitting;
            while (emitBacklog_ >= interval && particles_.size() < config_->maxParticles) {
                emitOne();
                emitBacklog_ -= interval;
            }
            // A full system does not save up a burst for when particles die.
            emitBacklog_ = std::min(emitBacklog_, interval);
        }
        if (config_->duration >= 0 && elapsed_ >= config_->duration) stopSystem();
    }

    if (!active_ && particles_.empty()) {
        if (autoRemove_ && getParent()) {
            removeFromParent();
        } else {
            // Nothing changes until a reset: a battle keeps hundreds of spent bursts on screen
            // for seconds, and each one stepped every frame cost the scheduler's whole pass.
            unscheduleUpdate();
        }
    }
}

void ParticleSystem::draw(RenderBackend& backend, const Transform& toWorld, float opacity) {
    if (particles_.empty()) return;
    // Sizes scale with the mean of the node's world scales; rotation adds the node's own turn
    // (clockwise degrees, as the screen shows it).
    const float scale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    // Negated to match clockwise degrees: a node turned by 90 has a 0 and b -1, atan2 gives -90
    // degrees, and turn becomes 90.
    const float turn = -std::atan2(toWorld.b, toWorld.a) / kDegToRad;
    const Color3B tint = getColor();
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    std::vector<ParticleDraw> draws;
    draws.reserve(particles_.size());
    for (const Particle& p : particles_) {
        // Only alpha takes the node's opacity; the tint multiplies the colours. The texture
        // pointer is borrowed from texture_.
        draws.push_back(ParticleDraw{texture_.get(), toWorld.apply(p.position), p.size * scale,
                                     p.rotation + turn, p.color.r * tr, p.color.g * tg, p.color.b * tb,
                                     p.color.a * opacity, config_->additive});
    }
    backend.drawParticles(draws);
}

void ParticleSystem::inspect(NodeInfo& info) const {
    info.image = config_->name;
    info.imageIsFrame = false;
}

}  // namespace eng
