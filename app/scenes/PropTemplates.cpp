/*
 * Builds the roadside scenery as template objects, three kinds for each of three sizes. Each prop
 * is gathered piece by piece in its own mesh builder, then turned into one object with a mesh
 * filter and a renderer in the world's template scene. The rocks come first, as two deformed
 * spheres that several props reuse at different scales. All renderers point at the same material,
 * so a change to it shows on every prop, while a prop's colours are changed in its pieces.
 */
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

using engine::math::Matrix4x4;

// Adds one shaped piece of a prop in its colour.
void Piece(engine::render::MeshBuilder& b, const std::shared_ptr<Mesh>& mesh, Color color, Vector3 position,
           Vector3 scale = Vector3::one(), Quaternion rotation = Quaternion::identity()) {
    b.SetColor(color);
    b.Append(*mesh, Matrix4x4::TRS(position, rotation, scale));
}

std::uint32_t PositionHash(Vector3 p, unsigned salt) {
    auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f))); };
    std::uint32_t h = q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u ^ (salt * 2654435761u);
    h ^= h >> 15;
    h *= 2246822519u;
    return h ^ (h >> 13);
}

}  // namespace

// Works on the sphere's corners as a plain list, three to a triangle, and keeps only their
// positions, because the sphere's own normals no longer fit once the corners move. The salt picks
// the bumps. The hash reads the corner before `size` is applied, so the same salt gives the same
// pattern of bumps at any size.
std::shared_ptr<Mesh> PropTemplates::RockMesh(Vector3 size, unsigned salt) {
    auto sphere = Primitives::Sphere(0.5f, 1);
    std::vector<Vector3> v = sphere->vertices();
    for (Vector3& p : v) {
        // The low 16 bits become a fraction from 0 to 1, so k runs from 0.82 to 1.18. On a radius
        // of 0.5, a corner ends up between about 0.41 and 0.59 from the centre, before the squash.
        float k = 0.82f + static_cast<float>(PositionHash(p, salt) & 0xFFFFu) / 65535.0f * 0.36f;
        p = Vector3::Scale(p * k, size);
    }
    engine::render::MeshBuilder b;
    // The rock surrounds the origin, so the sum of a triangle's corners points outwards and serves
    // as the side to face. The bound `i + 2` leaves out an incomplete last triple.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) b.AddTriangleFacing(v[i], v[i + 1], v[i + 2], v[i] + v[i + 1] + v[i + 2]);
    return b.Build("Rock");
}

