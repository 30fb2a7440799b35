#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/particles/Particle.h"

namespace engine::particles {

// A simple emitter: bursts and a steady rate for `duration` seconds of scaled time, particles flying
// out in a cone along the object's forward direction. It draws from its own generator, never from the
// game's seeded one, so effects cannot change the order of the game's draws.
class ParticleSystem : public engine::core::Component {
public:
    struct MainModule {
        float duration = 1.0f;
        bool loop = false;
        bool playOnAwake = true;
        float startLifetime = 0.5f;
        float startSpeed = 2.0f;
        float startSize = 0.15f;
        engine::math::Color startColor = engine::math::Color::white();
        float gravity = 0.0f;
        int maxParticles = 200;
    };
    struct EmissionModule {
        float rateOverTime = 0.0f;
        int burstCount = 12;  // emitted when playing starts
        float coneAngle = 35.0f;
    };
    // Particles entering any of these spheres raise OnTrigger (once per particle and entry).
    struct TriggerModule {
        bool enabled = false;
        struct Volume {
            engine::core::Ref<engine::core::Transform> center;
            float radius = 0.5f;
        };
        std::vector<Volume> volumes;
    };

    MainModule main;
    EmissionModule emission;
    TriggerModule trigger;

    engine::core::Event<> OnStopped;  // emission over and every particle gone
    engine::core::Event<> OnTrigger;

    void Play();
    // Stops emitting; live particles finish their lives (or go at once with clear).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    float elapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetSeed(std::uint32_t seed) { rng_ = seed != 0 ? seed : 1u; }

    void Update() override;
    // A trigger volume centred inside a copied template is centred on the copy's object.
    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);
    float NextUnit();

    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t rng_ = 0x9E3779B9u;
    std::vector<Particle> particles_;
};

}  // namespace engine::particles
