/*
 * Assembles the player's turret from scaled primitives in one mesh builder, and makes the plain
 * material it is drawn with. The colours go into the mesh piece by piece, so the material sets no
 * colour of its own, only a name and a gloss. The two methods share no state and need no order
 * between them.
 */
#include "app/scenes/PlayerLook.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace Tarvix::App {

using engine::math::Color;
using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Vector3;
using engine::render::Primitives;

std::shared_ptr<engine::render::Mesh> PlayerLook::Mesh() {
    engine::render::MeshBuilder b;
    // The scale applies before the turn, along the primitive's own axes: a piece laid along z
    // still takes its length from the y scale.
    auto piece = [&b](const std::shared_ptr<engine::render::Mesh>& mesh, Color colour, Vector3 at, Vector3 scale = Vector3::one(),
                      Quaternion turn = Quaternion::identity()) {
        b.SetColor(colour);
        b.Append(*mesh, Matrix4x4::TRS(at, turn, scale));
    };
    auto octagon = Primitives::Cylinder(1.0f, 1.0f, 8);
    auto hexagon = Primitives::Cylinder(1.0f, 1.0f, 6);
    // Turned a sixteenth of a turn so that a flat side, not a corner, faces forward.
    const Quaternion flatFront = Quaternion::Euler(0.0f, 22.5f, 0.0f);
    // Lying along z.
    const Quaternion alongZ = Quaternion::Euler(90.0f, 0.0f, 0.0f);

    // The stack overlaps slightly so no gap shows: plinth 0 to 0.16, trim 0.16 to 0.22, body 0.21
    // to 0.59.
    piece(octagon, PLINTH, {0.0f, 0.08f, 0.0f}, {PLINTH_RADIUS, 0.16f, PLINTH_RADIUS}, flatFront);
    piece(octagon, TRIM, {0.0f, 0.19f, 0.0f}, {0.46f, 0.06f, 0.46f}, flatFront);
    piece(octagon, BODY, {0.0f, 0.40f, 0.0f}, {0.36f, 0.38f, 0.36f}, flatFront);
    // Side fins: the shoulders of the turret, square to its facing.
    piece(Primitives::Box({1, 1, 1}), BARREL, {0.38f, 0.40f, -0.04f}, {0.11f, 0.24f, 0.32f});
    piece(Primitives::Box({1, 1, 1}), BARREL, {-0.38f, 0.40f, -0.04f}, {0.11f, 0.24f, 0.32f});
    piece(Primitives::Sphere(0.5f, 1), DOME, {0.0f, 0.62f, -0.04f}, {0.48f, 0.38f, 0.48f});
    piece(Primitives::Box({1, 1, 1}), VISOR, {0.0f, 0.68f, 0.23f}, {0.30f, 0.08f, 0.08f});
    // The barrel and its muzzle ring, ahead along the aim.
    const float barrelLength = 0.5f;
    // Centred at 0.68 - 0.08 - 0.25 = 0.35, the barrel runs from 0.10 to 0.60. The ring covers
    // 0.58 to 0.68, so it hides the barrel's end and stops exactly at BARREL_REACH.
    piece(hexagon, BARREL, {0.0f, 0.56f, BARREL_REACH - 0.08f - barrelLength * 0.5f}, {0.085f, barrelLength, 0.085f}, alongZ);
    piece(hexagon, TRIM, {0.0f, 0.56f, BARREL_REACH - 0.05f}, {0.12f, 0.1f, 0.12f}, alongZ);
    return b.Build("Player Turret");
}

std::shared_ptr<engine::render::Material> PlayerLook::Material() {
    auto material = std::make_shared<engine::render::Material>("Standard");
    material->name = "Player";
    material->SetFloat("_Glossiness", 0.35f);
    return material;
}

}  // namespace Tarvix::App
