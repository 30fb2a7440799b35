#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <vector>

namespace engine::render {
class Mesh;
}

namespace engine::render::gl {

// The GL buffers of the meshes a frame draws: one vertex array per mesh (positions, normals, texture
// coordinates and colours interleaved; the triangles of every sub-mesh in one index buffer), uploaded when first
// drawn and again when the mesh changes (the road after every new road); one not drawn for a while is
// let go. Each vertex array also points its per-instance inputs at the shared instance buffer.
class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        int vertexCount = 0;
        // First index and index count of each sub-mesh.
        std::vector<std::pair<int, int>> subMeshes;
        std::uint64_t lastUsed = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the mesh's vertex array (uploading first when needed) and returns its entry.
    const Entry& Bind(const Mesh& mesh, std::uint64_t frame);
    void Trim(std::uint64_t frame, std::uint64_t keepFrames);
    std::size_t size() const { return entries_.size(); }

private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::map<const Mesh*, Entry> entries_;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::render::gl
