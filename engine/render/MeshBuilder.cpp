/*
 * Gathers triangles into parallel arrays of positions, normals, UVs and colours, three entries per
 * triangle, and turns them into a Mesh. The facing helpers and Append settle the corner order and
 * then go through AddTriangle, which derives the normal from that order.
 */
#include "engine/render/MeshBuilder.h"

namespace engine::render {

using engine::math::Vector2;
using engine::math::Vector3;

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // A triangle without area has no face to light; it still takes its place so indices stay simple.
    n = n.sqrMagnitude() > 0.0f ? Vector3::Normalize(n) : Vector3::up();
    positions_.insert(positions_.end(), {a, b, c});
    normals_.insert(normals_.end(), {n, n, n});
    uvs_.insert(uvs_.end(), {ua, ub, uc});
    colors_.insert(colors_.end(), {color_, color_, color_});
}

void MeshBuilder::AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua, Vector2 ub,
                                    Vector2 uc) {
    // A negative dot product means the face looks away from outward, so b and c swap along with
    // their UVs; at exactly zero the given order stays.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) AddTriangle(a, c, b, ua, uc, ub);
    else AddTriangle(a, b, c, ua, ub, uc);
}

void MeshBuilder::AddQuadFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    AddTriangleFacing(a, b, c, outward, {0, 0}, {0, 1}, {1, 1});
    AddTriangleFacing(a, c, d, outward, {0, 0}, {1, 1}, {1, 0});
}

void MeshBuilder::Append(const Mesh& mesh, const engine::math::Matrix4x4& placement) {
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    // Only positions, UVs and indices are taken over; normals are worked out again from the placed
    // corners.
    const auto& tris = mesh.GetTriangles(0);
    // A mirroring placement turns every face inside out; swap two corners to keep it facing out.
    const auto& m = placement;
    // The determinant of the upper 3x3 part is negative for a mirroring: a scale of (-1, 1, 1)
    // gives -1, and corners are then read as 0, 2, 1.
    float det = m.m(0, 0) * (m.m(1, 1) * m.m(2, 2) - m.m(1, 2) * m.m(2, 1)) -
                m.m(0, 1) * (m.m(1, 0) * m.m(2, 2) - m.m(1, 2) * m.m(2, 0)) +
                m.m(0, 2) * (m.m(1, 0) * m.m(2, 1) - m.m(1, 1) * m.m(2, 0));
    const std::size_t second = det < 0.0f ? 2 : 1, third = det < 0.0f ? 1 : 2;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        auto at = [&](std::size_t k) { return placement.MultiplyPoint3x4(v[static_cast<std::size_t>(tris[i + k])]); };
        auto uvAt = [&](std::size_t k) {
            auto idx = static_cast<std::size_t>(tris[i + k]);
            // A mesh with missing or too few UVs gets (0, 0) for those corners.
            return idx < uv.size() ? uv[idx] : Vector2{};
        };
        AddTriangle(at(0), at(second), at(third), uvAt(0), uvAt(second), uvAt(third));
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const char* name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uvs_);
    // A mesh all in white needs no colours of its own.
    for (const engine::math::Color& c : colors_)
        if (!(c == engine::math::Color::white())) {
            // One non-white corner is enough to send the whole array, which keeps one colour per
            // vertex.
            mesh->SetColors(colors_);
            break;
        }
    std::vector<std::int32_t> tris(positions_.size());
    // No vertices are shared, so the indices just count up: two triangles give 0 to 5.
    // SetTriangles checks them against the vertices set above.
    for (std::size_t i = 0; i < tris.size(); ++i) tris[i] = static_cast<std::int32_t>(i);
    mesh->SetTriangles(std::move(tris), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::render
