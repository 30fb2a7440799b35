#include "app/scenes/EffectMeshes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Tarvix::App {

using engine::math::Vector3;

namespace {

std::shared_ptr<engine::render::Mesh> Made(const char* name, std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
    auto mesh = std::make_shared<engine::render::Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::render::Mesh> EffectMeshes::Pool(float radius, int sides) {
    // Rings from the middle out (fraction of the radius) and the share of the colour's alpha each shows.
    constexpr float RINGS[] = {0.0f, 0.62f, 0.86f, 0.93f, 1.0f};
    constexpr float ALPHA[] = {0.22f, 0.34f, 0.62f, 1.0f, 0.85f};
    constexpr int COUNT = 5;
    std::vector<Vector3> v;
    std::vector<engine::math::Color> c;
    std::vector<std::int32_t> t;
    v.push_back({0.0f, 0.0f, 0.0f});
    c.push_back({1.0f, 1.0f, 1.0f, ALPHA[0]});
    for (int r = 1; r < COUNT; ++r)
        for (int i = 0; i < sides; ++i) {
            float angle = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
            v.push_back({std::cos(angle) * radius * RINGS[r], 0.0f, std::sin(angle) * radius * RINGS[r]});
            c.push_back({1.0f, 1.0f, 1.0f, ALPHA[r]});
        }
    auto at = [sides](int ring, int i) { return ring == 0 ? 0 : static_cast<std::int32_t>(1 + (ring - 1) * sides + (i % sides)); };
    for (int i = 0; i < sides; ++i) t.insert(t.end(), {0, at(1, i + 1), at(1, i)});
    for (int r = 1; r + 1 < COUNT; ++r)
        for (int i = 0; i < sides; ++i)
            t.insert(t.end(), {at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r, i), at(r + 1, i + 1), at(r + 1, i)});
    const std::size_t n = v.size();
    auto mesh = Made("Effect Pool", std::move(v), std::move(t));
    mesh->SetNormals(std::vector<Vector3>(n, Vector3{0.0f, 1.0f, 0.0f}));
    mesh->SetColors(std::move(c));
    return mesh;
}

std::shared_ptr<engine::render::Mesh> EffectMeshes::Gem(float radius) {
    std::vector<Vector3> v{{radius, 0, 0}, {-radius, 0, 0}, {0, radius, 0}, {0, -radius, 0}, {0, 0, radius}, {0, 0, -radius}};
    std::vector<std::int32_t> t{2, 4, 0, 2, 1, 4, 2, 5, 1, 2, 0, 5, 3, 0, 4, 3, 4, 1, 3, 1, 5, 3, 5, 0};
    return Made("Effect Gem", std::move(v), std::move(t));
}

std::shared_ptr<engine::render::Mesh> EffectMeshes::Dart(float length, float width) {
    const float w = width * 0.5f;
    std::vector<Vector3> v{{0, 0, length * 0.5f}, {-w, 0, -length * 0.5f}, {w, 0, -length * 0.5f}, {0, w, -length * 0.5f}, {0, -w, -length * 0.5f}};
    std::vector<std::int32_t> t{0, 3, 2, 0, 1, 3, 0, 2, 4, 0, 4, 1, 1, 2, 3, 1, 4, 2};
    return Made("Effect Dart", std::move(v), std::move(t));
}

}  // namespace Tarvix::App
