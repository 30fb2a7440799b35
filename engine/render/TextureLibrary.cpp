/*
 * Shares ownership of textures by name; Add ignores an empty name or null texture, and the pointer
 * from Find is borrowed, so replacing that entry can end its life.
 */
#include "engine/render/TextureLibrary.h"

namespace engine::render {

void TextureLibrary::Add(const std::string& name, std::shared_ptr<Texture2D> texture) {
    if (name.empty() || !texture) return;
    texture->name = name;
    textures_[name] = std::move(texture);
}

const Texture2D* TextureLibrary::Find(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace engine::render
