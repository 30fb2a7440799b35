#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"

namespace Tarvix::PassiveUpgrade::View {

// One slot of the upgrade shop: the group's next level, its current card's picture, title and description
// (with "[value]" filled in), the price for a gold group, and a buy button dimmed while the purchase is refused.
// The button stays clickable when dimmed: the controller refuses the purchase.
class PassiveUpgradeCardView : public engine::core::Component {
public:
    using Group = std::shared_ptr<Model::PassiveUpgradeGroupModel>;
    static constexpr float DIMMED_ALPHA = 0.5f;

    engine::core::Ref<engine::ui::Text> title;
    engine::core::Ref<engine::ui::Text> description;
    engine::core::Ref<engine::ui::Text> level;
    engine::core::Ref<engine::ui::Image> image;
    engine::core::Ref<engine::ui::Button> cardButton;
    engine::core::Ref<engine::ui::Text> goldValue;
    Group cardsGroup;
    engine::core::Event<Group> OnBuyButtonClick;

    void InitializeCard(Group group);
    void UpdateCardView(Group group);
    void SetUpCardGroupView(const Model::PassiveUpgradeGroupModel& group);
    void SetUpCardView(const Model::PassiveUpgradeBase& card);
    void SetPurchaseValue(int value);
    void SetBuyButtonAlpha();
    void BuyUpgrade();

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnDisable() override;

private:
    engine::core::Subscriptions buttonSubscription_;
};

}  // namespace Tarvix::PassiveUpgrade::View
