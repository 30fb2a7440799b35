/*
 * Draws the interface's pictures from formulas into one texture at construction and finds them by
 * name afterwards. Shapes are signed distance functions, negative inside, which Coverage turns
 * into smooth-edged alpha. Add and the icon helpers lead to AddShaded, which packs each picture
 * into rows and records its region. The name index is built once the regions exist; Find then
 * serves names from it, asking an optional resolver about unknown ones and remembering the answer.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace engine::render {

namespace {

constexpr int ATLAS_SIZE = 1024;
// Empty pixels around each picture, so bilinear sampling never reaches a neighbour.
constexpr int GAP = 2;

// Signed distance from a point to a rounded rectangle centred on the origin (negative inside).
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    // Measures against the box shrunk by the radius, then takes the radius off again, which rounds
    // the corners. At the centre of a 34 by 34 half-size box with radius 32, both values are -2
    // and the result is -34.
    float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Expects pixels, not icon units: -0.5 or less is fully covered, 0 is half covered, 0.5 or more is
// empty.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The icons' shape kit: signed distances in icon units (the picture spans -1 .. 1 on both axes, y up).
struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }
// Turns the point anticlockwise. Shapes are tested with the turned sample point, so the shape
// itself appears turned clockwise by the same angle.
P Rotate(P p, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Circle(P p, P c, float r) { return Length(p - c) - r; }
// The band reaches halfWidth to each side of r: 0.6 with 0.13 covers radii 0.47 to 0.73.
float Ring(P p, P c, float r, float halfWidth) { return std::fabs(Length(p - c) - r) - halfWidth; }
float Box(P p, P c, float halfW, float halfH, float r = 0.0f) { return RoundedBoxDistance(p.x - c.x, p.y - c.y, halfW, halfH, r); }
// A stroke from a to b with round ends.
float Capsule(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    // Finds the nearest place along the stroke, 0 at a and 1 at b. The ends must differ, as their
    // squared distance is the divisor.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// A closed polygon given corner by corner.
float Polygon(P p, std::initializer_list<P> corners) {
    const P* v = corners.begin();
    const int n = static_cast<int>(corners.size());
    // Holds the smallest squared distance so far, leaving one square root for the end.
    // Neighbouring corners must differ, since each edge's squared length is a divisor.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, Dot(b, b));
        // Detects an edge crossing the horizontal ray to the right of p, in either direction, so
        // corners may be listed clockwise or anticlockwise and the outline may be concave. An odd
        // number of crossings leaves the sign negative, meaning inside. Comparing with >= at one
        // end and < at the other counts a shared corner once.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}
// A star of `points` points between the two radii, one point straight up.
float Star(P p, int points, float outer, float inner) {
    float best = 1e9f;
    const float step = 3.14159265f / static_cast<float>(points);
    // The swapped arguments measure the angle clockwise from straight up, where the first point
    // lies.
    float angle = std::atan2(p.x, p.y);
    // Fold into one wedge around the nearest point.
    float k = std::round(angle / (2.0f * step));
    // With 5 points, step is 36 degrees and points are 72 apart. A sample at 80 degrees gives k =
    // 1 and is turned back by 72, leaving 8 degrees from the upright point.
    P q = Rotate(p, k * 2.0f * step * 180.0f / 3.14159265f);
    P a{0.0f, outer}, b{std::sin(step) * inner, std::cos(step) * inner}, b2{-b.x, b.y};
    best = Polygon(q, {{0.0f, 0.0f}, b2, a, b});
    return best;
}
float Union(float a, float b) { return std::min(a, b); }
// Keeps the part of a that lies outside b; the negated distance swaps b's inside and outside.
float Cut(float a, float b) { return std::max(a, -b); }

float Bolt(P p) {
    return Polygon(p, {{0.32f, 0.95f}, {-0.48f, 0.0f}, {-0.02f, 0.0f}, {-0.3f, -0.95f}, {0.5f, 0.12f}, {0.04f, 0.12f}});
}


}  // namespace

// Fixes the grey at 1, so the picture is white throughout and its shape lives in the alpha alone.
template <typename Alpha>
void UiAtlas::Add(const char* name, int w, int h, float border, Alpha alpha) {
    AddShaded(name, w, h, border, [&](float x, float y) { return std::pair<float, float>{1.0f, alpha(x, y)}; });
}

UiAtlas::UiAtlas() : texture_(ATLAS_SIZE, ATLAS_SIZE) {
    texture_.name = "UI Atlas";
    texture_.wrap = Texture2D::Wrap::Clamp;
    texture_.mipmaps = false;
    // A new RGBA32 texture starts opaque white, so without this the gaps between pictures would be
    // solid.
    texture_.Fill(engine::math::Color::clear());
    Add(WHITE, 8, 8, 0.0f, [](float, float) { return 1.0f; });
    for (int radius : {16, 32, 64}) {
        // Radius 16 gives a 36 pixel picture with 18 pixel borders, which meet in the middle. The
        // box fills the picture, leaving 4 straight pixels between the corners on each side.
        int size = radius * 2 + 4;
        float half = static_cast<float>(size) * 0.5f;
        const char* name = radius == 16 ? ROUNDED_16 : radius == 32 ? ROUNDED_32 : ROUNDED_64;
        Add(name, size, size, static_cast<float>(radius + 2), [=](float x, float y) {
            return Coverage(RoundedBoxDistance(x - half, y - half, half, half, static_cast<float>(radius)));
        });
    }
    Add(CIRCLE, 128, 128, 0.0f, [](float x, float y) {
        float dx = x - 64.0f, dy = y - 64.0f;
        // Radius 63 in a half-width of 64 leaves a pixel for the smoothed edge.
        return Coverage(std::sqrt(dx * dx + dy * dy) - 63.0f);
    });
    // A rounded box of radius 24 with a soft edge 28 pixels wide, fading with a smooth curve.
    Add(SHADOW, 128, 128, 60.0f, [](float x, float y) {
        float d = RoundedBoxDistance(x - 64.0f, y - 64.0f, 36.0f, 36.0f, 24.0f);
        // The fade runs from 4 pixels inside the box to 24 outside, ending 4 pixels short of the
        // picture's edge. At d = 10, t and s are both 0.5 and the alpha is 0.25.
        float t = std::clamp((d + 4.0f) / 28.0f, 0.0f, 1.0f);
        float s = 1.0f - t * t * (3.0f - 2.0f * t);
        return s * s;
    });
    AddIcons();
    AddTabs();
    texture_.Apply();
    // Stores positions rather than pointers, because regions_ may move its elements as it grows.
    // This has to follow the calls that add pictures, or theirs would be missing.
    for (std::size_t i = 0; i < regions_.size(); ++i) index_.emplace(regions_[i].name, i);
}

// Fills a row from left to right and starts a new one above the tallest picture when the width
// runs out. From 0, 0 an 8 by 8 picture lands at 2, 2 and moves nextX_ to 10. Only the width is
// tested, so an added picture must still fit the height that remains.
template <typename Shade>
void UiAtlas::AddShaded(const char* name, int w, int h, float border, Shade shade) {
    if (nextX_ + w + GAP > ATLAS_SIZE) {
        nextX_ = 0;
        nextY_ += rowHeight_ + GAP;
        rowHeight_ = 0;
    }
    int x0 = nextX_ + GAP, y0 = nextY_ + GAP;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, so a symmetrical formula gives a symmetrical picture.
            auto [grey, alpha] = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            texture_.SetPixel(x0 + x, y0 + y, {grey, grey, grey, alpha});
        }
    const float inv = 1.0f / ATLAS_SIZE;
    Region r;
    r.name = name;
    r.uv = {static_cast<float>(x0) * inv, static_cast<float>(y0) * inv, static_cast<float>(w) * inv, static_cast<float>(h) * inv};
    r.width = static_cast<float>(w);
    r.height = static_cast<float>(h);
    r.border = {border, border, border, border};
    regions_.push_back(r);
    nextX_ += w + GAP;
    rowHeight_ = std::max(rowHeight_, h + GAP);
}

void UiAtlas::AddIcons() {
    constexpr int SIZE = 128;
    // A plain mask: white where the shape is, its edge smoothed over one pixel.
    auto icon = [&](const char* name, auto distance) {
        Add(name, SIZE, SIZE, 0.0f, [=](float x, float y) {
            P p{x / (SIZE * 0.5f) - 1.0f, y / (SIZE * 0.5f) - 1.0f};
            // One icon unit is 64 pixels, and Coverage needs pixels; unscaled, the edge would blur
            // across the whole icon.
            return Coverage(distance(p) * SIZE * 0.5f);
        });
    };
    // A mask with a second, darker part inside (`inner` below 0 there), for detail that the tint keeps.
    auto twoTone = [&](const char* name, int size, auto distance, auto inner, float innerShade) {
        AddShaded(name, size, size, 0.0f, [=](float x, float y) {
            P p{x / (size * 0.5f) - 1.0f, y / (size * 0.5f) - 1.0f};
            const float half = size * 0.5f;
            float a = Coverage(distance(p) * half);
            float t = Coverage(inner(p) * half);
            // Blends the grey from 1 outside the inner part to innerShade within it. The alpha
            // comes from the outer shape alone, so an inner part that reaches beyond it stays
            // invisible.
            return std::pair<float, float>{1.0f - (1.0f - innerShade) * t, a};
        });
    };

    icon(ENERGY, [](P p) { return Bolt(p); });
    twoTone(COIN, SIZE, [](P p) { return Circle(p, {0, 0}, 0.92f); },
            [](P p) { return Union(Ring(p, {0, 0}, 0.76f, 0.07f), Box(p, {0, 0}, 0.1f, 0.38f, 0.08f)); }, 0.62f);
    icon(GEAR, [](P p) {
        float d = Circle(p, {0, 0}, 0.62f);
        // Each tooth spans 0.50 to 0.94 from the middle, so its root overlaps the disc of radius
        // 0.62 and no seam shows.
        for (int i = 0; i < 8; ++i) d = Union(d, Box(Rotate(p, 45.0f * i), {0, 0.72f}, 0.15f, 0.22f, 0.05f));
        return Cut(d, Circle(p, {0, 0}, 0.27f));
    });
    // Subtracting from a distance grows the shape by that much and rounds its corners.
    icon(PLAY, [](P p) { return Polygon(p, {{-0.42f, 0.7f}, {-0.42f, -0.7f}, {0.72f, 0.0f}}) - 0.06f; });
    icon(CLOSE, [](P p) { return Union(Capsule(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f), Capsule(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f)); });
    icon(UPGRADE, [](P p) {
        return Polygon(p, {{0.0f, 0.9f}, {0.72f, 0.12f}, {0.28f, 0.12f}, {0.28f, -0.85f}, {-0.28f, -0.85f}, {-0.28f, 0.12f}, {-0.72f, 0.12f}}) - 0.03f;
    });
    icon(VIDEO, [](P p) {
        float body = Box(p, {-0.08f, 0}, 0.72f, 0.55f, 0.16f);
        float lens = Polygon(p, {{0.6f, 0.0f}, {0.95f, 0.4f}, {0.95f, -0.4f}});
        return Cut(Union(body, lens), Polygon(p, {{-0.32f, 0.28f}, {-0.32f, -0.28f}, {0.18f, 0.0f}}));
    });
    icon(REROLL, [](P p) {
        float ring = Ring(p, {0, 0}, 0.6f, 0.13f);
        // Two gaps, each closed by an arrow head pointing round the circle.
        float gaps = Union(Box(Rotate(p, 30.0f), {0.62f, 0.0f}, 0.28f, 0.16f), Box(Rotate(p, 30.0f), {-0.62f, 0.0f}, 0.28f, 0.16f));
        float d = Cut(ring, gaps);
        // The arrow heads use the same 30 degree turn as the gaps, so both must change together.
        // The second head is the first turned by half a circle.
        P q = Rotate(p, 30.0f);
        d = Union(d, Polygon(q, {{0.3f, 0.12f}, {0.94f, 0.12f}, {0.62f, -0.34f}}));
        d = Union(d, Polygon(q, {{-0.3f, -0.12f}, {-0.94f, -0.12f}, {-0.62f, 0.34f}}));
        return d;
    });
    icon(CHECK, [](P p) { return Union(Capsule(p, {-0.6f, 0.02f}, {-0.16f, -0.45f}, 0.15f), Capsule(p, {-0.16f, -0.45f}, {0.62f, 0.5f}, 0.15f)); });
    icon(FLAG, [](P p) {
        return Union(Capsule(p, {-0.55f, -0.85f}, {-0.55f, 0.8f}, 0.09f),
                     Polygon(p, {{-0.5f, 0.8f}, {0.7f, 0.5f}, {-0.5f, 0.1f}}) - 0.04f);
    });

    icon(SKILL_ATTACK, [](P p) {
        // Turning the sample by -45 degrees tilts the upright sword anticlockwise, so its tip
        // points to the upper left.
        P q = Rotate(p, -45.0f);
        float blade = Polygon(q, {{-0.14f, -0.3f}, {0.14f, -0.3f}, {0.14f, 0.62f}, {0.0f, 0.92f}, {-0.14f, 0.62f}});
        float guard = Capsule(q, {-0.38f, -0.34f}, {0.38f, -0.34f}, 0.09f);
        float grip = Capsule(q, {0.0f, -0.4f}, {0.0f, -0.78f}, 0.08f);
        return Union(blade, Union(guard, Union(grip, Circle(q, {0.0f, -0.86f}, 0.11f))));
    });
    icon(SKILL_FAIRY, [](P p) {
        // Adding to the sample moves the shape the other way: this star is centred on -0.12, -0.1.
        float big = Star({p.x + 0.12f, p.y + 0.1f}, 4, 0.78f, 0.2f);
        float small = Star({p.x - 0.55f, p.y - 0.55f}, 4, 0.32f, 0.09f);
        return Union(big, Union(small, Circle(p, {-0.55f, 0.5f}, 0.1f)));
    });
    twoTone(SKILL_FIRE, SIZE,
            [](P p) { return Union(Circle(p, {0.0f, -0.35f}, 0.5f), Polygon(p, {{-0.47f, -0.2f}, {0.0f, 0.95f}, {0.47f, -0.2f}}) ); },
            [](P p) { return Union(Circle(p, {0.0f, -0.45f}, 0.25f), Polygon(p, {{-0.24f, -0.4f}, {0.0f, 0.25f}, {0.24f, -0.4f}})); }, 0.7f);
    icon(SKILL_ICE, [](P p) {
        // Starts far outside everything, so the first Union simply takes the stroke.
        float d = 1e9f;
        // Each bar runs through the centre, so three of them make six arms; the loop over s puts
        // barbs on both ends.
        for (int i = 0; i < 3; ++i) {
            P q = Rotate(p, 60.0f * i);
            d = Union(d, Capsule(q, {0.0f, -0.82f}, {0.0f, 0.82f}, 0.08f));
            for (float s : {1.0f, -1.0f}) {
                d = Union(d, Capsule(q, {0.0f, 0.5f * s}, {0.24f, 0.72f * s}, 0.07f));
                d = Union(d, Capsule(q, {0.0f, 0.5f * s}, {-0.24f, 0.72f * s}, 0.07f));
            }
        }
        return d;
    });
    icon(SKILL_LIGHTNING, [](P p) {
        // Each stroke starts where the last one ended, and the round ends close the joints.
        float d = Capsule(p, {0.45f, 0.85f}, {-0.2f, 0.1f}, 0.1f);
        d = Union(d, Capsule(p, {-0.2f, 0.1f}, {0.25f, 0.05f}, 0.1f));
        d = Union(d, Capsule(p, {0.25f, 0.05f}, {-0.3f, -0.6f}, 0.1f));
        return Union(d, Polygon(p, {{-0.05f, -0.5f}, {-0.5f, -0.95f}, {-0.42f, -0.35f}}));
    });
    twoTone(SKILL_POISON, SIZE,
            [](P p) { return Union(Circle(p, {0.0f, -0.28f}, 0.58f), Polygon(p, {{-0.5f, -0.05f}, {0.0f, 0.95f}, {0.5f, -0.05f}})); },
            [](P p) { return Union(Circle(p, {-0.2f, -0.35f}, 0.16f), Circle(p, {0.2f, -0.05f}, 0.1f)); }, 0.55f);
    icon(SKILL_WIND, [](P p) {
        float d = Capsule(p, {-0.8f, 0.42f}, {0.3f, 0.42f}, 0.09f);
        // The ring touches the stroke's end from above, and the box removes its upper left
        // quarter, leaving an open curl.
        d = Union(d, Cut(Ring(p, {0.3f, 0.62f}, 0.2f, 0.09f), Box(p, {0.1f, 0.72f}, 0.2f, 0.1f)));
        d = Union(d, Capsule(p, {-0.55f, 0.0f}, {0.62f, 0.0f}, 0.09f));
        d = Union(d, Capsule(p, {-0.8f, -0.42f}, {0.2f, -0.42f}, 0.09f));
        d = Union(d, Cut(Ring(p, {0.2f, -0.62f}, 0.2f, 0.09f), Box(p, {0.0f, -0.72f}, 0.2f, 0.1f)));
        return d;
    });
    icon(SKILL_SPEED, [](P p) {
        float d = Ring(p, {0.0f, -0.05f}, 0.7f, 0.1f);
        d = Union(d, Capsule(p, {0.0f, -0.05f}, {0.0f, 0.4f}, 0.09f));
        d = Union(d, Capsule(p, {0.0f, -0.05f}, {0.32f, -0.2f}, 0.09f));
        return Union(d, Box(p, {0.0f, 0.84f}, 0.18f, 0.08f, 0.04f));
    });
    icon(SKILL_CRITICAL, [](P p) {
        float d = Ring(p, {0, 0}, 0.62f, 0.09f);
        d = Union(d, Circle(p, {0, 0}, 0.2f));
        for (int i = 0; i < 4; ++i) {
            P q = Rotate(p, 90.0f * i);
            d = Union(d, Capsule(q, {0.0f, 0.42f}, {0.0f, 0.84f}, 0.08f));
        }
        return d;
    });
    icon(SKILL_POWER, [](P p) { return Star(p, 5, 0.95f, 0.42f) - 0.02f; });
    icon(STAR, [](P p) { return Star({p.x, p.y + 0.06f}, 5, 0.92f, 0.4f) - 0.04f; });

    // Rays from the middle, fading outwards; rotated as a whole behind the reward.
    Add(GOD_RAYS, 256, 256, 0.0f, [](float x, float y) {
        const float dx = x / 128.0f - 1.0f, dy = y / 128.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r >= 1.0f) return 0.0f;
        const float rays = 12.0f;
        // Counts in rays, so a whole number lies at the middle of each. The count must be whole,
        // or the pattern would jump where atan2 wraps from pi to -pi.
        const float a = std::atan2(dy, dx) * rays / (2.0f * 3.14159265f);
        const float wedge = std::fabs(a - std::round(a)) * 2.0f;  // 0 at a ray's middle, 1 between two
        // Full strength up to a wedge of about 0.45, gone at 0.62; at 0.5 it is 0.72.
        const float ray = std::clamp((0.62f - wedge) * 6.0f, 0.0f, 1.0f);
        const float fade = (1.0f - r) * (1.0f - r);
        // A round glow that ends at r = 1 / 2.4, about 0.42, and hides the point where the rays
        // meet.
        const float glow = std::clamp(1.0f - r * 2.4f, 0.0f, 1.0f);
        return std::clamp(ray * fade + glow * glow * 0.8f, 0.0f, 1.0f);
    });
    const int PIP = 64;
    // The constant 1 lies far outside, so there is no inner part; twoTone is used here for its
    // size argument, as icon is fixed at 128.
    twoTone(PIP_EMPTY, PIP, [](P p) { return Ring(p, {0, 0}, 0.72f, 0.14f); }, [](P) { return 1.0f; }, 1.0f);
    twoTone(PIP_FILLED, PIP, [](P p) { return Circle(p, {0, 0}, 0.86f); }, [](P p) { return Ring(p, {0, 0}, 0.74f, 0.1f); }, 0.72f);
    twoTone(PIP_MAXED, PIP, [](P p) { return Star(p, 5, 0.98f, 0.46f); }, [](P p) { return Circle(p, {0, 0.04f}, 0.16f); }, 0.7f);
    // The same star as shape and inner part darkens the whole picture evenly to 0.42.
    twoTone(STAR_OFF, PIP, [](P p) { return Star(p, 5, 0.95f, 0.44f); }, [](P p) { return Star(p, 5, 0.95f, 0.44f); }, 0.42f);
    // Cutting out a smaller star moved up and right leaves a darker rim that is thickest at the
    // lower left.
    twoTone(STAR_ON, PIP, [](P p) { return Star(p, 5, 0.98f, 0.46f); }, [](P p) { return Cut(Star(p, 5, 0.98f, 0.46f), Star({p.x - 0.08f, p.y - 0.08f}, 5, 0.8f, 0.36f)); }, 0.7f);
}

void UiAtlas::AddTabs() {
    for (bool active : {true, false}) {
        const int size = 32 * 2 + 4;
        const float half = static_cast<float>(size) * 0.5f;
        // Scales the alpha, so both tabs share one outline and the inactive one is 38 percent
        // opaque at most.
        const float strength = active ? 1.0f : 0.38f;
        Add(active ? TAB_ACTIVE : TAB_INACTIVE, size, size, 34.0f, [=](float x, float y) {
            return strength * Coverage(RoundedBoxDistance(x - half, y - half, half, half, 32.0f));
        });
    }
}

// Replaces what the alias stood for before, and picture may itself be an alias. Find looks in
// index_ first, so an alias added after a failed lookup still takes effect.
bool UiAtlas::AddAlias(const std::string& alias, const std::string& picture) {
    auto it = index_.find(picture);
    if (it == index_.end()) return false;
    index_[alias] = it->second;
    return true;
}

// Although const, this writes to both maps: a resolved name joins index_ and a failed one
// unresolved_, so repeated lookups need not ask the resolver again.
const UiAtlas::Region* UiAtlas::Find(const std::string& name) const {
    auto it = index_.find(name);
    if (it != index_.end()) return &regions_[it->second];
    if (!resolver_ || name.empty() || unresolved_.count(name) != 0) return nullptr;
    const char* picture = resolver_(name);
    auto target = picture != nullptr ? index_.find(picture) : index_.end();
    if (target == index_.end()) {
        unresolved_.emplace(name, true);
        return nullptr;
    }
    // Copied out first, so the result does not depend on the iterator surviving the insertion.
    const std::size_t region = target->second;
    index_.emplace(name, region);
    return &regions_[region];
}

}  // namespace engine::render
