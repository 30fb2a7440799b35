/*
 * Runs a particle emitter as a small state machine driven once per Update. Play starts emission
 * with a burst, Update adds particles at a steady rate, then ages, moves and culls them, and Stop
 * ends emission while live particles may fly on. playing_ therefore outlasts emitting_ until the
 * last particle is gone, and that is when OnStopped is raised.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine::particles {

using engine::math::Mathf;
using engine::math::Quaternion;
using engine::math::Vector3;

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::RemapReferences(const engine::core::ReferenceMap& map) {
    for (TriggerModule::Volume& volume : trigger.volumes) map.Remap(volume.center);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

// Restarts the clock and the fractional debt but keeps particles still alive from an earlier run;
// they count towards maxParticles.
void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(emission.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles still alive the event is left to Update. The playing_ test keeps a repeated
    // Stop from raising it again.
    if (particles_.empty() && playing_) {
        playing_ = false;
        OnStopped.Invoke();
    }
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, deterministic, private to this emitter.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included. A
    // zero state would stay zero forever, which is why SetSeed replaces 0 with 1.
    return static_cast<float>(rng_ & 0xFFFFFFu) / 16777215.0f;
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform().position();
    Quaternion rot = transform().rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        float yaw = (NextUnit() * 2.0f - 1.0f) * emission.coneAngle;
        float pitch = (NextUnit() * 2.0f - 1.0f) * emission.coneAngle;
        Vector3 dir = rot * (Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::forward());
        Particle p;
        p.position = origin;
        p.velocity = dir * (main.startSpeed * (0.5f + NextUnit()));
        p.color = main.startColor;
        p.size = main.startSize;
        p.lifetime = main.startLifetime;
        p.remaining = main.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    float dt = time().deltaTime;
    elapsed_ += dt;
    if (emitting_) {
        // Carries the fraction over between frames: at rate 10 and dt 0.25 the debt is 2.5, so 2
        // are emitted and 0.5 kept, and the next frame emits 3.
        emitDebt_ += emission.rateOverTime * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
        if (elapsed_ >= main.duration) {
            if (main.loop) {
                // Keeps the overshoot so loops do not drift: 2.1 with duration 2 restarts at 0.1.
                // The lower bound avoids fmod by zero.
                elapsed_ = std::fmod(elapsed_, std::max(main.duration, 1e-3f));
                Emit(emission.burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    bool triggered = false;
    for (Particle& p : particles_) {
        p.remaining -= dt;
        p.velocity.y -= main.gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = main.startColor.a * Mathf::Clamp01(p.remaining / std::max(p.lifetime, 1e-4f));
        if (trigger.enabled) {
            bool inside = false;
            for (const auto& v : trigger.volumes)
                if (v.center && Vector3::Distance(p.position, v.center->position()) <= v.radius) inside = true;
            // Only the change from outside to inside counts. It is just noted here and raised
            // after the loop, when particles_ is no longer being walked.
            if (inside && !p.insideTrigger) triggered = true;
            p.insideTrigger = inside;
        }
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.remaining <= 0.0f; }),
                     particles_.end());
    if (triggered) OnTrigger.Invoke();
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        OnStopped.Invoke();
    }
}

}  // namespace engine::particles
