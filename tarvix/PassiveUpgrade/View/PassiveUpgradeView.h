#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeGroupModel.h"
#include "tarvix/PassiveUpgrade/View/PassiveUpgradeCardView.h"
#include "tarvix/PassiveUpgrade/View/TextPerAttribute.h"

namespace Tarvix::PassiveUpgrade::View {

// The upgrade shop: one slot per purchase group (gold slots with their price, ad slots without) and the
// attribute summary. Slot i shows entry i of its list; groups beyond the slots are not shown.
class PassiveUpgradeView : public engine::core::Component {
public:
    using Group = std::shared_ptr<Model::PassiveUpgradeGroupModel>;

    std::vector<engine::core::Ref<PassiveUpgradeCardView>> goldCardsView;
    std::vector<engine::core::Ref<PassiveUpgradeCardView>> adCardsView;
    std::vector<TextPerAttribute> attributeTexts;
    engine::core::Event<Group> OnCardBought;

    void SetUpView(const std::vector<Group>& goldCards, const std::vector<Group>& adCards);
    void UpdateView(const std::vector<Group>& goldCards, const std::vector<Group>& adCards);
    void UpdateCurrentAttributes();
    void CardBought(Group cardsGroup);

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void OnDisable() override;

private:
    engine::core::Subscriptions slotSubscriptions_;
};

}  // namespace Tarvix::PassiveUpgrade::View
