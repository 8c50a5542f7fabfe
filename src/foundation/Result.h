#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace tdl::foundation {

// The error side of a Result, so `return Failure{reason};` reads plainly.
template <typename E> struct Failure {
    E error;
};
template <typename E> Failure(E) -> Failure<E>;

// An expected failure as a value: either a T or an E. No exceptions.
template <typename T, typename E> class Result {
public:
    Result(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<E> failure) : m_value(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const&
    {
        assert(ok());
        return std::get<0>(m_value);
    }
    T& value() &
    {
        assert(ok());
        return std::get<0>(m_value);
    }
    T&& value() &&
    {
        assert(ok());
        return std::get<0>(std::move(m_value));
    }
    const E& error() const
    {
        assert(!ok());
        return std::get<1>(m_value);
    }

private:
    std::variant<T, E> m_value;
};

// A Result with no value on success.
struct Ok {};

}  // namespace tdl::foundation
