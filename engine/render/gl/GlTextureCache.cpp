/*
 * Keeps one GL texture for each Texture2D address and compares the version and size noted at the
 * last upload with the picture's present ones to choose between a plain bind and an upload. Bind
 * stamps the entry with the caller's frame number and Trim deletes by that stamp, so both need the
 * same rising counter. Trim and the destructor call GL, so the context must still be current then.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine::render::gl {

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
}

void GlTextureCache::Upload(const Texture2D& t, Entry& e) {
    if (e.id == 0) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    const bool alpha = t.format() == Texture2D::Format::Alpha8;
    // Rows are tightly packed: under GL's default alignment of 4, a one-byte-per-pixel picture 5
    // wide would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (e.width == t.width() && e.height == t.height() && e.version != 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
    const bool mip = t.mipmaps && t.filter == Texture2D::Filter::Bilinear;
    if (mip) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = t.filter == Texture2D::Filter::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = t.filter == Texture2D::Filter::Point ? GL_NEAREST : (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap = t.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = t.version();
    e.width = t.width();
    e.height = t.height();
}

void GlTextureCache::Bind(const Texture2D& texture, int unit, std::uint64_t frame) {
    Entry& e = entries_[&texture];
    // Selected before the branch because both paths bind to whichever unit is active.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (e.id == 0 || e.version != texture.version() || e.width != texture.width() || e.height != texture.height())
        Upload(texture, e);
    else
        glBindTexture(GL_TEXTURE_2D, e.id);
    e.lastUsed = frame;
}

void GlTextureCache::Trim(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frame 100 and keepFrames 60, an entry last used at 40 stays and one from 39 goes.
        if (frame - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render::gl
