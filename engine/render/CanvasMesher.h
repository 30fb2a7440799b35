#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiAtlas.h"

namespace engine::ui {
class Image;
class Text;
}

namespace engine::render {

class FontSet;
class TextureLibrary;

// Turns interface widgets into screen-space triangles: images (simple, nine-sliced, filled in bars and
// radial timers) and texts. Consecutive widgets that sample the same picture texture share a batch, so
// a whole interface built on the atlas and the two faces is one draw call.
class CanvasMesher {
public:
    explicit CanvasMesher(const UiAtlas& atlas) : atlas_(atlas) {}
    // The faces texts are set in (none: texts are skipped) and where other pictures are looked up.
    void SetFonts(FontSet* fonts) { fonts_ = fonts; }
    void SetTextureLibrary(const TextureLibrary* library) { library_ = library; }
    // The player's text size (engine::ui::TextScale): texts grow by it as far as their rectangles allow.
    void SetTextScale(float scale) { textScale_ = scale; }

    void AddImage(const engine::ui::Image& image, RenderFrame& frame);
    void AddText(const engine::ui::Text& text, RenderFrame& frame);

    // Light text gets a dark outline so that it reads over the bright field and the props; dark and
    // mid-tone text (the interface's body text on light panels) needs none.
    static float OutlineFor(engine::math::Color color);

private:
    using Vector2 = engine::math::Vector2;
    using Rect = engine::math::Rect;

    // Starts a new batch when `texture` differs from the current one.
    void UseTexture(const Texture2D* texture, RenderFrame& frame);
    void Quad(RenderFrame& frame, const engine::math::Matrix4x4& m, Rect local, Rect uv, engine::math::Color color,
              float kind = UiVertex::Picture, float outline = 0.0f);
    void Triangle(RenderFrame& frame, const engine::math::Matrix4x4& m, const Vector2 (&p)[3], const Vector2 (&uv)[3],
                  engine::math::Color color);
    void Sliced(RenderFrame& frame, const engine::math::Matrix4x4& m, Rect local, Rect uv, Texture2D::Border border,
                Vector2 pictureSize, engine::math::Color color);
    // The same with the edges drawn `edges` wide on screen instead of the picture's border.
    void Sliced(RenderFrame& frame, const engine::math::Matrix4x4& m, Rect local, Rect uv, Texture2D::Border border,
                Vector2 pictureSize, engine::math::Color color, Texture2D::Border edges);
    void Radial(RenderFrame& frame, const engine::math::Matrix4x4& m, const engine::ui::Image& image, Rect local, Rect uv,
                engine::math::Color color);

    const UiAtlas& atlas_;
    FontSet* fonts_ = nullptr;
    const TextureLibrary* library_ = nullptr;
    TextLayout layout_;
    std::vector<Vector2> fan_;
    float textScale_ = 1.0f;
};

}  // namespace engine::render
