/*
 * Converts between clock time points and the two text forms of a stamp. Both formatters and
 * LocalDateOf go through one split into local calendar fields and leftover ticks. Parse runs the
 * other way: it checks the fixed date and time layout, then an optional fraction, then an optional
 * offset. With an offset the instant is computed by calendar arithmetic; without one the C library
 * reads the fields as local time.
 */
#include "kestrune/TimeChecker/Model/TimeStamp.h"

#include <cstdio>
#include <ctime>

namespace Kestrune::TimeChecker::Model {

namespace {

using Clock = TimeStamp::Clock;
using Ticks = TimeStamp::Ticks;

struct Split {
    std::tm local;
    std::int64_t fraction;  // ticks within the second
};

Split SplitLocal(Clock::time_point time) {
    auto ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    std::int64_t seconds = ticks / TimeStamp::TICKS_PER_SECOND;
    std::int64_t fraction = ticks % TimeStamp::TICKS_PER_SECOND;
    // Division rounds toward zero, so times before 1970 can leave a negative remainder. One tick
    // before the epoch gives second 0 and fraction -1, corrected here to second -1 and fraction
    // 9999999.
    if (fraction < 0) {
        fraction += TimeStamp::TICKS_PER_SECOND;
        --seconds;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    Split s{};
    localtime_r(&t, &s.local);
    s.fraction = fraction;
    return s;
}

// Reads exactly `count` decimal digits starting at `at`. On failure `out` is left untouched, so
// callers must test the result before using it.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts years from March, which puts the leap day at the end of the year. For 2024-03-01 the
    // era is 5, the year of era 24 and the day of year 0, so the result is 730485 + 8766 - 719468
    // = 19783.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string Offset(long gmtoff) {
    char sign = gmtoff < 0 ? '-' : '+';
    // The sign is split off first so that hours and minutes are both taken from a positive number:
    // -12600 seconds becomes -03:30.
    long a = gmtoff < 0 ? -gmtoff : gmtoff;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", sign, a / 3600, (a % 3600) / 60);
    return buffer;
}

}  // namespace

std::string TimeStamp::FormatRoundTrip(Clock::time_point time) {
    Split s = SplitLocal(time);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", s.local.tm_year + 1900,
                  s.local.tm_mon + 1, s.local.tm_mday, s.local.tm_hour, s.local.tm_min, s.local.tm_sec,
                  static_cast<long long>(s.fraction));
    // The offset is the one in force at that moment, so a summer and a winter stamp from one
    // device can differ in it.
    return buffer + Offset(s.local.tm_gmtoff);
}

std::string TimeStamp::FormatGeneral(Clock::time_point time) {
    Split s = SplitLocal(time);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", s.local.tm_year + 1900, s.local.tm_mon + 1,
                  s.local.tm_mday, s.local.tm_hour, s.local.tm_min, s.local.tm_sec);
    return buffer;
}

std::optional<Clock::time_point> TimeStamp::Parse(const std::string& text) {
    int year, month, day, hour, minute, second;
    // The length test comes first, because the single-character tests below index the text
    // directly.
    if (text.size() < 19 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second))
        return std::nullopt;
    // The month is checked before DaysInMonth is called, which uses it as an array index. A leap
    // second written as :60 is refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are read but dropped, since one tick is the smallest step
            // kept.
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Short fractions are padded to ticks: ".5" becomes 5000000. A full seven digits need no
        // padding.
        for (int d = digits; d < 7; ++d) fraction *= 10;
    }
    std::optional<long> offsetSeconds;
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            offsetSeconds = 0;
        } else if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
            int oh, om;
            if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
            // "+02:00" gives 7200 and "-03:30" gives -12600.
            offsetSeconds = (text[at] == '-' ? -1L : 1L) * (oh * 3600L + om * 60L);
        } else {
            return std::nullopt;
        }
    }
    std::int64_t seconds;
    if (offsetSeconds) {
        // The offset is subtracted to reach UTC: 10:20:30+02:00 is 08:20:30 UTC.
        seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *offsetSeconds;
    } else {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        // A negative value makes mktime work out for itself whether daylight saving applies on
        // that date.
        local.tm_isdst = -1;
        std::time_t t = std::mktime(&local);
        if (t == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) return std::nullopt;
        seconds = static_cast<std::int64_t>(t);
    }
    Ticks ticks(seconds * TICKS_PER_SECOND + fraction);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(ticks));
}

TimeStamp::LocalDate TimeStamp::LocalDateOf(Clock::time_point time) {
    Split s = SplitLocal(time);
    return {s.local.tm_year + 1900, s.local.tm_mon + 1, s.local.tm_mday};
}

// The result is negative when `to` lies before `from`, as after the clock has been set back.
std::int64_t TimeStamp::TicksBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<Ticks>(to - from).count();
}

}  // namespace Kestrune::TimeChecker::Model
