/*
 * Keeps the stored energy count, its display and the refill countdown in step. Received save data,
 * elapsed intervals and direct calls all end in UpdateEnergyCount, which clamps, stores and shows
 * the value. The countdown is separate: it is only text, recomputed each second from the last
 * update time once save data has arrived, and adds no energy itself.
 */
#include "tarvix/Energy/Controller/EnergyController.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/ReferenceMap.h"
#include "kestrune/TimeChecker/Model/TimeStamp.h"

namespace Tarvix::Energy::Controller {

using engine::core::Ref;
using Kestrune::TimeChecker::Model::TimeStamp;

namespace {
// The "00" form: at least two digits, a minus sign before them when negative.
std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02lld" : "%02lld",
                  static_cast<long long>(value < 0 ? -value : value));
    return buffer;
}

// Sums that would pass the range of an int stop at its end, so a huge reward cannot wrap into a loss.
int SaturatingAdd(int a, long long b) {
    // Added in 64 bits and then clamped: INT_MAX plus 1 stays INT_MAX.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void EnergyController::Start() {
    if (playerData) UpdateEnergyCount(playerData->EnergyCount());
}

void EnergyController::OnEnable() {
    // The handlers hold a weak handle, so one that runs after the controller is destroyed does
    // nothing.
    Ref<EnergyController> self(this);
    if (cloudSaveController)
        subscriptions_.Add(cloudSaveController->OnDataReceivedEvent, [self] {
            if (auto* c = self.get()) c->OnDataReceived();
        });
    if (playerData && playerData->MinuteTimeData())
        subscriptions_.Add(playerData->MinuteTimeData()->OnTimeUpdatedWithCount, [self](int count) {
            if (auto* c = self.get()) c->CheckReplenishedEnergy(count);
        });
}

void EnergyController::OnDisable() {
    subscriptions_.Clear();
    // The timer is not part of subscriptions_ and has to be stopped by its name; it starts again
    // with the next OnDataReceived.
    CancelInvoke("UpdateCountdownText");
}

void EnergyController::OnDataReceived() {
    if (playerData) UpdateEnergyCount(playerData->EnergyCount());
    UpdateCountdownText();
    // Data can arrive more than once; cancelling first keeps a single timer running.
    CancelInvoke("UpdateCountdownText");
    Ref<EnergyController> self(this);
    InvokeRepeating("UpdateCountdownText", [self] { if (auto* c = self.get()) c->UpdateCountdownText(); }, 1.0f, 1.0f);
}

void EnergyController::UpdateEnergyCount(int newCount) {
    // Checked before clamping, since std::clamp is undefined when its lower bound exceeds its
    // upper one.
    if (maxEnergy < 0) throw std::invalid_argument("maxEnergy must not be negative");
    if (!playerData) return;
    int value = std::clamp(newCount, 0, maxEnergy);
    playerData->SetEnergyCount(value);
    if (energyView) energyView->UpdateCounter(value);
}

void EnergyController::IncreaseEnergyCount(int num) {
    if (playerData) UpdateEnergyCount(SaturatingAdd(playerData->EnergyCount(), num));
}

void EnergyController::DecreaseEnergyCount(int num) {
    // Widened before negating, as the negative of INT_MIN does not fit an int.
    if (playerData) UpdateEnergyCount(SaturatingAdd(playerData->EnergyCount(), -static_cast<long long>(num)));
}

void EnergyController::SetEnergyCount(int num) { UpdateEnergyCount(num); }

bool EnergyController::HasEnoughEnergy(int num) const { return playerData && playerData->EnergyCount() >= num; }

void EnergyController::CheckReplenishedEnergy(int count) {
    // The product is formed in 64 bits, and adding it to 0 brings it into the int range.
    IncreaseEnergyCount(SaturatingAdd(0, static_cast<long long>(count) * regenerationRatePerMinute));
}

std::string EnergyController::CountdownText() const {
    if (!playerData || playerData->EnergyCount() >= COUNTDOWN_CAP) return "";
    auto stamp = playerData->MinuteTimeData();
    if (!stamp) return "";
    auto last = TimeStamp::Parse(stamp->LastUpdatedTime());
    if (!last) return "";
    // The 18 minutes are added to a time difference: when that is minus 5:30, the sum is 12:30 and
    // the text reads "+1 in 12:30".
    std::int64_t remaining =
        TimeStamp::TicksBetween(clock->Now(), *last) + COUNTDOWN_MINUTES * TimeStamp::TICKS_PER_MINUTE;
    // The minutes and seconds parts of the remaining time (whole hours left out), each toward zero.
    std::int64_t minutes = (remaining / TimeStamp::TICKS_PER_MINUTE) % 60;
    std::int64_t seconds = (remaining / TimeStamp::TICKS_PER_SECOND) % 60;
    if (minutes <= 0 && seconds <= 0) return "Updating...";
    return "+1 in " + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void EnergyController::UpdateCountdownText() {
    std::string text;
    try {
        text = CountdownText();
    } catch (const std::exception&) {
        // A failure while building the text blanks the display instead of escaping into the timer.
        text.clear();
    }
    if (regenCountdownView) regenCountdownView->UpdateCounter(text);
}

void EnergyController::RemapReferences(const engine::core::ReferenceMap& map) {
    map.Remap(cloudSaveController);
    map.Remap(energyView);
    map.Remap(regenCountdownView);
}

}  // namespace Tarvix::Energy::Controller
