#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::render {

// Axis-aligned box of a mesh, in its local space.
struct Bounds {
    engine::math::Vector3 center;
    engine::math::Vector3 size;
    engine::math::Vector3 min() const { return center - size * 0.5f; }
    engine::math::Vector3 max() const { return center + size * 0.5f; }
};

// Vertex data and triangle lists (one per sub-mesh) that a renderer uploads and draws.
class Mesh {
public:
    std::string name;

    void Clear();
    void SetVertices(std::vector<engine::math::Vector3> v) { vertices_ = std::move(v); ++version_; }
    void SetUVs(std::vector<engine::math::Vector2> uv) { uv_ = std::move(uv); ++version_; }
    void SetNormals(std::vector<engine::math::Vector3> n) { normals_ = std::move(n); ++version_; }
    // One colour per vertex, multiplied with the material's (none: white), so one mesh can carry
    // several flat colours and still draw with one material.
    void SetColors(std::vector<engine::math::Color> c) { colors_ = std::move(c); ++version_; }
    void SetSubMeshCount(int count);
    // Indices must refer to existing vertices.
    void SetTriangles(std::vector<std::int32_t> triangles, int subMesh);
    void RecalculateBounds();

    const std::vector<engine::math::Vector3>& vertices() const { return vertices_; }
    const std::vector<engine::math::Vector2>& uv() const { return uv_; }
    const std::vector<engine::math::Vector3>& normals() const { return normals_; }
    const std::vector<engine::math::Color>& colors() const { return colors_; }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const std::vector<std::int32_t>& GetTriangles(int subMesh) const;
    const Bounds& bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Grows on every change, so a renderer knows when to upload again.
    std::uint64_t version() const { return version_; }

private:
    std::vector<engine::math::Vector3> vertices_;
    std::vector<engine::math::Vector2> uv_;
    std::vector<engine::math::Vector3> normals_;
    std::vector<engine::math::Color> colors_;
    std::vector<std::vector<std::int32_t>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine::render
