/*
 * Shows a segment's health and the damage it takes. InitializeHealthUI obtains a follower object,
 * remembers it in healthText and binds its HealthView to the health; DestroyHealthUI returns that
 * object to the follower pool. DamageFeedback uses none of this state and only puts a floating
 * text at the hit transform.
 */
#include "tarvix/Serpent/View/SegmentView.h"

#include <string>

#include "engine/core/Log.h"
#include "kestrune/Health/View/HealthView.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/UI/FollowerAssets.h"
#include "tarvix/UI/FollowerPool.h"

namespace Tarvix::Serpent::View {

void SegmentView::InitializeHealthUI(Controller::BodyPart& bodyPart,
                                     std::shared_ptr<Kestrune::Health::Interface::IHealth> health) {
    Tarvix::UI::FollowerAssets* assets = Tarvix::UI::FollowerAssets::Instance(bodyPart.world());
    if (assets == nullptr) return;
    engine::core::GameObject* follower = assets->GetHealthFollower(&bodyPart.transform());
    // Stored before the checks below, so DestroyHealthUI can still return a follower that turns
    // out to have no HealthView.
    healthText.Reset(follower);
    if (follower == nullptr) return;
    if (auto* view = follower->GetComponentInChildren<Kestrune::Health::View::HealthView>(true))
        view->Initialize(std::move(health));
    else
        engine::core::Log::Error("Health text object {} has no HealthView component.", follower->name());
}

void SegmentView::DamageFeedback(const Player::Damage::Model::DamageResult& damageResult,
                                 engine::core::Transform& hitBodyPart) {
    auto* pooling = Kestrune::UI::DamageText::Utilities::DamageTextPooling::Instance(hitBodyPart.world());
    if (pooling == nullptr) return;
    // A critical result of 120 is passed on as true and "-120".
    pooling->ShowText(damageResult.IsCritical(), "-" + std::to_string(damageResult.Damage()), hitBodyPart.position(),
                      damageResult.DamageColor());
}

void SegmentView::DestroyHealthUI() {
    engine::core::GameObject* follower = healthText.get();
    // Cleared before the follower is returned, so a second call finds nothing and cannot return
    // the same object twice.
    healthText.Reset();
    if (follower == nullptr) return;
    if (Tarvix::UI::FollowerPool* pool = Tarvix::UI::FollowerPool::Instance(follower->scene().world())) pool->ReturnFollowerObject(*follower);
}

}  // namespace Tarvix::Serpent::View
