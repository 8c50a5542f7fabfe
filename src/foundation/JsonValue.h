#pragma once

// A JSON document read strictly and within limits, for small files written by
// other programs (a browser's preferences). Nothing here trusts the input:
// the text must be one complete JSON value (RFC 8259) with only white space
// around it; nesting deeper than `maxDepth`, invalid UTF-8, control
// characters in strings, lone surrogates, duplicate keys in one object and
// anything else outside the grammar make the whole document unreadable.
//
//     auto document = JsonValue::parse(text);
//     if (!document) return;                                 // malformed
//     const JsonValue* folder = document->member("download");
//     const std::string* path = folder ? folder->memberString("default_directory") : nullptr;
//
// Strings are kept as UTF-8 bytes; "\u0000" is kept as a NUL byte, so callers
// that hand a string to the system must refuse embedded NULs themselves.
// Numbers are kept as doubles. Values are plain data: any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tdl::foundation {

class JsonValue {
public:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Array = std::vector<JsonValue>;
    // Members in document order; keys are unique.
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    static constexpr std::size_t kDefaultMaxDepth = 64;

    // None when `text` is not exactly one well-formed value.
    static std::optional<JsonValue> parse(std::string_view text, std::size_t maxDepth = kDefaultMaxDepth);

    JsonValue() = default;
    explicit JsonValue(bool value) : m_value(value) {}
    explicit JsonValue(double value) : m_value(value) {}
    explicit JsonValue(std::string value) : m_value(std::move(value)) {}
    explicit JsonValue(Array value) : m_value(std::move(value)) {}
    explicit JsonValue(Object value) : m_value(std::move(value)) {}

    bool isNull() const { return std::holds_alternative<Null>(m_value); }
    const bool* asBool() const { return std::get_if<bool>(&m_value); }
    const double* asNumber() const { return std::get_if<double>(&m_value); }
    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    const Array* asArray() const { return std::get_if<Array>(&m_value); }
    const Object* asObject() const { return std::get_if<Object>(&m_value); }

    // The member under `key` of an object; null for a missing key or a value
    // that is not an object.
    const JsonValue* member(std::string_view key) const;
    // The member under `key` when it is a string.
    const std::string* memberString(std::string_view key) const;

private:
    std::variant<Null, bool, double, std::string, Array, Object> m_value;
};

}  // namespace tdl::foundation
