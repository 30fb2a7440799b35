#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "kestrune/Utilities/IJsonRecord.h"

namespace Kestrune::TimeChecker::Model {

// A time stamp of the player record with its notifications. Saved as {"LastUpdatedTime": text}; the
// notifications are not saved, and reading a record fills this object in place so its listeners stay.
class TimeData : public Kestrune::Utilities::IJsonRecord {
public:
    engine::core::Event<> OnTimeUpdated;
    engine::core::Event<int> OnTimeUpdatedWithCount;

    // The stamp, read and written without notifying; empty in a new record.
    const std::string& LastUpdatedTime() const { return lastUpdatedTime; }
    void LastUpdatedTime(std::string time) { lastUpdatedTime = std::move(time); }

    // Stores the stamp and raises OnTimeUpdated.
    void SetLastUpdatedTime(std::string time);
    // Stores the stamp and raises OnTimeUpdatedWithCount with `count`.
    void SetLastUpdatedTime(std::string time, int count);

    const Kestrune::Utilities::JsonContract& Contract() const override;
    std::unique_ptr<Kestrune::Utilities::IJsonRecord> CreateEmpty() const override { return std::make_unique<TimeData>(); }

private:
    std::string lastUpdatedTime;
};

}  // namespace Kestrune::TimeChecker::Model
