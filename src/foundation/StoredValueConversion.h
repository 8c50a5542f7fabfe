#pragma once

#include "foundation/SettingsStore.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace tdl::foundation {

// The value types a typed setting may hold, and their exact conversions to and
// from a stored StoredValue. Bool, integers and doubles are all "numbers" of the
// store: a stored number converts to a type only when the type holds it
// exactly (a number reads as bool only when it is 0 or 1, as an integer only
// when it is whole and in range, as a double only when the double equals it).
// A number never reads as a string, nor a string as a number.
template <typename T> struct StoredValueConversion;

namespace detail {

// Exact conversion of a stored double to an integer type: whole and in range.
template <std::signed_integral I> std::optional<I> integerFromDouble(double d)
{
    if (!std::isfinite(d) || std::trunc(d) != d)
        return std::nullopt;
    // -2^(bits-1) is exact as a double; 2^(bits-1) is the first value out of range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double limit = -lowest;
    if (d < lowest || d >= limit)
        return std::nullopt;
    return static_cast<I>(d);
}

// Exact conversion of a stored integer to a double: only when the double
// reproduces the integer (integers beyond 2^53 mostly do not).
inline std::optional<double> doubleFromInteger(std::int64_t i)
{
    const double d = static_cast<double>(i);
    // 2^63 does not fit back into int64; it can only arise from rounding up.
    if (d >= -static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::nullopt;
    if (static_cast<std::int64_t>(d) != i)
        return std::nullopt;
    return d;
}

}  // namespace detail

template <> struct StoredValueConversion<bool> {
    static StoredValue toStored(bool v) { return StoredValue(v); }
    static std::optional<bool> fromStored(const StoredValue& stored)
    {
        if (const auto* b = std::get_if<bool>(&stored.value))
            return *b;
        if (const auto* i = std::get_if<std::int64_t>(&stored.value)) {
            if (*i == 0 || *i == 1)
                return *i == 1;
            return std::nullopt;
        }
        if (const auto* d = std::get_if<double>(&stored.value)) {
            if (*d == 0.0 || *d == 1.0)
                return *d == 1.0;
            return std::nullopt;
        }
        return std::nullopt;
    }
};

template <> struct StoredValueConversion<std::int64_t> {
    static StoredValue toStored(std::int64_t v) { return StoredValue(v); }
    static std::optional<std::int64_t> fromStored(const StoredValue& stored)
    {
        if (const auto* i = std::get_if<std::int64_t>(&stored.value))
            return *i;
        if (const auto* b = std::get_if<bool>(&stored.value))
            return *b ? 1 : 0;
        if (const auto* d = std::get_if<double>(&stored.value))
            return detail::integerFromDouble<std::int64_t>(*d);
        return std::nullopt;
    }
};

template <> struct StoredValueConversion<double> {
    static StoredValue toStored(double v) { return StoredValue(v); }
    static std::optional<double> fromStored(const StoredValue& stored)
    {
        if (const auto* d = std::get_if<double>(&stored.value))
            return *d;
        if (const auto* i = std::get_if<std::int64_t>(&stored.value))
            return detail::doubleFromInteger(*i);
        if (const auto* b = std::get_if<bool>(&stored.value))
            return *b ? 1.0 : 0.0;
        return std::nullopt;
    }
};

template <> struct StoredValueConversion<std::string> {
    static StoredValue toStored(const std::string& v) { return StoredValue(v); }
    static std::optional<std::string> fromStored(const StoredValue& stored)
    {
        if (const auto* s = std::get_if<std::string>(&stored.value))
            return *s;
        return std::nullopt;
    }
};

template <> struct StoredValueConversion<StoredDate> {
    static StoredValue toStored(StoredDate v) { return StoredValue(v); }
    static std::optional<StoredDate> fromStored(const StoredValue& stored)
    {
        if (const auto* t = std::get_if<StoredDate>(&stored.value))
            return *t;
        return std::nullopt;
    }
};

// A type a typed setting can hold: convertible both ways and comparable.
template <typename T>
concept StoredValueConvertible = std::equality_comparable<T> && requires(const T& v, const StoredValue& p)
{
    {
        StoredValueConversion<T>::toStored(v)
        } -> std::same_as<StoredValue>;
    {
        StoredValueConversion<T>::fromStored(p)
        } -> std::same_as<std::optional<T>>;
};

}  // namespace tdl::foundation
