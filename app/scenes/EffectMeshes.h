#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace Tarvix::App {

// The simple shapes the effects and the player character are drawn with, around their local origin.
class EffectMeshes {
public:
    // A flat, many-sided disc of the radius, `height` thick, lying on the x-z plane.
    static std::shared_ptr<engine::render::Mesh> Disc(float radius, float height, int sides = 24);
    // A double pyramid (an octahedron) reaching `radius` along every axis.
    static std::shared_ptr<engine::render::Mesh> Gem(float radius);
    // A pointed shape `length` long along +z, for things that fly.
    static std::shared_ptr<engine::render::Mesh> Dart(float length, float width);
};

}  // namespace Tarvix::App
