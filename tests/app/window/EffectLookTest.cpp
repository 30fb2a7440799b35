#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/scenes/EffectTemplates.h"
#include "app/scenes/SerpentLook.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"

namespace Tarvix::App::Test {
namespace {

using engine::math::Vector3;

const engine::render::Mesh& MeshOf(const engine::core::Ref<engine::core::GameObject>& o) {
    return *o->GetComponent<engine::render::MeshFilter>()->sharedMesh;
}

// Seen from above, each kind of effect keeps its own outline: a ring-edged pool, a flash over what it strikes,
// a crystal rolling along the road, a dart.
TEST(EffectLookTest, EachKindOfEffectHasAShapeOfItsOwnThatReadsFromAbove) {
    engine::core::World world;
    EffectTemplates effects = EffectTemplates::Build(world);
    std::set<std::size_t> outlines;
    for (const auto* o : {&effects.area, &effects.strike, &effects.follower, &effects.projectile}) outlines.insert(MeshOf(*o).vertexCount());
    EXPECT_EQ(outlines.size(), 4u);

    // The pool: its alpha rises from a faint middle to a full rim, so what it covers shows through.
    const engine::render::Mesh& pool = MeshOf(effects.area);
    ASSERT_EQ(pool.colors().size(), pool.vertices().size());
    float middle = 1.0f, rim = 0.0f, reach = 0.0f;
    for (std::size_t i = 0; i < pool.vertices().size(); ++i) {
        const Vector3 v = pool.vertices()[i];
        reach = std::max(reach, std::hypot(v.x, v.z));
        if (std::hypot(v.x, v.z) < 1e-3f) middle = pool.colors()[i].a;
        rim = std::max(rim, pool.colors()[i].a);
    }
    EXPECT_LE(middle, 0.3f);
    EXPECT_EQ(rim, 1.0f);
    EXPECT_NEAR(reach, EffectTemplates::AreaSettings{}.radius, 1e-3f);

    // The strike's flash stands over a body part, whose top it would otherwise hide inside.
    float lowest = 10.0f;
    for (const Vector3& v : MeshOf(effects.strike).vertices()) lowest = std::min(lowest, v.y);
    const auto look = SerpentLook::Create();
    float bodyTop = 0.0f;
    for (const Vector3& v : look->bodyMesh->vertices()) bodyTop = std::max(bodyTop, v.y);
    EXPECT_GT(lowest, bodyTop);
}

}  // namespace
}  // namespace Tarvix::App::Test
