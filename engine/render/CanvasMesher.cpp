/*
 * Turns canvas images and texts into coloured triangles appended to the frame's ui vertices and
 * grouped by texture in uiBatches. AddImage and AddText work out the colour, rectangle and texture
 * coordinates, then pass them to Quad, Sliced or Radial, which end in Quad or Triangle. Those two
 * extend the last batch, so UseTexture must have opened one before them. Vertices keep the order
 * of the calls, which is why a shadow is added before its image. The layout_ and fan_ members are
 * working buffers, refilled for the next text or radial image.
 */
#include "engine/render/CanvasMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {

using engine::math::Color;
using engine::math::Mathf;
using engine::math::Matrix4x4;
using engine::math::Rect;
using engine::math::Vector2;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// Treats the matrix as a flat affine one: z is taken as 0, and depth and perspective are left out.
Vector2 Apply(const Matrix4x4& m, Vector2 p) {
    return {m.m(0, 0) * p.x + m.m(0, 1) * p.y + m.m(0, 3), m.m(1, 0) * p.x + m.m(1, 1) * p.y + m.m(1, 3)};
}

// Where `p` (inside `local`) falls in the picture's texture coordinates.
Vector2 UvOf(Vector2 p, Rect local, Rect uv) {
    // A rectangle without width maps to the left edge of the texture area, which avoids a division
    // by zero.
    float fx = local.width != 0.0f ? (p.x - local.x) / local.width : 0.0f;
    float fy = local.height != 0.0f ? (p.y - local.y) / local.height : 0.0f;
    return {uv.x + uv.width * fx, uv.y + uv.height * fy};
}

// The largest rectangle of the picture's shape centred in `r`.
Rect FitAspect(Rect r, float pictureW, float pictureH) {
    // Written as negated comparisons so that NaN sizes also return the rectangle unchanged.
    if (!(pictureW > 0.0f) || !(pictureH > 0.0f) || !(r.width > 0.0f) || !(r.height > 0.0f)) return r;
    float aspect = pictureW / pictureH;
    // The rectangle is too wide, so the height decides: a square picture in 200 x 100 becomes 100
    // x 100 with 50 free on either side.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.center().x - w * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.center().y - h * 0.5f, r.width, h};
}

// Distance along `dir` from `c` to the edge of `r` (c inside or on it).
float ExitDistance(Vector2 c, Vector2 dir, Rect r) {
    // Only the edges the ray heads towards are tried, and the nearest wins. Components close to
    // zero are skipped, as dividing by them would give huge distances.
    float t = 1e30f;
    if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dir.y);
    // A direction of no length meets no edge and gives 0; a start slightly outside the edge
    // through rounding is held at 0 too.
    return t < 1e30f ? std::max(t, 0.0f) : 0.0f;
}

}  // namespace

float CanvasMesher::OutlineFor(Color c) {
    // Rises with the brightest channel: none up to 0.55, 0.6 at 0.7, and full from 0.8 on.
    float brightest = std::max({c.r, c.g, c.b});
    return Mathf::Clamp01((brightest - 0.55f) * 4.0f);
}

void CanvasMesher::UseTexture(const Texture2D* texture, RenderFrame& frame) {
    // Neighbours with the same texture share a batch; an earlier batch is not reused, since that
    // would change the drawing order.
    if (!frame.uiBatches.empty() && frame.uiBatches.back().texture == texture) return;
    // A batch that has received no vertices is given the new texture, so no empty batch is left
    // behind.
    if (!frame.uiBatches.empty() && frame.uiBatches.back().vertexCount == 0) {
        frame.uiBatches.back().texture = texture;
        return;
    }
    // The batch starts at the current end of the vertices, so it covers one unbroken run as long
    // as vertexCount grows with each append.
    frame.uiBatches.push_back({texture, static_cast<int>(frame.ui.size()), 0});
}

