/*
 * Gives a segment a shield made of a bar borrowed from the follower assets and a ShieldController
 * added to the segment's object. Initialize builds both, ProcessDamage splits each hit between
 * shield and segment, and Destroy stops the regeneration and hands the bar back. If Initialize
 * returns early, shieldController stays unset and hits pass through at full damage.
 */
#include "tarvix/Serpent/Model/SegmentShieldStrategy.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kestrune/Shield/Model/ShieldModel.h"
#include "kestrune/UI/SliderBar/SliderView.h"
#include "tarvix/Player/Damage/Utilities/WholeNumbers.h"
#include "tarvix/Serpent/Controller/BodyPart.h"
#include "tarvix/Serpent/Controller/Segment.h"
#include "tarvix/Serpent/View/ShieldView.h"
#include "tarvix/UI/FollowerAssets.h"

namespace Tarvix::Serpent::Model {

using Kestrune::Shield::Controller::ShieldController;
using Kestrune::UI::SliderBar::SliderView;

void SegmentShieldStrategy::Initialize(Controller::Segment& segment) {
    engine::core::GameObject* segmentObject = segment.SerpentObject();
    Controller::BodyPart* middle = segment.GetMiddleBodyPart();
    std::vector<engine::core::GameObject*> bodyParts = segment.BodyParts();
    if (segmentObject == nullptr || middle == nullptr || bodyParts.empty()) {
        engine::core::Log::Error("Shielded segment has no body parts to carry its shield.");
        return;
    }
    Tarvix::UI::FollowerAssets* followerAssets = Tarvix::UI::FollowerAssets::Instance(segmentObject->scene().world());
    if (followerAssets == nullptr) return;
    engine::core::GameObject* bar = followerAssets->GetShieldFollower(&middle->transform());
    if (bar == nullptr) return;
    auto* slider = bar->GetComponentInChildren<SliderView>(true);
    if (slider == nullptr) {
        engine::core::Log::Error("Shield follower {} has no slider view.", bar->name());
        // The bar is already borrowed but not yet stored in follower, so Destroy could not return
        // it later; it has to go back here.
        followerAssets->ReleaseFollower(*bar);
        return;
    }
    follower.Reset(bar);

    auto& controller = segmentObject->AddComponent<ShieldController>();
    shieldController.Reset(&controller);
    // With a maximum health of 250 and the default settings, MaxShield becomes 250 and
    // RegenerationAmount 2.5; without a health controller both are 0.
    int maxHealth = segment.HealthController() ? segment.HealthController()->MaxHealth() : 0;
    auto model = std::make_shared<Kestrune::Shield::Model::ShieldModel>();
    model->CurrentShield = 0;
    model->MaxShield = Player::Damage::Utilities::WholeNumbers::TruncateToInt(maxShieldPercentage * static_cast<float>(maxHealth));
    model->RegenerationAmount = shieldRegenerationRate * static_cast<float>(maxHealth);
    auto view = std::make_shared<View::ShieldView>(slider, *bodyParts.front());
    controller.SetModel(model);
    controller.SetView(view);
    view->ApplyShieldMaterial(bodyParts);
    // Started last, once the controller has its model and view.
    controller.StartRegeneration();
}

int SegmentShieldStrategy::ProcessDamage(int damage, engine::core::Transform& hitBodyPart) {
    ShieldController* shield = shieldController.get();
    if (shield == nullptr) return damage;
    // Read before TakeDamage, because the split below needs the shield as it stood when the hit
    // arrived.
    int before = shield->CurrentShield();
    shield->TakeDamage(damage);
    // Shield 30, damage 50: 20 goes through and "-30" is shown. Shield 80, damage 50: the result
    // of -30 is clamped to 0 and "-50" is shown. The 64-bit subtraction cannot overflow.
    std::int64_t through = static_cast<std::int64_t>(damage) - before;
    // Clamped to [0, damage]: a shield never lets more than the hit through, nor heals the segment.
    int remaining = through < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(through, damage));
    ShowText("-" + std::to_string(damage - remaining), hitBodyPart, shieldColor);
    return remaining;
}

// Both references are cleared on the way, so a second call finds neither shield nor bar and does
// nothing.
void SegmentShieldStrategy::Destroy() {
    if (ShieldController* shield = shieldController.get()) shield->StopRegeneration();
    shieldController.Reset();
    if (engine::core::GameObject* bar = follower.get()) {
        follower.Reset();
        if (Tarvix::UI::FollowerAssets* followerAssets = Tarvix::UI::FollowerAssets::Instance(bar->scene().world()))
            followerAssets->ReleaseFollower(*bar);
    }
}

// Copies the settings one by one; copying the whole object would also carry over the references to
// this instance's controller and bar.
std::shared_ptr<SegmentDamageStrategy> SegmentShieldStrategy::Clone() const {
    auto copy = std::make_shared<SegmentShieldStrategy>();
    copy->maxShieldPercentage = maxShieldPercentage;
    copy->shieldRegenerationRate = shieldRegenerationRate;
    copy->shieldColor = shieldColor;
    return copy;
}

}  // namespace Tarvix::Serpent::Model
