/*
 * Converts between tick counts and calendar dates, and reads the machine's clock. The calendar
 * getters and the Add methods first bring ticks into the years 1 to 9999, then let std::chrono do
 * the calendar work on days counted from 1970.
 */
#include "platform/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/base/Numbers.h"

namespace qinglan {
namespace {

constexpr int64_t daysBefore1970 = 719'162;
// The years 1 to 9999 have 3,652,059 days, so this is the final tick of the last one.
constexpr int64_t lastTick = 3'652'059 * DateTime::ticksPerDay - 1;

// Stored dates come from a file that others may write, so any count of ticks must be safe.
int64_t InCalendar(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, lastTick);
}

std::chrono::year_month_day CalendarDay(DateTime moment) {
    const int64_t days = InCalendar(moment.ticks) / DateTime::ticksPerDay - daysBefore1970;
    return std::chrono::sys_days{std::chrono::days{days}};
}

}  // namespace

// Parts are not clamped: hour 25 gives 1:00 on the next day, for example.
DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::sys_days days = std::chrono::year{year} / month / day;
    const int64_t seconds = (hour * int64_t{60} + minute) * 60 + second;
    return {(days.time_since_epoch().count() + daysBefore1970) * ticksPerDay + seconds * ticksPerSecond};
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((std::chrono::year{year} / month / std::chrono::last).day()));
}

int DateTime::year() const {
    return static_cast<int>(CalendarDay(*this).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).day()));
}

DateTime DateTime::date() const {
    // The integer division drops the time of day: a day and a half becomes one day.
    return {InCalendar(ticks) / ticksPerDay * ticksPerDay};
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86'400);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Limiting the step as well as the start keeps their sum within 64 bits, at most twice
    // lastTick, before the final clamp.
    const int64_t step = std::clamp(TruncateToLong(std::round(seconds * ticksPerSecond)), -lastTick, lastTick);
    return {InCalendar(InCalendar(ticks) + step)};
}

std::string DateTime::ShortDateText() const {
    return fmt::format("{}/{}/{}", year(), month(), day());
}

DateTime WallClock::UtcNow() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::ticksPerSecond>>;
    const auto since1970 = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return {daysBefore1970 * DateTime::ticksPerDay + since1970.count()};
}

DateTime WallClock::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC, daylight saving included; 3600 adds
    // one hour. Because UtcNow is virtual, a derived clock that overrides only that method moves
    // local time too.
    return {UtcNow().ticks + local.tm_gmtoff * DateTime::ticksPerSecond};
}

}  // namespace qinglan
