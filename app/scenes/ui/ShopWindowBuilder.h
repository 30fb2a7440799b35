#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "tarvix/PassiveUpgrade/Model/PassiveUpgradeBase.h"
#include "tarvix/PassiveUpgrade/View/PassiveUpgradeView.h"

namespace Tarvix::App {

// The passive upgrade shop as the scene holds it: a centred window over a shade, hidden, with a close button,
// one slot per purchase group (gold slots first, with their price on the buy button, then the ad slots) and the
// summary of what has been bought, one line per attribute.
struct ShopWindow {
    engine::core::Ref<engine::core::GameObject> window;
    engine::core::Ref<PassiveUpgrade::View::PassiveUpgradeView> view;
    engine::core::Ref<engine::ui::Button> closeButton;
};

class ShopWindowBuilder {
public:
    using Card = std::shared_ptr<PassiveUpgrade::Model::PassiveUpgradeBase>;

    static inline const std::string TITLE_TEXT = "UPGRADES";
    static inline const std::string CLOSE_TEXT = "X";
    static inline const std::string AD_PRICE_TEXT = "WATCH AD";
    static inline const std::string SUMMARY_TEXT = "BOUGHT SO FAR";

    // One summary line: its name and the attributes (as the upgrades asset names them) it adds up.
    struct SummaryLine {
        std::string name;
        std::string flatAttribute;
        std::string percentageAttribute;
    };
    static const std::vector<SummaryLine>& SummaryLines();

    // Builds the window under `parent` (the menu canvas) in `scene` with `goldSlots` and `adSlots` slots. The
    // summary adds up `cards`, whose attributes are `attributes` (same index).
    static ShopWindow Build(engine::core::Scene& scene, engine::core::Transform& parent, int goldSlots, int adSlots,
                            const std::vector<Card>& cards, const std::vector<std::string>& attributes);
};

}  // namespace Tarvix::App
