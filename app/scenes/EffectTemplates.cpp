/*
 * Builds the template objects that effects are made from, in the world's template scene. Each
 * builder names the effect layer, makes an object with mesh, material and layer, and then adds the
 * component that deals the damage, with the skill's settings copied into it. Strikes and
 * projectiles also need a particle burst, which is made first as a separate template and then
 * referred to. Build runs the four builders with default settings.
 */
#include "app/scenes/EffectTemplates.h"

#include "app/scenes/EffectMeshes.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "kestrune/Projectile/ProjectileController.h"
#include "tarvix/Effects/Controller/DamageAreaController.h"
#include "tarvix/Effects/Controller/DamageOnTargetController.h"
#include "tarvix/Effects/Controller/DamagePathFollower.h"
#include "tarvix/Effects/Controller/DamageProjectile.h"
#include "tarvix/Serpent/Controller/MovementController.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Color;

namespace {

GameObject& EffectObject(engine::core::World& world, const std::string& name, std::shared_ptr<engine::render::Mesh> mesh,
                         Color colour) {
    GameObject& o = world.Templates().CreateGameObject(name);
    o.SetLayer(EffectTemplates::EFFECT_LAYER);
    o.AddComponent<engine::render::MeshFilter>().sharedMesh = std::move(mesh);
    // A new material for each template, so recolouring one skill's effect leaves the others alone.
    auto material = std::make_shared<engine::render::Material>("Effect");
    material->name = name;
    material->color = colour;
    o.AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(std::move(material));
    return o;
}

// A trigger reports overlaps without pushing anything. It is centred on the object's origin, as
// the meshes are, and the callers pass the radius they size the mesh with.
engine::physics::SphereCollider& Trigger(GameObject& o, float radius) {
    auto& trigger = o.AddComponent<engine::physics::SphereCollider>(engine::math::Vector3::zero(), radius);
    trigger.isTrigger = true;
    return trigger;
}

// A short, bright burst; the pools play it when it is taken.
GameObject& Burst(engine::core::World& world, const std::string& name, float duration, Color colour) {
    GameObject& o = world.Templates().CreateGameObject(name);
    o.SetLayer(EffectTemplates::EFFECT_LAYER);
    auto& particles = o.AddComponent<engine::particles::ParticleSystem>();
    particles.main.duration = duration;
    // Must stay off, or the burst would fire as soon as a copy wakes instead of when a pool plays
    // it.
    particles.main.playOnAwake = false;
    // A spark lives as long as the system runs: with the default settings both are 0.5 seconds.
    particles.main.startLifetime = duration;
    particles.main.startColor = colour;
    particles.emission.burstCount = 16;
    // Drawn as bright sparks that add their light to what is behind them.
    o.AddComponent<engine::render::ParticleSystemRenderer>().additive = true;
    return o;
}

}  // namespace

// Every builder calls this, so the name is compared first and set only when it differs.
void EffectTemplates::NameEffectLayer() {
    if (engine::physics::LayerMask::LayerToName(EFFECT_LAYER) != EFFECT_LAYER_NAME)
        engine::physics::LayerMask::SetLayerName(EFFECT_LAYER, EFFECT_LAYER_NAME);
}

GameObject& EffectTemplates::Area(engine::core::World& world, const std::string& name, const AreaSettings& settings,
                                  Color colour) {
    NameEffectLayer();
    // The drawn pool and the trigger below take the same radius, so the rim the player sees is the
    // edge of what the area reaches. Change them together.
    GameObject& o = EffectObject(world, name, EffectMeshes::Pool(settings.radius), colour);
    Trigger(o, settings.radius);
    auto& area = o.AddComponent<Effects::Controller::DamageAreaController>();
    area.tickAmount = settings.tickAmount;
    area.tickInterval = settings.tickInterval;
    return o;
}

