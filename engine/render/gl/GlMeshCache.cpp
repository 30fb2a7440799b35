/*
 * Keeps GL copies of meshes in a map keyed by the mesh's address. Bind is the way in: it finds or
 * makes the entry, calls Upload when the stored version or vertex count differs from the mesh's,
 * and stamps the frame number that Trim later compares. The GL context must be current for these
 * calls and for the destructor.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine::render::gl {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Release(entry);
}

// The names go back to zero because Upload takes a zero vao to mean that nothing has been
// generated yet.
void GlMeshCache::Release(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    if (e.vao == 0) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    glBindVertexArray(e.vao);
    const auto& pos = mesh.vertices();
    const auto& nor = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    vertices_.clear();
    // Twelve floats per vertex. A mesh with too few normals, coordinates or colours gets up, zero
    // and white for the rest, so the attribute layout stays the same.
    for (std::size_t i = 0; i < pos.size(); ++i) {
        engine::math::Vector3 n = i < nor.size() ? nor[i] : engine::math::Vector3::up();
        engine::math::Vector2 t = i < uv.size() ? uv[i] : engine::math::Vector2::zero();
        engine::math::Color c = i < col.size() ? col[i] : engine::math::Color::white();
        vertices_.insert(vertices_.end(), {pos[i].x, pos[i].y, pos[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    indices_.clear();
    e.subMeshes.clear();
    // Indices stay relative to the whole mesh's vertices. Two sub-meshes of 6 and 3 indices give
    // the ranges (0, 6) and (6, 3).
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        e.subMeshes.emplace_back(static_cast<int>(indices_.size()), static_cast<int>(tris.size()));
        for (std::int32_t i : tris) indices_.push_back(static_cast<std::uint32_t>(i));
    }
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be the one bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Locations 3 to 8 are left for the per-instance inputs that GlRenderer::DrawMeshes sets.
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    e.version = mesh.version();
    e.vertexCount = mesh.vertexCount();
}

const GlMeshCache::Entry& GlMeshCache::Bind(const Mesh& mesh, std::uint64_t frame) {
    Entry& e = entries_[&mesh];
    if (e.vao == 0 || e.version != mesh.version() || e.vertexCount != mesh.vertexCount()) Upload(mesh, e);
    else glBindVertexArray(e.vao);
    e.lastUsed = frame;
    return e;
}

void GlMeshCache::Trim(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Unsigned, so frame must not be behind lastUsed. With keepFrames 600, an entry last drawn
        // in frame 100 survives frame 700 and goes in frame 701.
        if (frame - it->second.lastUsed > keepFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render::gl
