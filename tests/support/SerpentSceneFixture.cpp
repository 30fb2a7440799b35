/*
 * Judges whether the serpent is out whole by the active flags of its body parts, and steps the
 * loop until that holds.
 */
#include "tests/support/SerpentSceneFixture.h"

#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App::Test {

bool SerpentSceneFixture::AllOnRoad(const SerpentWorld& world) {
    for (const SegmentPtr& segment : world.Destroyable()) {
        std::vector<engine::core::GameObject*> parts = segment->BodyParts();
        // A segment may list fewer parts than it counts; active ones alone must not pass for the
        // whole. With no destroyable segment the answer is true.
        if (static_cast<int>(parts.size()) != segment->NumberOfBodyParts()) return false;
        for (engine::core::GameObject* part : parts)
            if (!part->activeSelf()) return false;
    }
    return true;
}

bool SerpentSceneFixture::RunUntilAllOnRoad(int maxFrames) {
    return RunUntil([this] { return AllOnRoad(*this); }, maxFrames);
}

std::shared_ptr<Player::Damage::Model::DamageResult> SerpentSceneFixture::Hit(int damage, bool critical) {
    return std::make_shared<Player::Damage::Model::DamageResult>(damage, engine::math::Color(1.0f, 0.6f, 0.1f, 1.0f),
                                                                 critical);
}

}  // namespace Tarvix::App::Test
