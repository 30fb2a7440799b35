#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// Low-poly, flat-shaded meshes made by the program, centred on the origin, y up. Each call builds a new
// mesh; share one mesh between every object that shows it so they draw together.
class Primitives {
public:
    static std::shared_ptr<Mesh> Box(engine::math::Vector3 size);
    // An icosahedron split `detail` times (0: 20 faces, 1: 80, 2: 320); detail is clamped to [0, 3].
    static std::shared_ptr<Mesh> Sphere(float radius, int detail = 1);
    // Along y, with both caps; at least 3 sides.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides = 8);
    // Base at -height/2, tip at +height/2; at least 3 sides.
    static std::shared_ptr<Mesh> Cone(float radius, float height, int sides = 8);
    // A flat quad in the x-z plane facing up, texture coordinates 0 to 1 across it.
    static std::shared_ptr<Mesh> Plane(float width, float depth);
    // A rounded rod along y: a cylinder of `height` between two half-spheres (total height + 2 radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int sides = 8, int rings = 2);
};

}  // namespace engine::render
