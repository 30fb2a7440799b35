/*
 * Turns the time since the stored minute stamp into a number of whole intervals and moves the
 * stamp forward by just that much. The same check runs from the cloud save's data event and from a
 * repeating timer started in Start. Running it twice is harmless, because the first run has
 * already used up the whole intervals.
 */
#include "kestrune/TimeChecker/Controller/MinuteTimeChecker.h"

#include <cmath>

#include "engine/core/ReferenceMap.h"
#include "kestrune/TimeChecker/Model/TimeStamp.h"

namespace Kestrune::TimeChecker::Controller {

using Kestrune::TimeChecker::Model::TimeStamp;

void MinuteTimeChecker::Start() {
    engine::core::Ref<MinuteTimeChecker> self(this);
    InvokeRepeating("UpdateTime", [self] { if (auto* c = self.get()) c->UpdateTime(); }, delayToCheckAgainSeconds,
                    delayToCheckAgainSeconds);
}

void MinuteTimeChecker::OnEnable() {
    if (!cloudSaveController) return;
    engine::core::Ref<MinuteTimeChecker> self(this);
    subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
        if (auto* c = self.get()) c->UpdateTime();
    });
}

void MinuteTimeChecker::OnDisable() { subscriptions_.Clear(); }

void MinuteTimeChecker::UpdateTime() {
    if (!playerData) return;
    std::shared_ptr<Model::TimeData> stamp = playerData->MinuteTimeData();
    if (!stamp) return;
    const auto now = clock->Now();
    std::optional<TimeStamp::Clock::time_point> last = TimeStamp::Parse(stamp->LastUpdatedTime());
    if (!last) {
        // No usable stamp (a new record): start counting from now, without credit for the time before.
        stamp->SetLastUpdatedTime(TimeStamp::FormatRoundTrip(now));
        playerData->SetMinuteTimeData(stamp);
        return;
    }
    // Zero, negative and NaN intervals all fail this test, which keeps the division below
    // meaningful.
    if (!(timeIntervalInMinutes > 0.0f)) return;
    double minutes = static_cast<double>(TimeStamp::TicksBetween(*last, now)) / TimeStamp::TICKS_PER_MINUTE;
    // With 18-minute intervals, 50 elapsed minutes give 2.78, cut to 2. The stamp moves 36 minutes
    // and the other 14 count next time.
    double intervals = std::trunc(minutes / timeIntervalInMinutes);
    // A clock set back gives a negative count, so the stamp waits until time has passed it again.
    if (!(intervals > 0.0)) return;
    // The cap is applied before the cast, since a double too large for int has no defined
    // conversion.
    int n = intervals >= MAX_INTERVALS ? MAX_INTERVALS : static_cast<int>(intervals);
    float moveMinutes = timeIntervalInMinutes * static_cast<float>(n);
    auto move = TimeStamp::Ticks(static_cast<std::int64_t>(std::llround(static_cast<double>(moveMinutes) * TimeStamp::TICKS_PER_MINUTE)));
    stamp->SetLastUpdatedTime(TimeStamp::FormatRoundTrip(*last + std::chrono::duration_cast<TimeStamp::Clock::duration>(move)), n);
    playerData->SetMinuteTimeData(stamp);
}

void MinuteTimeChecker::RemapReferences(const engine::core::ReferenceMap& map) { map.Remap(cloudSaveController); }

}  // namespace Kestrune::TimeChecker::Controller
