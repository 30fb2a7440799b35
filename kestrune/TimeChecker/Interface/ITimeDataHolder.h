#pragma once

#include <memory>

#include "kestrune/TimeChecker/Model/TimeData.h"

namespace Kestrune::TimeChecker::Interface {

// The record that holds the two time stamps. Assigning a stamp (even the one already there) raises the record's
// change notification, which saves it.
class ITimeDataHolder {
public:
    virtual ~ITimeDataHolder() = default;
    virtual std::shared_ptr<Model::TimeData> DailyTimeData() const = 0;
    virtual void SetDailyTimeData(std::shared_ptr<Model::TimeData> value) = 0;
    virtual std::shared_ptr<Model::TimeData> MinuteTimeData() const = 0;
    virtual void SetMinuteTimeData(std::shared_ptr<Model::TimeData> value) = 0;
};

}  // namespace Kestrune::TimeChecker::Interface
