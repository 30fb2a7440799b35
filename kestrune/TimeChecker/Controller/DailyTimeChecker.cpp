/*
 * Compares the local date of the stored daily stamp with today's whenever the cloud save raises
 * its data event, and rewrites the stamp when the date has moved on. The subscription lasts from
 * enable to disable.
 */
#include "kestrune/TimeChecker/Controller/DailyTimeChecker.h"

#include "engine/core/ReferenceMap.h"
#include "kestrune/TimeChecker/Model/TimeStamp.h"

namespace Kestrune::TimeChecker::Controller {

using Kestrune::TimeChecker::Model::TimeStamp;

void DailyTimeChecker::OnEnable() {
    if (!cloudSaveController) return;
    engine::core::Ref<DailyTimeChecker> self(this);
    subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
        if (auto* c = self.get()) c->UpdateTime();
    });
}

void DailyTimeChecker::OnDisable() { subscriptions_.Clear(); }

void DailyTimeChecker::UpdateTime() {
    if (!playerData) return;
    std::shared_ptr<Model::TimeData> stamp = playerData->DailyTimeData();
    if (!stamp) return;
    const auto now = clock->Now();
    std::optional<TimeStamp::Clock::time_point> last = TimeStamp::Parse(stamp->LastUpdatedTime());
    // Dates count, not elapsed hours: 23:59 to 00:01 is a new day, while a clock set back changes
    // nothing.
    if (last && !(TimeStamp::LocalDateOf(now) > TimeStamp::LocalDateOf(*last))) return;
    stamp->SetLastUpdatedTime(TimeStamp::FormatGeneral(now));
    playerData->SetDailyTimeData(stamp);
}

void DailyTimeChecker::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(cloudSaveController); }

}  // namespace Kestrune::TimeChecker::Controller
