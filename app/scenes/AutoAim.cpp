/*
 * Plays the part of a player's finger: a timer in Update calls Aim, which finds the nearest living
 * body part and touches the screen at its position. Aim may also be called directly and does not
 * disturb the timer. Touches counts the touches sent, whether or not they had an effect.
 */
#include "app/scenes/AutoAim.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/InputSystem.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"

namespace Tarvix::App {

void AutoAim::Update() {
    const Player::Controller::PlayerController* player = playerController.get();
    const bool playing = player != nullptr && player->model().CanTriggerAnimation();
    // Going into play makes the aim due in this very frame. Out of play the timer still runs.
    if (playing && !inPlay) untilNextAim = 0.0f;
    inPlay = playing;
    untilNextAim -= time().deltaTime;
    if (untilNextAim > 0.0f) return;
    // Adding the interval keeps the overshoot: 0.01 left and a frame of 0.03 give -0.02, then
    // 0.48, so lateness does not build up.
    untilNextAim += AIM_INTERVAL;
    // After a long stall, aim once and wait a whole interval again.
    if (untilNextAim <= 0.0f) untilNextAim = AIM_INTERVAL;
    Aim();
}

bool AutoAim::Aim() {
    Player::Controller::PlayerController* player = playerController.get();
    Serpent::Controller::SerpentController* snake = serpent.get();
    engine::render::Camera* view = camera.get();
    if (player == nullptr || snake == nullptr || view == nullptr || snake->model() == nullptr) return false;
    const engine::math::Vector3 from = player->transform().position();
    const engine::core::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& segment : snake->model()->SerpentSegments) {
        if (!segment || !segment->IsVisible() || !segment->HealthController() || segment->HealthController()->Health() <= 0)
            continue;
        // The segment's own children are its body parts; walked without building a list.
        for (const engine::core::Transform* part : segment->SerpentObject()->transform().children()) {
            if (!part->gameObject().activeInHierarchy() || part->gameObject().GetComponent<Serpent::Controller::BodyPart>() == nullptr)
                continue;
            engine::math::Vector3 d = part->position() - from;
            // Squared distance on the ground, with height ignored; offsets of 3 and 4 give 25. No
            // root is needed just to compare.
            float distance = d.x * d.x + d.z * d.z;
            if (distance < best) {
                best = distance;
                nearest = part;
            }
        }
    }
    if (nearest == nullptr) return false;
    engine::math::Vector3 screen = view->WorldToScreenPoint(nearest->position());
    if (throughPointer) {
        auto& input = world().System<engine::platform::InputSystem>();
        input.QueuePointerDown({screen.x, screen.y});
        input.QueuePointerUp({screen.x, screen.y});
    } else {
        player->OnTouch({screen.x, screen.y});
    }
    ++touches;
    return true;
}

}  // namespace Tarvix::App
