#pragma once

#include "engine/core/Event.h"
#include "kestrune/Utilities/IJsonRecord.h"

namespace Kestrune::CloudSave::Interface {

// A record the save controller keeps: written and read by JsonHelper, with a change notification raised by every
// change (on which it is saved).
class ICloudSaveData : public Kestrune::Utilities::IJsonRecord {
public:
    virtual engine::core::Event<>& ChangeEvent() = 0;
};

}  // namespace Kestrune::CloudSave::Interface
