#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/SphereCollider.h"
#include "kestrune/Particle/ParticlesPool.h"
#include "tarvix/Effects/Interface/IEffect.h"
#include "tarvix/Effects/Utilities/EffectsPool.h"
#include "tarvix/Path/SingletonPathHolder.h"
#include "tarvix/Player/Damage/Interface/IDamageable.h"

namespace Tarvix::Effects::Test {

// Something effects can hit: it notes the game time and amount of every hit.
class Dummy : public engine::core::Component, public Player::Damage::Interface::IDamageable {
public:
    struct Hit {
        float time;
        int damage;
    };
    std::vector<Hit> hits;
    void TakeDamage(const Player::Damage::Model::DamageResult& result) override {
        hits.push_back({time().time, result.Damage()});
    }
};

// A world with the effect and particle pools, a straight road along +z of the given length and its path
// holder, and helpers to place dummies and launch effects.
class EffectTestWorld : public testing::Test {
protected:
    engine::core::World world;
    engine::core::FrameLoop loop{world};
    engine::core::GameObject& roadObject = world.CreateGameObject("Road");
    engine::path::PathCreator& road = roadObject.AddComponent<engine::path::PathCreator>();
    Utilities::EffectsPool& effects = world.CreateGameObject("Effects Pool").AddComponent<Utilities::EffectsPool>();
    Kestrune::Particle::ParticlesPool& particles =
        world.CreateGameObject("Particles Pool").AddComponent<Kestrune::Particle::ParticlesPool>();

    EffectTestWorld() {
        SetRoad(20.0f);
        auto& holder = world.CreateGameObject("Path Holder");
        holder.SetActive(false);
        holder.AddComponent<Path::SingletonPathHolder>().pathComponent = engine::core::Ref(&road);
        holder.SetActive(true);
    }

    void SetRoad(float length) {
        road.SetBezierPath(engine::path::BezierPath({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, length}}, false, engine::path::PathSpace::xz));
    }

    Dummy& MakeDummy(engine::math::Vector3 position, float radius = 0.4f) {
        auto& o = world.CreateGameObject("Dummy");
        o.transform().SetPosition(position);
        o.AddComponent<engine::physics::SphereCollider>(engine::math::Vector3::zero(), radius);
        return o.AddComponent<Dummy>();
    }

    // A burst template: a particle system that plays for `duration`.
    engine::core::GameObject& BurstTemplate(float duration = 0.5f) {
        auto& o = world.Templates().CreateGameObject("Burst");
        auto& p = o.AddComponent<engine::particles::ParticleSystem>();
        p.main.duration = duration;
        p.main.playOnAwake = false;
        return o;
    }

    // Takes the template from the effects pool at the position, configured with `damage` and activated.
    engine::core::GameObject& Launch(const engine::core::GameObject& effectTemplate, engine::math::Vector3 position,
                                     int damage = 10, engine::math::Quaternion rotation = engine::math::Quaternion::identity()) {
        engine::core::GameObject& o = *effects.GetObject(effectTemplate, position, rotation);
        auto* effect = o.GetComponent<Interface::IEffect>();
        effect->ConfigureDamageResult({damage, engine::math::Color::white(), false});
        effect->ActivateEffect();
        return o;
    }

    float Now() const { return world.time().time; }
};

}  // namespace Tarvix::Effects::Test