void CanvasMesher::Quad(RenderFrame& frame, const Matrix4x4& m, Rect r, Rect uv, Color color, float kind, float outline) {
    // Empty or inverted rectangles add nothing; Sliced relies on this for its collapsed cells.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    Vector2 p0 = Apply(m, {r.xMin(), r.yMin()}), p1 = Apply(m, {r.xMin(), r.yMax()});
    Vector2 p2 = Apply(m, {r.xMax(), r.yMax()}), p3 = Apply(m, {r.xMax(), r.yMin()});
    Vector2 t0{uv.xMin(), uv.yMin()}, t1{uv.xMin(), uv.yMax()}, t2{uv.xMax(), uv.yMax()}, t3{uv.xMax(), uv.yMin()};
    // Two triangles share the diagonal p0 to p2, with those corners repeated because the vertices
    // are not indexed.
    frame.ui.push_back({p0, t0, color, kind, outline});
    frame.ui.push_back({p1, t1, color, kind, outline});
    frame.ui.push_back({p2, t2, color, kind, outline});
    frame.ui.push_back({p0, t0, color, kind, outline});
    frame.ui.push_back({p2, t2, color, kind, outline});
    frame.ui.push_back({p3, t3, color, kind, outline});
    frame.uiBatches.back().vertexCount += 6;
}

void CanvasMesher::Triangle(RenderFrame& frame, const Matrix4x4& m, const Vector2 (&p)[3], const Vector2 (&uv)[3],
                            Color color) {
    for (int i = 0; i < 3; ++i) frame.ui.push_back({Apply(m, p[i]), uv[i], color, UiVertex::Picture, 0.0f});
    frame.uiBatches.back().vertexCount += 3;
}

void CanvasMesher::Sliced(RenderFrame& frame, const Matrix4x4& m, Rect r, Rect uv, Texture2D::Border b, Vector2 size,
                          Color color) {
    // The picture's own borders serve as the drawn edge widths as well.
    Sliced(frame, m, r, uv, b, size, color, b);
}

void CanvasMesher::Sliced(RenderFrame& frame, const Matrix4x4& m, Rect r, Rect uv, Texture2D::Border b, Vector2 size,
                          Color color, Texture2D::Border edges) {
    // Edges keep their size unless the rectangle is too small for two of them; then all four shrink by
    // the same factor, so round corners stay round (a thin bar gets round ends).
    float k = 1.0f;
    // Edges of 30 and 30 in a width of 40 give k = 2/3, so both become 20 and the middle column
    // vanishes. The height may lower k further.
    if (edges.left + edges.right > r.width && edges.left + edges.right > 0.0f) k = std::min(k, r.width / (edges.left + edges.right));
    if (edges.bottom + edges.top > r.height && edges.bottom + edges.top > 0.0f)
        k = std::min(k, r.height / (edges.bottom + edges.top));
    const float left = edges.left * k, right = edges.right * k, bottom = edges.bottom * k, top = edges.top * k;
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts come from the picture's borders `b`, not from the drawn edges, so shrunken
    // edges still show their whole border. A border of 16 in a picture 64 wide cuts at a quarter
    // of the texture area.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.left / size.x, uv.xMax() - uv.width * b.right / size.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.bottom / size.y, uv.yMax() - uv.height * b.top / size.y,
                         uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Quad(frame, m, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                 Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color);
}

