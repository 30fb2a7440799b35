#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace engine::render {
class TextureLibrary;
}

namespace Tarvix::App {

// The field's pictures, drawn by the program: a sand ground with a faint grain and a few pebbles that
// tiles seamlessly, and the road's texture (a darker packed-earth ribbon with cream edge lines and a
// darker curb), which repeats along the road. They use their own hash noise, never the game's seeded
// generator, so drawing them changes no game draw.
class LookTextures {
public:
    static constexpr const char* GROUND = "Ground/Sand";
    static constexpr const char* ROAD = "Road/Ribbon";
    // World units one repeat of the ground texture covers.
    static constexpr float GROUND_TILE = 4.0f;

    // Both pictures, added to the world's texture library under the names above.
    static void Register(engine::render::TextureLibrary& library);
    static std::shared_ptr<engine::render::Texture2D> Ground();
    static std::shared_ptr<engine::render::Texture2D> Road();
};

}  // namespace Tarvix::App
