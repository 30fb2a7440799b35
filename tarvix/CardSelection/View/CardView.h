#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "kestrune/CardSelection/Interface/ICardView.h"

namespace Tarvix::CardSelection::View {

// One card of the level-up hand: the content's picture, title and text, a face tinted by the content's level
// and a row of pips showing the level the card reaches when chosen. A tap reports the content shown.
class CardView : public engine::core::Component, public Kestrune::CardSelection::Interface::ICardView {
public:
    using ICardContent = Kestrune::CardSelection::Interface::ICardContent;

    // The level at which every pip shows the maxed picture.
    static constexpr int MAXED_LEVEL_SHOWN = 4;

    std::vector<engine::math::Color> cardBackgroundColorByLevel;
    engine::ui::Sprite levelIndicatorEmpty;
    engine::ui::Sprite levelIndicatorFilled;
    engine::ui::Sprite levelIndicatorMaxed;
    engine::core::Ref<engine::ui::Image> image;
    engine::core::Ref<engine::ui::Text> title;
    engine::core::Ref<engine::ui::Text> description;
    std::vector<engine::core::Ref<engine::ui::Image>> levelIndicators;

    CardView() = default;
    // A copy carries the settings; it finds its own button and face when it wakes.
    CardView(const CardView& other)
        : Component(other), cardBackgroundColorByLevel(other.cardBackgroundColorByLevel),
          levelIndicatorEmpty(other.levelIndicatorEmpty), levelIndicatorFilled(other.levelIndicatorFilled),
          levelIndicatorMaxed(other.levelIndicatorMaxed), image(other.image), title(other.title),
          description(other.description), levelIndicators(other.levelIndicators) {}

    engine::core::Event<ICardContent*>& OnCardSelected() override { return cardSelected; }
    // Shows the widget with the content; raises "Invalid level value", "Card background list is empty" or
    // "Level indicators list is empty" for a broken content or widget.
    void SetCardContent(ICardContent* content) override;
    void DisableCard() override;

    ICardContent* CardContent() const { return cardContent; }
    engine::ui::Button* CardButton() const { return cardButton.get(); }
    engine::ui::Image* CardImage() const { return cardImage.get(); }

    void RemapReferences(const engine::core::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { buttonClicks.Clear(); }

private:
    void SetCardDetails();
    void UpdateCardColorBasedOnLevel(int level);
    void SetLevelIndicator(int level);
    // Raises "Card content is null" when tapped before a content was set.
    void OnCardSelectedHandler();

    engine::core::Event<ICardContent*> cardSelected;
    engine::core::Ref<engine::ui::Button> cardButton;
    engine::core::Ref<engine::ui::Image> cardImage;
    ICardContent* cardContent = nullptr;
    engine::core::Subscriptions buttonClicks;
};

}  // namespace Tarvix::CardSelection::View