void CanvasMesher::Radial(RenderFrame& frame, const Matrix4x4& m, const Image& image, Rect r, Rect uv, Color color) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) return;
    // Wraps any origin into 0..3, negative ones included: -1 becomes 3 and 5 becomes 1.
    int origin = ((image.fillOrigin() % 4) + 4) % 4;
    Vector2 centre = r.center();
    float start = 0.0f, sweep = Mathf::PI * 2.0f;
    // Sweeps run clockwise from the start direction (counter-clockwise when fillClockwise is off).
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial360: {
            // Origins 0 to 3 start at the bottom, right, top and left.
            const float starts[4] = {-Mathf::PI * 0.5f, 0.0f, Mathf::PI * 0.5f, Mathf::PI};
            start = starts[origin];
            break;
        }
        case Image::FillMethod::Radial180: {
            // The pivot is the middle of the edge named by the origin, and the half turn covers
            // the whole rectangle. From the bottom, a clockwise sweep starts pointing left; a
            // counter-clockwise one starts at the other end, pointing right.
            const Vector2 centres[4] = {{centre.x, r.yMin()}, {r.xMax(), centre.y}, {centre.x, r.yMax()}, {r.xMin(), centre.y}};
            const float starts[4] = {Mathf::PI, Mathf::PI * 0.5f, 0.0f, -Mathf::PI * 0.5f};
            centre = centres[origin];
            start = starts[origin] + (image.fillClockwise() ? 0.0f : -Mathf::PI);
            sweep = Mathf::PI;
            break;
        }
        default: {  // Radial90 from a corner
            // The quarter turn pivots on a corner. At the bottom-left it runs from up to right
            // when clockwise, and from right to up otherwise.
            const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            const float starts[4] = {Mathf::PI * 0.5f, 0.0f, -Mathf::PI * 0.5f, Mathf::PI};
            centre = corners[origin];
            start = starts[origin] + (image.fillClockwise() ? 0.0f : -Mathf::PI * 0.5f);
            sweep = Mathf::PI * 0.5f;
            break;
        }
    }
    // Angles grow counter-clockwise with y up, so a clockwise sweep subtracts.
    const float sign = image.fillClockwise() ? -1.0f : 1.0f;
    const float total = sweep * amount;
    auto direction = [&](float theta) {
        float a = start + sign * theta;
        return Vector2{std::cos(a), std::sin(a)};
    };
    auto hit = [&](float theta) {
        Vector2 d = direction(theta);
        return centre + d * ExitDistance(centre, d, r);
    };
    // The outline of the filled part: the start ray's end, the corners inside the sweep, the end ray's end.
    fan_.clear();
    fan_.push_back(hit(0.0f));
    float cornerTheta[4];
    Vector2 cornerPoint[4];
    int n = 0;
    const Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& c : rc) {
        Vector2 d = c - centre;
        // The corner that is itself the pivot of a quarter turn has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        // Measures how far the sweep travels before it reaches this corner, brought into 0 to a
        // full turn so it can be compared with `total`.
        float theta = sign * (std::atan2(d.y, d.x) - start);
        theta = std::fmod(theta, Mathf::PI * 2.0f);
        if (theta < 0.0f) theta += Mathf::PI * 2.0f;
        // Corners at either end of the sweep are left out, because the end points already cover
        // them and would form triangles of no area.
        if (theta <= 1e-5f || theta >= total - 1e-5f) continue;
        int k = n++;
        // Insertion by angle keeps the outline in sweep order, which the fan needs; rc lists the
        // corners in a fixed order that need not match.
        while (k > 0 && cornerTheta[k - 1] > theta) {
            cornerTheta[k] = cornerTheta[k - 1];
            cornerPoint[k] = cornerPoint[k - 1];
            --k;
        }
        cornerTheta[k] = theta;
        cornerPoint[k] = c;
    }
    for (int i = 0; i < n; ++i) fan_.push_back(cornerPoint[i]);
    fan_.push_back(hit(total));
    // A clockwise full-circle fill of a square at 0.5 from the bottom collects the bottom middle,
    // the bottom-left corner (45 degrees), the top-left corner (135) and the top middle, giving
    // three triangles around the centre.
    for (std::size_t i = 0; i + 1 < fan_.size(); ++i) {
        const Vector2 p[3] = {centre, fan_[i], fan_[i + 1]};
        const Vector2 t[3] = {UvOf(p[0], r, uv), UvOf(p[1], r, uv), UvOf(p[2], r, uv)};
        Triangle(frame, m, p, t, color);
    }
}

