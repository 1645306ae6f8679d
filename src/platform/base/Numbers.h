// The game's only conversions from fractions to whole numbers, and its wrapping arithmetic. All are defined for every
// input, so that no value from a client or a content file can reach undefined behaviour.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace qinglan {

// Toward zero. NaN gives 0, and a value out of range gives the nearest limit.
int Truncate(double value);
int64_t TruncateToLong(double value);

// To the nearest whole number, halves to the even neighbour; NaN and overflow as for Truncate.
int RoundHalfEven(double value);

// As RoundHalfEven, but NaN or a value out of range throws std::overflow_error.
int RoundChecked(double value);
int64_t RoundCheckedToLong(double value);

template <std::signed_integral T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
    using Bits = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Bits>(a) + static_cast<Bits>(b));
}

template <std::signed_integral T>
constexpr T WrapSubtract(T a, std::type_identity_t<T> b) {
    using Bits = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Bits>(a) - static_cast<Bits>(b));
}

template <std::signed_integral T>
constexpr T WrapMultiply(T a, std::type_identity_t<T> b) {
    using Bits = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Bits>(a) * static_cast<Bits>(b));
}

// Whether `index` names an element of `list`.
template <class List>
constexpr bool IsIndexOf(int index, const List& list) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace qinglan
