#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"

namespace Tarvix::Serpent::Model {

void SegmentDamageStrategy::ShowText(const std::string& text, engine::math::Vector3 position,
                                     engine::math::Color color) {
    using Kestrune::UI::DamageText::Utilities::DamageTextPooling;
    if (DamageTextPooling* pooling = DamageTextPooling::Instance()) pooling->ShowText(false, text, position, color);
}

}  // namespace Tarvix::Serpent::Model
