/*
 * Stores mesh data and guards its triangle lists, raising the version with each data change made
 * here. Vertices must be set before the triangles that index them, and the bounds follow the
 * vertices only when RecalculateBounds is called.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>
#include <string>

namespace engine::render {

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    normals_.clear();
    colors_.clear();
    // One empty sub-mesh remains, so index 0 is still valid after clearing.
    subMeshes_.assign(1, {});
    bounds_ = {};
    ++version_;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) count = 1;
    // Lists below the new count keep their triangles, added ones start empty and those beyond it
    // are dropped.
    subMeshes_.resize(static_cast<std::size_t>(count));
    ++version_;
}

void Mesh::SetTriangles(std::vector<std::int32_t> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range("Mesh sub-mesh index " + std::to_string(subMesh) + " out of range");
    if (triangles.size() % 3 != 0) throw std::invalid_argument("Mesh triangle list length must be a multiple of 3");
    // Everything is checked before the move, so a throw leaves the old list and version as they
    // were.
    for (std::int32_t i : triangles)
        if (i < 0 || i >= vertexCount())
            throw std::out_of_range("Mesh triangle index " + std::to_string(i) + " refers to no vertex");
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    ++version_;
}

const std::vector<std::int32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) throw std::out_of_range("Mesh sub-mesh index out of range");
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    engine::math::Vector3 lo = vertices_.front(), hi = vertices_.front();
    for (const auto& v : vertices_) {
        lo = engine::math::Vector3::Min(lo, v);
        hi = engine::math::Vector3::Max(hi, v);
    }
    bounds_ = {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine::render