GameObject& EffectTemplates::Strike(engine::core::World& world, const std::string& name, const StrikeSettings& settings,
                                    Color colour) {
    NameEffectLayer();
    // Made before the strike because the strike keeps a reference to it. It is a template in its
    // own right and not a child, so it is not copied along with the strike.
    GameObject& burst = Burst(world, name + " Burst", settings.burstDuration, colour);
    // A four-pointed flash standing on top of the body part it strikes.
    GameObject& o = EffectObject(world, name, EffectMeshes::Star(0.55f, 4, 0.3f, 0.12f, STRIKE_LIFT), colour);
    // This is the one builder of the four that adds no trigger volume.
    auto& strike = o.AddComponent<Effects::Controller::DamageOnTargetController>();
    strike.tickAmount = settings.tickAmount;
    strike.tickInterval = settings.tickInterval;
    strike.durationAfterFinish = settings.durationAfterFinish;
    strike.vfxOffset = settings.vfxOffset;
    // Points at the burst template itself; the strike does not own it.
    strike.hitEffectVFX = Ref(&burst);
    return o;
}

GameObject& EffectTemplates::Follower(engine::core::World& world, const std::string& name, const FollowerSettings& settings,
                                      Color colour) {
    NameEffectLayer();
    // An icy crystal of eight points rolling along the road, as wide as what it catches.
    GameObject& o = EffectObject(world, name, EffectMeshes::Star(settings.radius, 8, 0.55f, settings.radius * 0.5f, 0.0f), colour);
    // With a lift of 0 the crystal's points lie level with the trigger's centre. At the default
    // radius of 0.6 its tips reach 0.3 above and 0.15 below.
    Trigger(o, settings.radius);
    // The serpent's own kind of road mover carries the follower along the path. Stop makes it halt
    // at the road's end instead of starting over or turning back.
    auto& mover = o.AddComponent<Serpent::Controller::MovementController>();
    mover.endOfPathInstruction = engine::path::EndOfPathInstruction::Stop;
    mover.heightFromGround = TRAVEL_HEIGHT;
    mover.canDeform = false;
    auto& follower = o.AddComponent<Effects::Controller::DamagePathFollower>();
    // Speed and body part limit belong to the follower component; the mover is given only how to
    // travel.
    follower.speed = settings.speed;
    follower.bodyPartLimit = settings.bodyPartLimit;
    return o;
}

GameObject& EffectTemplates::Projectile(engine::core::World& world, const std::string& name,
                                        const ProjectileSettings& settings, Color colour) {
    NameEffectLayer();
    GameObject& burst = Burst(world, name + " Burst", settings.burstDuration, colour);
    // The dart is as wide as the trigger but longer. At the default radius of 0.3 it is 0.6 wide
    // and 0.9 long, so its tip reaches 0.45 ahead while the trigger ends at 0.3.
    GameObject& o = EffectObject(world, name, EffectMeshes::Dart(settings.radius * 3.0f, settings.radius * 2.0f), colour);
    Trigger(o, settings.radius);
    // Each projectile template gets a config of its own, so one skill's speed and lifetime do not
    // change another's.
    auto config = std::make_shared<Kestrune::Projectile::Model::ProjectileConfig>();
    config->speed = settings.speed;
    config->lifeTime = settings.lifeTime;
    // Speed and lifetime go to the projectile controller through the config, while the hit burst
    // goes to the damage component.
    o.AddComponent<Kestrune::Projectile::ProjectileController>(std::move(config));
    o.AddComponent<Effects::Controller::DamageProjectile>().hitEffectVFX = Ref(&burst);
    return o;
}

EffectTemplates EffectTemplates::Build(engine::core::World& world) {
    EffectTemplates t;
    // Empty braces take the defaults from the settings structs. The area is the one see-through
    // colour: its alpha of 0.6 is further thinned by the pool's vertex alpha, to about 0.13 in the
    // middle.
    t.area = Ref(&Area(world, "Damage Area", {}, Color(1.0f, 0.45f, 0.1f, 0.6f)));
    t.strike = Ref(&Strike(world, "Targeted Strike", {}, Color(1.0f, 0.95f, 0.3f, 1.0f)));
    t.follower = Ref(&Follower(world, "Road Follower", {}, Color(0.4f, 0.8f, 1.0f, 1.0f)));
    t.projectile = Ref(&Projectile(world, "Projectile", {}, Color(1.0f, 1.0f, 1.0f, 1.0f)));
    return t;
}

}  // namespace Tarvix::App
