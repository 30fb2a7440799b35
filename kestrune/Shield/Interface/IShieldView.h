#pragma once

#include "kestrune/Shield/Model/ShieldModel.h"

namespace Kestrune::Shield::Interface {

// Shows a shield after every change.
class IShieldView {
public:
    virtual ~IShieldView() = default;
    virtual void UpdateShield(const Model::ShieldModel& model) = 0;
};

}  // namespace Kestrune::Shield::Interface
