/*
 * Lets a defence show text where it was hit. The pool is looked up through the hit transform's
 * world on each call, so no strategy has to hold it.
 */
#include "tarvix/Serpent/Model/SegmentDamageStrategy.h"

#include "engine/core/Transform.h"
#include "kestrune/UI/DamageText/Utilities/DamageTextPooling.h"

namespace Tarvix::Serpent::Model {

void SegmentDamageStrategy::ShowText(const std::string& text, const engine::core::Transform& at,
                                     engine::math::Color color) {
    using Kestrune::UI::DamageText::Utilities::DamageTextPooling;
    // False is the critical flag: SegmentView passes IsCritical() in the same place.
    if (DamageTextPooling* pooling = DamageTextPooling::Instance(at.world()))
        pooling->ShowText(false, text, at.position(), color);
}

}  // namespace Tarvix::Serpent::Model