PropTemplates PropTemplates::Build(engine::core::World& world) {
    PropTemplates t;
    engine::core::Scene& scene = world.Templates();
    // One material for all scenery: each prop is one object whose mesh carries its colours, so a field of
    // props is a handful of objects and one batch per kind of prop.
    auto scenery = std::make_shared<Material>("Standard");
    scenery->name = "Scenery";
    scenery->SetFloat("_Glossiness", 0.15f);

    auto cone = Primitives::Cone(0.5f, 1.0f, 7);
    auto ball = Primitives::Sphere(0.5f, 1);
    auto stem = Primitives::Cylinder(0.5f, 1.0f, 6);
    auto boulder = RockMesh({1.0f, 0.62f, 0.84f}, 1);
    auto stone = RockMesh({1.0f, 0.55f, 0.9f}, 2);

    // Takes a finished builder: pieces added after this call would not reach the object. The one
    // name serves both the object and its mesh.
    auto prop = [&](const char* name, const engine::render::MeshBuilder& b) -> Ref<GameObject> {
        GameObject& o = scene.CreateGameObject(name);
        o.AddComponent<engine::render::MeshFilter>().sharedMesh = b.Build(name);
        auto& renderer = o.AddComponent<engine::render::MeshRenderer>();
        renderer.SetSharedMaterial(scenery);
        renderer.castBlobShadow = true;
        return Ref(&o);
    };
    using Builder = engine::render::MeshBuilder;

    // Big.
    Builder pine;
    Piece(pine, stem, LookPalette::TRUNK, {0, 0.25f, 0}, {0.16f, 0.5f, 0.16f});
    // The widest cone sets the pine's reach: 0.5 * 1.15 = 0.575, just inside PROP_RADIUS. Widening
    // it past 1.2 would break that limit.
    Piece(pine, cone, LookPalette::LEAF_DARK, {0, 0.75f, 0}, {1.15f, 0.8f, 1.15f});
    Piece(pine, cone, LookPalette::LEAF, {0, 1.2f, 0}, {0.85f, 0.7f, 0.85f});
    Piece(pine, cone, LookPalette::LEAF_LIGHT, {0, 1.6f, 0}, {0.5f, 0.55f, 0.5f});
    Builder round;
    Piece(round, stem, LookPalette::TRUNK, {0, 0.3f, 0}, {0.18f, 0.6f, 0.18f});
    // The crown spans 0.475 to 1.425 in height, so it swallows the top of the trunk, which ends at
    // 0.6.
    Piece(round, ball, LookPalette::LEAF, {0, 0.95f, 0}, {1.1f, 0.95f, 1.1f});
    Piece(round, ball, LookPalette::LEAF_LIGHT, {0.2f, 1.15f, -0.15f}, {0.6f, 0.55f, 0.6f});
    Builder big;
    Piece(big, boulder, LookPalette::ROCK, {0, 0.28f, 0}, {1.05f, 1.0f, 1.0f});
    Piece(big, stone, LookPalette::ROCK_LIGHT, {0.26f, 0.1f, 0.16f}, {0.45f, 0.5f, 0.45f});
    t.big = {prop("Tall Pine", pine), prop("Round Tree", round), prop("Boulder", big)};

    // Medium.
    Builder bush;
    // Half the height is the centre's height, 0.25, so the main ball just touches the ground. The
    // two side balls are sunk into it to break up the outline.
    Piece(bush, ball, LookPalette::LEAF, {0, 0.25f, 0}, {0.7f, 0.5f, 0.7f});
    Piece(bush, ball, LookPalette::LEAF_DARK, {-0.26f, 0.18f, 0.1f}, {0.45f, 0.36f, 0.45f});
    Piece(bush, ball, LookPalette::LEAF_LIGHT, {0.22f, 0.2f, -0.14f}, {0.42f, 0.36f, 0.42f});
    Builder young;
    Piece(young, cone, LookPalette::LEAF_DARK, {0, 0.3f, 0}, {0.75f, 0.6f, 0.75f});
    Piece(young, cone, LookPalette::LEAF, {0, 0.65f, 0}, {0.48f, 0.5f, 0.48f});
    Builder rockMedium;
    Piece(rockMedium, stone, LookPalette::ROCK, {0, 0.16f, 0}, {0.7f, 0.7f, 0.6f});
    t.medium = {prop("Bush", bush), prop("Young Pine", young), prop("Rock", rockMedium)};

    // Small.
    Builder pebbles;
    Piece(pebbles, stone, LookPalette::ROCK_LIGHT, {0, 0.07f, 0}, {0.3f, 0.3f, 0.26f});
    Piece(pebbles, boulder, LookPalette::ROCK, {0.2f, 0.05f, 0.12f}, {0.18f, 0.2f, 0.18f});
    Builder tuft;
    for (int i = 0; i < 4; ++i) {
        // Four blades a quarter turn apart, the 0.4 radians turning the whole ring off the axes.
        // The shade alternates with i, so opposite blades match, and the same angle gives each
        // blade its own tilt of up to 18 degrees about x and z.
        float a = static_cast<float>(i) * 1.5708f + 0.4f;
        Piece(tuft, cone, i % 2 == 0 ? LookPalette::LEAF_LIGHT : LookPalette::LEAF, {std::cos(a) * 0.08f, 0.14f, std::sin(a) * 0.08f},
              {0.12f, 0.3f, 0.12f}, Quaternion::Euler(std::cos(a) * 18.0f, 0.0f, std::sin(a) * 18.0f));
    }
    Builder flowers;
    Piece(flowers, ball, LookPalette::LEAF_LIGHT, {0, 0.06f, 0}, {0.42f, 0.14f, 0.42f});
    for (int i = 0; i < 3; ++i) {
        // 2.094 radians is a third of a turn, which spaces the three blossoms evenly.
        float a = static_cast<float>(i) * 2.094f;
        Vector3 at{std::cos(a) * 0.13f, 0.14f, std::sin(a) * 0.13f};
        Piece(flowers, ball, LookPalette::FLOWER, at, {0.14f, 0.08f, 0.14f});
        // The blossom's top is at 0.14 + 0.04 = 0.18 and the centre's at 0.175 + 0.02 = 0.195, so
        // the centre stands 0.015 proud. Without the lift of 0.035 it would be buried inside.
        Piece(flowers, ball, LookPalette::FLOWER_CENTRE, at + Vector3{0, 0.035f, 0}, {0.06f, 0.04f, 0.06f});
    }
    t.small = {prop("Pebbles", pebbles), prop("Tuft", tuft), prop("Flowers", flowers)};
    return t;
}

}  // namespace Tarvix::App
