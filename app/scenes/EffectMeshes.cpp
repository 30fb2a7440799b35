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

std::shared_ptr<engine::render::Mesh> EffectMeshes::Disc(float radius, float height, int sides) {
    std::vector<Vector3> v;
    std::vector<std::int32_t> t;
    const float top = height * 0.5f, bottom = -height * 0.5f;
    v.push_back({0.0f, top, 0.0f});
    v.push_back({0.0f, bottom, 0.0f});
    for (int i = 0; i < sides; ++i) {
        float angle = 6.28318531f * static_cast<float>(i) / static_cast<float>(sides);
        float x = std::cos(angle) * radius, z = std::sin(angle) * radius;
        v.push_back({x, top, z});
        v.push_back({x, bottom, z});
    }
    for (int i = 0; i < sides; ++i) {
        auto a = static_cast<std::int32_t>(2 + 2 * i), b = static_cast<std::int32_t>(2 + 2 * ((i + 1) % sides));
        t.insert(t.end(), {0, b, a, 1, a + 1, b + 1, a, b, a + 1, b, b + 1, a + 1});
    }
    return Made("Effect Disc", std::move(v), std::move(t));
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
