#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>

namespace engine::render {
class Texture2D;
}

namespace engine::render::gl {

// The GL textures of the pictures a frame uses, uploaded when first drawn and again when a picture
// changes; one not drawn for a while is let go.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the texture's GL copy to the unit (uploading it first when needed).
    void Bind(const Texture2D& texture, int unit, std::uint64_t frame);
    // Drops textures not drawn in the last `keepFrames` frames.
    void Trim(std::uint64_t frame, std::uint64_t keepFrames);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    void Upload(const Texture2D& texture, Entry& entry);

    std::map<const Texture2D*, Entry> entries_;
};

}  // namespace engine::render::gl
