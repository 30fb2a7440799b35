#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/FramePhase.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Texture2D.h"

namespace engine::core {
class World;
}

namespace engine::render {

// The pictures of one world by name: what a material's mainTexture and an image's sprite name refer to.
// The game registers the textures it generates; a renderer looks them up when it draws.
class TextureLibrary : public engine::core::WorldSystem {
public:
    static constexpr engine::core::FramePhase PHASE = engine::core::FramePhase::Render;

    explicit TextureLibrary(engine::core::World&) {}
    void Step(engine::core::World&) override {}

    // Replaces a texture of the same name. Sets the texture's name.
    void Add(const std::string& name, std::shared_ptr<Texture2D> texture);
    // Null for an unknown or empty name.
    const Texture2D* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine::render
