// A moment on a wall clock, and the clock that tells it. A moment does not know whether it is local or universal.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace qinglan {

struct DateTime {
    static constexpr int64_t ticksPerSecond = 10'000'000;
    static constexpr int64_t ticksPerDay = ticksPerSecond * 86'400;

    // 100-nanosecond steps since the start of the year 1; the default is that zero date.
    int64_t ticks = 0;

    static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static int DaysInMonth(int year, int month);

    int year() const;
    int month() const;
    int day() const;
    DateTime date() const;  // the midnight before

    // Both stop at the first and the last moment of the years 1 to 9999.
    DateTime AddDays(double days) const;
    DateTime AddSeconds(double seconds) const;

    std::string ShortDateText() const;  // 2026/3/9

    auto operator<=>(const DateTime&) const = default;
};

// The machine's clock. Tests derive one that they set by hand.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime UtcNow() const;
    virtual DateTime LocalNow() const;
};

}  // namespace qinglan
