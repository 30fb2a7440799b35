#include "app/scenes/PropTemplates.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/scenes/LookPalette.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Tarvix::App {

using engine::core::GameObject;
using engine::core::Ref;
using engine::math::Color;
using engine::math::Quaternion;
using engine::math::Vector3;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::Primitives;

namespace {

std::shared_ptr<Material> Flat(const char* name, Color color, float gloss = 0.0f) {
    auto m = std::make_shared<Material>("Standard");
    m->name = name;
    m->color = color;
    if (gloss > 0.0f) m->SetFloat("_Glossiness", gloss);
    return m;
}

// One shaped piece of a prop: a child object showing `mesh` at its place.
GameObject& Piece(engine::core::Scene& scene, GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale = Vector3::one(),
                  bool shadow = false, Quaternion rotation = Quaternion::identity()) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalRotation(rotation);
    o.AddComponent<engine::render::MeshFilter>().sharedMesh = mesh;
    auto& renderer = o.AddComponent<engine::render::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.castBlobShadow = shadow;
    return o;
}

std::uint32_t PositionHash(Vector3 p, unsigned salt) {
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f))); };
    std::uint32_t h = q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u ^ (salt * 2654435761u);
    h ^= h >> 15;
    h *= 2246822519u;
    return h ^ (h >> 13);
}

}  // namespace

std::shared_ptr<Mesh> PropTemplates::RockMesh(Vector3 size, unsigned salt) {
    auto sphere = Primitives::Sphere(0.5f, 1);
    std::vector<Vector3> v = sphere->vertices();
    for (Vector3& p : v) {
        float k = 0.82f + static_cast<float>(PositionHash(p, salt) & 0xFFFFu) / 65535.0f * 0.36f;
        p = Vector3::Scale(p * k, size);
    }
    engine::render::MeshBuilder b;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) b.AddTriangleFacing(v[i], v[i + 1], v[i + 2], v[i] + v[i + 1] + v[i + 2]);
    return b.Build("Rock");
}

PropTemplates PropTemplates::Build(engine::core::World& world) {
    PropTemplates t;
    engine::core::Scene& scene = world.Templates();

    auto leaf = Flat("Leaf", LookPalette::LEAF);
    auto leafDark = Flat("Leaf Dark", LookPalette::LEAF_DARK);
    auto leafLight = Flat("Leaf Light", LookPalette::LEAF_LIGHT);
    auto trunk = Flat("Trunk", LookPalette::TRUNK);
    auto rock = Flat("Rock", LookPalette::ROCK, 0.3f);
    auto rockLight = Flat("Rock Light", LookPalette::ROCK_LIGHT, 0.3f);
    auto flower = Flat("Flower", LookPalette::FLOWER);
    auto flowerCentre = Flat("Flower Centre", LookPalette::FLOWER_CENTRE);

    auto cone = Primitives::Cone(0.5f, 1.0f, 7);
    auto ball = Primitives::Sphere(0.5f, 1);
    auto stem = Primitives::Cylinder(0.5f, 1.0f, 6);
    auto boulder = RockMesh({1.0f, 0.62f, 0.84f}, 1);
    auto stone = RockMesh({1.0f, 0.55f, 0.9f}, 2);

    auto prop = [&](const char* name) -> GameObject& { return scene.CreateGameObject(name); };

    // Big.
    GameObject& pine = prop("Tall Pine");
    Piece(scene, pine, "Trunk", stem, trunk, {0, 0.25f, 0}, {0.16f, 0.5f, 0.16f});
    Piece(scene, pine, "Crown Low", cone, leafDark, {0, 0.75f, 0}, {1.15f, 0.8f, 1.15f}, true);
    Piece(scene, pine, "Crown Middle", cone, leaf, {0, 1.2f, 0}, {0.85f, 0.7f, 0.85f});
    Piece(scene, pine, "Crown Top", cone, leafLight, {0, 1.6f, 0}, {0.5f, 0.55f, 0.5f});
    GameObject& round = prop("Round Tree");
    Piece(scene, round, "Trunk", stem, trunk, {0, 0.3f, 0}, {0.18f, 0.6f, 0.18f});
    Piece(scene, round, "Crown", ball, leaf, {0, 0.95f, 0}, {1.1f, 0.95f, 1.1f}, true);
    Piece(scene, round, "Crown Side", ball, leafLight, {0.2f, 1.15f, -0.15f}, {0.6f, 0.55f, 0.6f});
    GameObject& big = prop("Boulder");
    Piece(scene, big, "Stone", boulder, rock, {0, 0.28f, 0}, {1.05f, 1.0f, 1.0f}, true);
    Piece(scene, big, "Stone Side", stone, rockLight, {0.26f, 0.1f, 0.16f}, {0.45f, 0.5f, 0.45f});
    t.big = {Ref(&pine), Ref(&round), Ref(&big)};

    // Medium.
    GameObject& bush = prop("Bush");
    Piece(scene, bush, "Leaves", ball, leaf, {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f}, true);
    Piece(scene, bush, "Leaves Left", ball, leafDark, {-0.26f, 0.18f, 0.1f}, {0.45f, 0.36f, 0.45f});
    Piece(scene, bush, "Leaves Right", ball, leafLight, {0.22f, 0.2f, -0.14f}, {0.42f, 0.36f, 0.42f});
    GameObject& young = prop("Young Pine");
    Piece(scene, young, "Crown Low", cone, leafDark, {0, 0.4f, 0}, {0.75f, 0.6f, 0.75f}, true);
    Piece(scene, young, "Crown Top", cone, leaf, {0, 0.75f, 0}, {0.48f, 0.5f, 0.48f});
    GameObject& rockMedium = prop("Rock");
    Piece(scene, rockMedium, "Stone", stone, rock, {0, 0.16f, 0}, {0.7f, 0.7f, 0.6f}, true);
    t.medium = {Ref(&bush), Ref(&young), Ref(&rockMedium)};

    // Small.
    GameObject& pebbles = prop("Pebbles");
    Piece(scene, pebbles, "Pebble", stone, rockLight, {0, 0.07f, 0}, {0.3f, 0.3f, 0.26f}, true);
    Piece(scene, pebbles, "Pebble Small", boulder, rock, {0.2f, 0.05f, 0.12f}, {0.18f, 0.2f, 0.18f});
    GameObject& tuft = prop("Tuft");
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * 1.5708f + 0.4f;
        Piece(scene, tuft, "Blade", cone, i % 2 == 0 ? leafLight : leaf, {std::cos(a) * 0.08f, 0.14f, std::sin(a) * 0.08f},
              {0.12f, 0.3f, 0.12f}, i == 0, Quaternion::Euler(std::cos(a) * 18.0f, 0.0f, std::sin(a) * 18.0f));
    }
    GameObject& flowers = prop("Flowers");
    Piece(scene, flowers, "Leaves", ball, leafLight, {0, 0.06f, 0}, {0.42f, 0.14f, 0.42f}, true);
    for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * 2.094f;
        Vector3 at{std::cos(a) * 0.13f, 0.14f, std::sin(a) * 0.13f};
        Piece(scene, flowers, "Petals", ball, flower, at, {0.14f, 0.08f, 0.14f});
        Piece(scene, flowers, "Centre", ball, flowerCentre, at + Vector3{0, 0.035f, 0}, {0.06f, 0.04f, 0.06f});
    }
    t.small = {Ref(&pebbles), Ref(&tuft), Ref(&flowers)};
    return t;
}

}  // namespace Tarvix::App
