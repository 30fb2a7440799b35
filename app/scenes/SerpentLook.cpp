/*
 * Creates the meshes and materials that the serpent's body parts share, and maps a segment's
 * defence to a kind and a kind to its mesh and colour. Create fills one look and hands it out as
 * const, so parts can hold the same one without altering it. The usual path runs from a defence
 * name through KindOfDefence to MeshOf and ColorOf. The meshes built here set no colours: body
 * parts are tinted by their users, while plates and eyes have coloured materials.
 */
#include "app/scenes/SerpentLook.h"

#include "app/scenes/LookPalette.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace Tarvix::App {

using engine::math::Matrix4x4;
using engine::math::Quaternion;
using engine::math::Vector3;
using engine::render::MeshBuilder;
using engine::render::Primitives;

namespace {

std::shared_ptr<engine::render::Mesh> Ellipsoid(Vector3 size, const char* name) {
    MeshBuilder b;
    b.Append(*Primitives::Sphere(0.5f, 1), Matrix4x4::Scale(size));
    return b.Build(name);
}

std::shared_ptr<engine::render::Material> Flat(const char* name, engine::math::Color color, float gloss) {
    auto m = std::make_shared<engine::render::Material>("Standard");
    m->name = name;
    m->color = color;
    m->SetFloat("_Glossiness", gloss);
    return m;
}

}  // namespace

std::shared_ptr<const SerpentLook> SerpentLook::Create() {
    auto look = std::make_shared<SerpentLook>();
    look->headMesh = Ellipsoid({0.92f, 0.62f, 1.08f}, "Serpent Head");
    look->bodyMesh = Ellipsoid({0.80f, 0.55f, 0.96f}, "Serpent Body");
    look->slimMesh = Ellipsoid({0.62f, 0.48f, 1.02f}, "Serpent Body Slim");
    look->roundMesh = Ellipsoid({0.86f, 0.62f, 0.86f}, "Serpent Body Round");
    {
        // A blunt cone with its tip pointing back along the road.
        MeshBuilder b;
        // The product applies from right to left: the cone is laid down with its tip towards -z,
        // moved back by 0.05, then flattened. Flattening last squashes its height to 0.62 of the
        // width; done before the turn, the same scale would shorten its length.
        b.Append(*Primitives::Cone(0.36f, 0.95f, 8),
                 Matrix4x4::Scale({1.0f, 0.62f, 1.0f}) * Matrix4x4::Translate({0.0f, 0.0f, -0.05f}) *
                     Matrix4x4::Rotate(Quaternion::Euler(-90.0f, 0.0f, 0.0f)));
        look->tailMesh = b.Build("Serpent Tail");
    }
    look->plateMesh = Ellipsoid({0.62f, 0.12f, 0.17f}, "Armour Plate");
    look->eyeMesh = Primitives::Sphere(0.5f, 1);
    look->plateMaterial = Flat("Armour Plate", LookPalette::ARMOUR_PLATE, 0.6f);
    look->eyeMaterial = Flat("Eye", LookPalette::EYE, 0.4f);
    look->pupilMaterial = Flat("Pupil", LookPalette::PUPIL, 0.8f);
    return look;
}

// The match is exact and case-sensitive, and an unknown name falls back to the base kind without
// any error.
SerpentLook::Kind SerpentLook::KindOfDefence(const std::string& defence) {
    if (defence == "reduction") return Kind::Armoured;
    if (defence == "dodge") return Kind::Evasive;
    if (defence == "regeneration") return Kind::Regenerating;
    if (defence == "shield") return Kind::Shielded;
    return Kind::Base;
}

// Returns a reference into this look, valid only while the look lives. Base, armoured and shielded
// segments share the body mesh, so their colours, and the plates added elsewhere, tell them apart.
const std::shared_ptr<engine::render::Mesh>& SerpentLook::MeshOf(Kind kind) const {
    switch (kind) {
        case Kind::Head: return headMesh;
        case Kind::Tail: return tailMesh;
        case Kind::Evasive: return slimMesh;
        case Kind::Regenerating: return roundMesh;
        default: return bodyMesh;
    }
}

// A new kind with no case here gets the base colour, just as it gets the body mesh in MeshOf, so
// both switches need extending together.
engine::math::Color SerpentLook::ColorOf(Kind kind) {
    switch (kind) {
        case Kind::Head: return LookPalette::HEAD;
        case Kind::Tail: return LookPalette::TAIL;
        case Kind::Armoured: return LookPalette::ARMOURED;
        case Kind::Evasive: return LookPalette::EVASIVE;
        case Kind::Regenerating: return LookPalette::REGENERATING;
        case Kind::Shielded: return LookPalette::SHIELDED;
        default: return LookPalette::BODY;
    }
}

}  // namespace Tarvix::App
