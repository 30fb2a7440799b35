/*
 * Deals practice damage to the serpent, either on a timer or where the player taps. Both paths
 * find a body part and its segment's full health, then meet in Strike, which draws the critical
 * chance, the size and the colour from one private generator. The timer and the taps therefore
 * share one random sequence, and each tap that hits shifts what later timed hits draw.
 */
#include "app/game/PracticeStrikes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerInput.h"
#include "engine/render/Camera.h"
#include "tarvix/Player/Damage/Model/DamageResult.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/SerpentController.h"

namespace Tarvix::App {

using engine::math::Color;
using Serpent::Controller::BodyPart;

namespace {

// The colours of the damage types: attack, fairy, fire, ice, lightning, poison, wind.
constexpr Color TYPE_COLORS[] = {{1.0f, 1.0f, 1.0f, 1.0f},     {1.0f, 0.55f, 0.92f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f},
                                 {0.55f, 0.85f, 1.0f, 1.0f},   {1.0f, 0.93f, 0.30f, 1.0f}, {0.55f, 1.0f, 0.35f, 1.0f},
                                 {0.75f, 1.0f, 0.92f, 1.0f}};

}  // namespace

void PracticeStrikes::OnEnable() {
    if (auto* input = GetComponent<engine::platform::PlayerInput>())
        touches_.Add(input->touchAction.performed, [this](engine::math::Vector2 screen) { StrikeAt(screen); });
}

void PracticeStrikes::OnDisable() { touches_.Clear(); }

// A xorshift step whose state must never be zero, since zero would only give zero again. The low
// 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
float PracticeStrikes::NextUnit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFFu) / 16777216.0f;
}

// With a count of 7 a draw of 0.5 gives 3.5, cut to index 3; a count of zero or less gives 0.
int PracticeStrikes::NextIndex(int count) { return count > 0 ? static_cast<int>(NextUnit() * static_cast<float>(count)) % count : 0; }

int PracticeStrikes::MaxHealthOf(const BodyPart& bodyPart) const {
    // A segment matches when its object is the direct parent of the body part's object.
    if (serpent && serpent->model() != nullptr)
        for (const auto& segment : serpent->model()->SerpentSegments)
            if (segment && segment->HealthController() && segment->SerpentObject() == bodyPart.gameObject().ParentObject())
                return segment->HealthController()->MaxHealth();
    return 100;
}

void PracticeStrikes::Strike(BodyPart& bodyPart, int maxHealth) {
    bool critical = NextUnit() < criticalChance;
    float share = minShare + (maxShare - minShare) * NextUnit();
    // For a full health of 100 and a draw of 0.5 the share is 0.03 + 0.06 * 0.5 = 0.06, about 6
    // points, doubled when critical. The floor of 1 keeps hits on very low health from rounding
    // down to nothing.
    int amount = std::max(1, static_cast<int>(static_cast<float>(maxHealth) * share));
    if (critical) amount *= 2;
    // The 7 must match the number of entries in TYPE_COLORS.
    Player::Damage::Model::DamageResult hit(amount, TYPE_COLORS[NextIndex(7)], critical);
    bodyPart.TakeDamage(hit);
}

bool PracticeStrikes::StrikeAt(engine::math::Vector2 screen) {
    engine::render::Camera* camera = engine::render::Camera::main(world());
    if (camera == nullptr) return false;
    engine::physics::RaycastHit hit;
    if (!world().System<engine::physics::PhysicsWorld>().Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0.0f}), hit))
        return false;
    BodyPart* bodyPart = hit.collider != nullptr ? hit.collider->GetComponent<BodyPart>() : nullptr;
    if (bodyPart == nullptr) return false;
    Strike(*bodyPart, MaxHealthOf(*bodyPart));
    return true;
}

bool PracticeStrikes::StrikeRandom() {
    if (!serpent || serpent->model() == nullptr) return false;
    // Each active part is its own entry, so a segment with more parts is hit more often.
    std::vector<std::pair<BodyPart*, int>> targets;
    for (const auto& segment : serpent->model()->SerpentSegments) {
        if (!segment || !segment->IsVisible() || !segment->HealthController()) continue;
        for (engine::core::GameObject* part : segment->BodyParts())
            if (BodyPart* b = part->GetComponent<BodyPart>(); b != nullptr && part->activeInHierarchy())
                targets.emplace_back(b, segment->HealthController()->MaxHealth());
    }
    if (targets.empty()) return false;
    const auto& [bodyPart, maxHealth] = targets[static_cast<std::size_t>(NextIndex(static_cast<int>(targets.size())))];
    Strike(*bodyPart, maxHealth);
    return true;
}

void PracticeStrikes::Update() {
    untilNext_ -= time().deltaTime;
    if (untilNext_ > 0.0f) return;
    // Adding the interval keeps the overshoot: at -0.1 the next wait is 0.5, not 0.6. After a long
    // frame the missed strikes follow one per frame.
    untilNext_ += interval;
    StrikeRandom();
}

}  // namespace Tarvix::App
