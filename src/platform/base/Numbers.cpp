/*
 * Rounds a double to a whole number first, then brings it into an integer type by one of two ways:
 * clamping to the nearest limit or throwing. Both share one range test, so a cast is reached only
 * with a value that the type can hold.
 */
#include "platform/base/Numbers.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace qinglan {
namespace {

template <class T>
bool Fits(double whole) {
    // The lowest value is a power of two and exact as a double; the highest 64-bit value is not.
    constexpr auto lowest = static_cast<double>(std::numeric_limits<T>::min());
    // NaN fails both comparisons and so never fits. For int, 2147483647 passes while 2147483648
    // equals -lowest and fails.
    return whole >= lowest && whole < -lowest;
}

template <class T>
T Saturated(double whole) {
    if (std::isnan(whole)) return 0;
    if (Fits<T>(whole)) return static_cast<T>(whole);
    return whole < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <class T>
T Checked(double whole) {
    if (!Fits<T>(whole)) throw std::overflow_error(fmt::format("{} does not fit {} bits", whole, sizeof(T) * 8));
    return static_cast<T>(whole);
}

}  // namespace

int Truncate(double value) {
    return Saturated<int>(std::trunc(value));
}

int64_t TruncateToLong(double value) {
    return Saturated<int64_t>(std::trunc(value));
}

int RoundHalfEven(double value) {
    // In the default rounding mode nearbyint sends halves to the even side: 2.5 gives 2, 3.5 gives
    // 4.
    return Saturated<int>(std::nearbyint(value));
}

int RoundChecked(double value) {
    return Checked<int>(std::nearbyint(value));
}

int64_t RoundCheckedToLong(double value) {
    return Checked<int64_t>(std::nearbyint(value));
}

}  // namespace qinglan