void CanvasMesher::AddImage(const Image& image, RenderFrame& frame) {
    const engine::ui::RectTransform* rt = image.rectTransform();
    if (rt == nullptr) return;
    Color color = image.DrawColor();
    if (!(color.a > 0.0f)) return;
    const engine::ui::Sprite& sprite = image.sprite();
    // The starting choice is plain white, used for an image without a sprite or with a name found
    // nowhere: it draws as a block of its colour.
    Rect uv = atlas_.white().uv;
    // Keep the white block's samples inside it so its edge never blurs into the gap.
    uv = {uv.center().x, uv.center().y, 0.0f, 0.0f};
    Texture2D::Border border;
    Vector2 size{1.0f, 1.0f};
    const Texture2D* texture = nullptr;
    bool picture = false;
    if (sprite.IsValid()) {
        // The atlas is asked first, and its pictures keep `texture` null so that they can share a
        // batch; the library is the fallback.
        if (const UiAtlas::Region* region = atlas_.Find(sprite.name)) {
            uv = region->uv;
            border = region->border;
            size = {region->width, region->height};
            picture = true;
        } else if (const Texture2D* t = library_ != nullptr ? library_->Find(sprite.name) : nullptr) {
            texture = t;
            uv = {0.0f, 0.0f, 1.0f, 1.0f};
            // A sprite rectangle in pixels becomes a share of the texture: x = 32 in a width of
            // 128 starts at 0.25. Without one the whole texture is used.
            if (sprite.rect.width > 0.0f && sprite.rect.height > 0.0f)
                uv = {sprite.rect.x / static_cast<float>(t->width()), sprite.rect.y / static_cast<float>(t->height()),
                      sprite.rect.width / static_cast<float>(t->width()), sprite.rect.height / static_cast<float>(t->height())};
            border = t->border;
            size = sprite.size();
            picture = true;
        }
    }
    Matrix4x4 m = rt->LocalToScreenMatrix();
    Rect r = rt->rect();
    Color shadow = image.shadowColor();
    // The shadow fades along with its image.
    shadow.a *= color.a;
    if (shadow.a > 0.0f) {
        // The atlas's shadow is a soft rounded box whose solid part lies `SHADOW_INSET` pixels inside its
        // edges: spread by that much, it hugs the image and fades outwards.
        const UiAtlas::Region* soft = atlas_.Find(UiAtlas::SHADOW);
        const float spread = image.shadowSpread();
        const Vector2 offset = image.shadowOffset();
        Rect under{r.x - spread + offset.x, r.y - spread + offset.y, r.width + 2.0f * spread, r.height + 2.0f * spread};
        UseTexture(nullptr, frame);
        Texture2D::Border b = soft->border;
        // The fade is as wide as the spread; the corners keep the picture's proportions.
        const float k = spread > 0.0f ? spread / UiAtlas::SHADOW_INSET : 1.0f;
        // Only the drawn edges are scaled. The call below still cuts the texture by soft->border,
        // so a spread of twice the inset draws the same corners at double size.
        b = {b.left * k, b.bottom * k, b.right * k, b.top * k};
        Sliced(frame, m, under, soft->uv, soft->border, {soft->width, soft->height}, shadow, b);
    }
    // Has to come after the shadow, which may have switched the batch to the atlas.
    UseTexture(texture, frame);
    // Sliced images are meant to stretch between their borders, so they keep the full rectangle.
    if (picture && image.preserveAspect() && image.type() != Image::Type::Sliced) r = FitAspect(r, size.x, size.y);

    switch (image.type()) {
        case Image::Type::Sliced:
            if (picture && !border.IsEmpty()) Sliced(frame, m, r, uv, border, size, color);
            else Quad(frame, m, r, uv, color);
            return;
        case Image::Type::Filled: {
            float a = image.fillAmount();
            int origin = image.fillOrigin();
            if (image.fillMethod() == Image::FillMethod::Horizontal) {
                // Origin 1 fills from the right: a width of 200 at 0.25 covers the last 50 units.
                // Other values fill from the left.
                Rect part = origin == 1 ? Rect{r.xMax() - r.width * a, r.y, r.width * a, r.height} : Rect{r.x, r.y, r.width * a, r.height};
                // The texture is cropped by the same share, so the picture is uncovered rather
                // than squeezed.
                Quad(frame, m, part, Rect::MinMaxRect(UvOf(part.min(), r, uv).x, uv.yMin(), UvOf(part.max(), r, uv).x, uv.yMax()),
                     color);
            } else if (image.fillMethod() == Image::FillMethod::Vertical) {
                // The same from the top for origin 1, otherwise from the bottom.
                Rect part = origin == 1 ? Rect{r.x, r.yMax() - r.height * a, r.width, r.height * a} : Rect{r.x, r.y, r.width, r.height * a};
                Quad(frame, m, part, Rect::MinMaxRect(uv.xMin(), UvOf(part.min(), r, uv).y, uv.xMax(), UvOf(part.max(), r, uv).y),
                     color);
            } else {
                Radial(frame, m, image, r, uv, color);
            }
            return;
        }
        default:
            Quad(frame, m, r, uv, color);
            return;
    }
}

