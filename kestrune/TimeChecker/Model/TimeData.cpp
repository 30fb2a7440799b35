/*
 * Stores a stamp text and then raises one of two events, so listeners already read the new value.
 * The overload with a count raises only the counted event. Loading from JSON writes the field
 * directly and raises neither.
 */
#include "kestrune/TimeChecker/Model/TimeData.h"

#include "kestrune/Utilities/JsonContract.h"

namespace Kestrune::TimeChecker::Model {

void TimeData::SetLastUpdatedTime(std::string time) {
    lastUpdatedTime = std::move(time);
    OnTimeUpdated.Invoke();
}

void TimeData::SetLastUpdatedTime(std::string time, int count) {
    lastUpdatedTime = std::move(time);
    OnTimeUpdatedWithCount.Invoke(count);
}

const Kestrune::Utilities::JsonContract& TimeData::Contract() const {
    static const Kestrune::Utilities::JsonContract contract =
        Kestrune::Utilities::JsonContractBuilder<TimeData>()
            .Text("LastUpdatedTime", [](const TimeData& t) { return t.lastUpdatedTime; },
                  [](TimeData& t, std::string v) { t.lastUpdatedTime = std::move(v); })
            .Build();
    return contract;
}

}  // namespace Kestrune::TimeChecker::Model
