#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Tarvix::App {

// What the serpent's parts look like, shared by every body part: a shape and a colour per part (head,
// tail) and per segment kind, each kind with its cue (armour plates across the back, a slim shimmering
// body that dodges, a round body that pulses as it regenerates, the shield's glow from its material).
// Shapes lie along +z, the direction the serpent crawls.
struct SerpentLook {
    enum class Kind { Head, Tail, Base, Armoured, Evasive, Regenerating, Shielded };

    std::shared_ptr<engine::render::Mesh> headMesh, bodyMesh, tailMesh, slimMesh, roundMesh;
    std::shared_ptr<engine::render::Mesh> plateMesh, eyeMesh;
    std::shared_ptr<engine::render::Material> plateMaterial, eyeMaterial, pupilMaterial;

    static std::shared_ptr<const SerpentLook> Create();
    // "reduction", "dodge", "regeneration", "shield" (a segment kind's defence), anything else the base kind.
    static Kind KindOfDefence(const std::string& defence);
    const std::shared_ptr<engine::render::Mesh>& MeshOf(Kind kind) const;
    static engine::math::Color ColorOf(Kind kind);
};

}  // namespace Tarvix::App