void CanvasMesher::AddText(const Text& text, RenderFrame& frame) {
    if (fonts_ == nullptr || fonts_->empty() || text.text().empty()) return;
    const engine::ui::RectTransform* rt = text.rectTransform();
    if (rt == nullptr) return;
    Color color = text.DrawColor();
    if (!(color.a > 0.0f)) return;
    bool bold = text.fontStyle() == Text::FontStyle::Bold || text.fontStyle() == Text::FontStyle::BoldAndItalic;
    bool italic = text.fontStyle() == Text::FontStyle::Italic || text.fontStyle() == Text::FontStyle::BoldAndItalic;
    FontAtlas* font = bold ? fonts_->bold() : fonts_->regular();
    int a = static_cast<int>(text.alignment());
    // The alignment value counts in rows of three: 5 gives horizontal 2 and vertical 1.
    auto horizontal = static_cast<TextLayout::Horizontal>(a % 3);
    auto vertical = static_cast<TextLayout::Vertical>(a / 3);
    Rect r = rt->rect();
    // The fitted glyph quads are left in layout_, which the loop at the end reads.
    TextFit::Size(layout_, text.text(), *font, static_cast<float>(text.fontSize()), textScale_, text.lineSpacing(), r, horizontal,
                  vertical);
    // Tested before a batch is opened, so a text without visible glyphs leaves the frame
    // untouched.
    if (layout_.quads().empty()) return;
    // Text samples the face textures, which every batch has at hand: it never starts a batch of its own.
    if (frame.uiBatches.empty()) UseTexture(nullptr, frame);
    Matrix4x4 m = rt->LocalToScreenMatrix();
    if (italic) {
        // Lean the letters by shearing x with the height above the rectangle's middle.
        Matrix4x4 shear;
        // A point 10 above the middle moves 2 to the right and one 10 below moves 2 to the left;
        // the middle stays, so the text keeps its place.
        shear.m(0, 1) = 0.2f;
        shear.m(0, 3) = -0.2f * r.center().y;
        // On the right, so the lean happens in the text's own space before any rotation of the
        // element.
        m = m * shear;
    }
    // The kind is stored per vertex, which lets bold text, regular text and pictures share one
    // batch.
    float kind = bold ? UiVertex::BoldText : UiVertex::RegularText;
    float outline = OutlineFor(color);
    for (const TextLayout::Quad& q : layout_.quads())
        Quad(frame, m, Rect::MinMaxRect(q.x0, q.y0, q.x1, q.y1), Rect::MinMaxRect(q.u0, q.v0, q.u1, q.v1), color, kind, outline);
}

}  // namespace engine::render
