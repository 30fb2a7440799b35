/*
 * Generates the effect shapes as meshes in code. The pool and the dart list their vertices and
 * triangles by hand and pass them through a common helper, while the star hands its faces to the
 * mesh builder with a direction each should face.
 */
#include "app/scenes/EffectMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace Tarvix::App {

using engine::math::Vector3;

namespace {

std::shared_ptr<engine::render::Mesh> Made(const char* name, std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
    auto mesh = std::make_shared<engine::render::Mesh>();
    mesh->name = name;
    // Vertices go in before the triangles that index them, and the bounds come last because they
    // are computed from the vertices. Normals and colours are left to the caller.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::render::Mesh> EffectMeshes::Pool(float radius, int sides) {
    // Rings from the middle out (fraction of the radius) and the share of the colour's alpha each shows.
    constexpr float RINGS[] = {0.0f, 0.62f, 0.86f, 0.93f, 1.0f};
    // One entry per ring, so RINGS, ALPHA and COUNT must change together. The alpha peaks on the
    // ring at 0.93 and eases off to 0.85 at the edge.
    constexpr float ALPHA[] = {0.22f, 0.34f, 0.62f, 1.0f, 0.85f};
    constexpr int COUNT = 5;
    std::vector<Vector3> v;
    std::vector<engine::math::Color> c;
    std::vector<std::int32_t> t;
    // The middle is a single vertex shared by the whole inner fan, which is why the ring loop
    // starts at 1.
    v.push_back({0.0f, 0.0f, 0.0f});
    c.push_back({1.0f, 1.0f, 1.0f, ALPHA[0]});
    for (int r = 1; r < COUNT; ++r)
        for (int i = 0; i < sides; ++i) {
            float angle = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
            v.push_back({std::cos(angle) * radius * RINGS[r], 0.0f, std::sin(angle) * radius * RINGS[r]});
            c.push_back({1.0f, 1.0f, 1.0f, ALPHA[r]});
        }
    // Vertex 0 is the middle and ring r starts at 1 + (r - 1) * sides. With 40 sides at(2, 0) is
    // 41, and at(2, 40) wraps back to 41 to close the ring.
    auto at = [sides](int ring, int i) { return ring == 0 ? 0 : static_cast<std::int32_t>(1 + (ring - 1) * sides + (i % sides)); };
    for (int i = 0; i < sides; ++i) t.insert(t.end(), {0, at(1, i + 1), at(1, i)});
    // Two triangles for each four-cornered patch between neighbouring rings, wound the same way
    // round as the middle fan so that the pool shows one side throughout.
    for (int r = 1; r + 1 < COUNT; ++r)
        for (int i = 0; i < sides; ++i)
            t.insert(t.end(), {at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r, i), at(r + 1, i + 1), at(r + 1, i)});
    // Counted now because v is moved away on the next line.
    const std::size_t n = v.size();
    auto mesh = Made("Effect Pool", std::move(v), std::move(t));
    mesh->SetNormals(std::vector<Vector3>(n, Vector3{0.0f, 1.0f, 0.0f}));
    mesh->SetColors(std::move(c));
    return mesh;
}

std::shared_ptr<engine::render::Mesh> EffectMeshes::Star(float radius, int points, float inner, float height, float lift) {
    engine::render::MeshBuilder b;
    const int corners = points * 2;
    // The underside is half as deep as the top is high: a lift of 0.55 and a height of 0.12 put
    // the tips at 0.67 and 0.49.
    const Vector3 top{0.0f, lift + height, 0.0f}, bottom{0.0f, lift - height * 0.5f, 0.0f};
    // Even corners are points and odd ones are notches, starting from +z. With radius 0.55 and
    // inner 0.3 they alternate between 0.55 and 0.165. The index one past the last is even too, so
    // it lands on corner 0 and closes the star.
    auto corner = [&](int i) {
        const float angle = 6.28318531f * static_cast<float>(i) / static_cast<float>(corners);
        const float r = i % 2 == 0 ? radius : radius * inner;
        return Vector3{std::sin(angle) * r, lift, std::cos(angle) * r};
    };
    for (int i = 0; i < corners; ++i) {
        const Vector3 a = corner(i), c = corner(i + 1);
        // The direction midway between the two corners, tilted up or down below, tells the builder
        // which side of each face is the outside.
        const Vector3 out = Vector3::Normalize(a + c);
        b.AddTriangleFacing(top, a, c, Vector3{out.x, 1.0f, out.z});
        b.AddTriangleFacing(bottom, a, c, Vector3{out.x, -1.0f, out.z});
    }
    return b.Build("Effect Star");
}

std::shared_ptr<engine::render::Mesh> EffectMeshes::Dart(float length, float width) {
    const float w = width * 0.5f;
    // Vertex 0 is the tip, 1 and 2 the tail's sides, 3 and 4 its top and bottom. The first four
    // triangles form the flanks and the last two close the tail.
    std::vector<Vector3> v{{0, 0, length * 0.5f}, {-w, 0, -length * 0.5f}, {w, 0, -length * 0.5f}, {0, w, -length * 0.5f}, {0, -w, -length * 0.5f}};
    std::vector<std::int32_t> t{0, 3, 2, 0, 1, 3, 0, 2, 4, 0, 4, 1, 1, 2, 3, 1, 4, 2};
    return Made("Effect Dart", std::move(v), std::move(t));
}

}  // namespace Tarvix::App
