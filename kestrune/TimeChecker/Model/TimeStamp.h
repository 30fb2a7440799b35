#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Kestrune::TimeChecker::Model {

// The text forms of the record's time stamps, in the device's local time.
//   round trip ("o"): 2024-05-01T10:20:30.1234567+02:00 (seven fractional digits and the UTC offset)
//   general:          2024-05-01 10:20:30 (the daily stamp; what this device writes, it reads back)
// Time is kept in ticks of 100 ns, the precision of the round-trip form.
class TimeStamp {
public:
    using Clock = std::chrono::system_clock;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    static constexpr std::int64_t TICKS_PER_SECOND = 10000000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;

    struct LocalDate {
        int year, month, day;
        auto operator<=>(const LocalDate&) const = default;
    };

    static std::string FormatRoundTrip(Clock::time_point time);
    static std::string FormatGeneral(Clock::time_point time);
    // Either form, with 'T' or a space between date and time, 0 to 7 (or more, cut) fractional digits, and an
    // offset ("Z", "+hh:mm", "-hh:mm") or none (local time). Nothing for any other text.
    static std::optional<Clock::time_point> Parse(const std::string& text);
    static LocalDate LocalDateOf(Clock::time_point time);
    static std::int64_t TicksBetween(Clock::time_point from, Clock::time_point to);
};

}  // namespace Kestrune::TimeChecker::Model
