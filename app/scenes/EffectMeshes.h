#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace Tarvix::App {

// The simple shapes the effects and the player character are drawn with, around their local origin.
class EffectMeshes {
public:
    // A flat pool of the radius lying on the x-z plane, its vertex colours white and its alpha rising from a
    // faint middle to a full rim: an area reads as a ring of its colour over what it covers, the serpent and
    // the road still showing through.
    static std::shared_ptr<engine::render::Mesh> Pool(float radius, int sides = 40);
    // A star of `points` points reaching `radius`, its inner corners at `inner` of it, lying on the x-z plane
    // `lift` above the origin with its middle raised by `height`: seen from above it reads as a flash or a crystal.
    static std::shared_ptr<engine::render::Mesh> Star(float radius, int points, float inner, float height, float lift);
    // A pointed shape `length` long along +z, for things that fly.
    static std::shared_ptr<engine::render::Mesh> Dart(float length, float width);
};

}  // namespace Tarvix::App
