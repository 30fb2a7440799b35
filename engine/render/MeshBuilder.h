#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// Collects flat-shaded triangles (each with its own three vertices and its face normal, the low-poly
// look) into one sub-mesh, each in the colour current when it was added (white unless set). Front faces
// follow the engine's convention: seen from the front, the corners run clockwise, so the face normal is
// Cross(b - a, c - a).
class MeshBuilder {
public:
    using Vector2 = engine::math::Vector2;
    using Vector3 = engine::math::Vector3;

    // The colour of the triangles added from now on.
    void SetColor(engine::math::Color color) { color_ = color; }

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua = {0, 0}, Vector2 ub = {0, 1}, Vector2 uc = {1, 0});
    // Orders the corners so that the face looks towards `outward` (a direction, not a point).
    void AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua = {0, 0}, Vector2 ub = {0, 1},
                           Vector2 uc = {1, 0});
    // Corners in order around the quad; split along a-c.
    void AddQuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
    // Every triangle of the mesh's first sub-mesh, placed by the matrix, in the current colour.
    void Append(const Mesh& mesh, const engine::math::Matrix4x4& placement);

    int triangleCount() const { return static_cast<int>(positions_.size() / 3); }
    std::shared_ptr<Mesh> Build(const char* name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<engine::math::Color> colors_;
    engine::math::Color color_ = engine::math::Color::white();
};

}  // namespace engine::render
