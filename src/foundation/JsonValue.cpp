/*
 * Turns JSON text into a tree of values in one forward pass, and looks up members in the result. A
 * single position moves through the text: each parse step starts at its first character and leaves
 * the position just after what it consumed. Failure is an empty optional that every caller passes
 * straight up, so no partial tree comes out and the position after a failure does not matter.
 * Strings are decoded and checked as they are read, which is why later comparisons of keys work on
 * plain UTF-8 bytes.
 */
#include "foundation/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace tdl::foundation {

namespace {

// Recursive descent over the text. The recursion is bounded by the depth
// limit, so a hostile document cannot exhaust the stack.
class Parser {
public:
    // Only a view of the text is kept, so the characters must stay alive while the parser is used.
    Parser(std::string_view text, std::size_t maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // Reads one value with white space allowed on both sides. This is the entry point and is meant
    // to be called once per parser, since the position is not reset.
    std::optional<JsonValue> document()
    {
        skipSpace();
        auto value = parseValue(0);
        if (!value)
            return std::nullopt;
        skipSpace();
        // Anything left over makes the document unreadable: "1 2" fails here although "1" was
        // read.
        if (m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }

    // Consumes the word only on a full match and otherwise leaves the position alone. Near the end
    // of the text substr() gives a shorter piece, which then compares unequal. parseEscape() uses
    // this too, for the second half of a surrogate pair.
    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // Chooses the rule by the first character. `depth` is the number of containers already open,
    // so with a limit of 1 the text "[1]" is read and "[[1]]" is refused. The caller skips white
    // space first, as none is accepted here.
    std::optional<JsonValue> parseValue(std::size_t depth)
    {
        if (atEnd())
            return std::nullopt;
        switch (peek()) {
        case '{': return parseObject(depth + 1);
        case '[': return parseArray(depth + 1);
        case '"': {
            auto text = parseString();
            if (!text)
                return std::nullopt;
            return JsonValue(std::move(*text));
        }
        case 't': return literal("true") ? std::optional(JsonValue(true)) : std::nullopt;
        case 'f': return literal("false") ? std::optional(JsonValue(false)) : std::nullopt;
        case 'n': return literal("null") ? std::optional(JsonValue()) : std::nullopt;
        // Whatever starts no other kind of value goes to the number rule, which refuses it unless
        // it begins with a minus or a digit.
        default: return parseNumber();
        }
    }

    std::optional<JsonValue> parseObject(std::size_t depth)
    {
        // Checked before any member is read, so the recursion stops at the limit however long the
        // text goes on.
        if (depth > m_maxDepth)
            return std::nullopt;
        ++m_at;  // '{'
        JsonValue::Object members;
        std::unordered_set<std::string> keys;
        skipSpace();
        // The empty object is handled before the loop, because the loop demands a key on each
        // round, also after a comma. That is how {"a":1,} is refused.
        if (!atEnd() && peek() == '}') {
            ++m_at;
            return JsonValue(std::move(members));
        }
        while (true) {
            skipSpace();
            if (atEnd() || peek() != '"')
                return std::nullopt;
            auto key = parseString();
            if (!key || !keys.insert(*key).second)
                return std::nullopt;
            skipSpace();
            if (atEnd() || peek() != ':')
                return std::nullopt;
            ++m_at;
            skipSpace();
            auto value = parseValue(depth);
            if (!value)
                return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*value));
            skipSpace();
            if (atEnd())
                return std::nullopt;
            if (peek() == '}') {
                ++m_at;
                return JsonValue(std::move(members));
            }
            if (peek() != ',')
                return std::nullopt;
            ++m_at;
        }
    }

    std::optional<JsonValue> parseArray(std::size_t depth)
    {
        if (depth > m_maxDepth)
            return std::nullopt;
        ++m_at;  // '['
        JsonValue::Array elements;
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++m_at;
            return JsonValue(std::move(elements));
        }
        // As with objects, a comma must be followed by another element: in [1,] the closing
        // bracket reaches parseNumber(), which refuses it.
        while (true) {
            skipSpace();
            auto value = parseValue(depth);
            if (!value)
                return std::nullopt;
            elements.push_back(std::move(*value));
            skipSpace();
            if (atEnd())
                return std::nullopt;
            if (peek() == ']') {
                ++m_at;
                return JsonValue(std::move(elements));
            }
            if (peek() != ',')
                return std::nullopt;
            ++m_at;
        }
    }

    std::optional<JsonValue> parseNumber()
    {
        // The grammar first (the conversion below would take more than JSON allows).
        const std::size_t start = m_at;
        if (!atEnd() && peek() == '-')
            ++m_at;
        if (atEnd())
            return std::nullopt;
        // A leading zero stands alone. For "01" the number ends after the 0, and the caller then
        // refuses the 1 as neither a separator nor the end.
        if (peek() == '0') {
            ++m_at;
        } else if (peek() >= '1' && peek() <= '9') {
            skipDigits();
        } else {
            return std::nullopt;
        }
        if (!atEnd() && peek() == '.') {
            ++m_at;
            if (!skipDigits())
                return std::nullopt;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++m_at;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++m_at;
            if (!skipDigits())
                return std::nullopt;
        }
        double number = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_at;
        // The conversion does not depend on the locale, so the point is the decimal separator
        // everywhere. It has to consume exactly the range that the grammar accepted.
        const auto converted = std::from_chars(first, last, number);
        // Out of range (1e999) is refused rather than turned into infinity.
        if (converted.ec != std::errc() || converted.ptr != last || !std::isfinite(number))
            return std::nullopt;
        return JsonValue(number);
    }

    // At least one digit.
    bool skipDigits()
    {
        const std::size_t start = m_at;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++m_at;
        return m_at > start;
    }

    std::optional<unsigned> hex4()
    {
        // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (m_text.size() - m_at < 4)
            return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xE, 0xE9.
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        return value;
    }

    // Writes one code point as one to four bytes, six bits in each byte after the first. For
    // 0x20AC the third branch gives E2 82 AC. The caller has already ruled out surrogates.
    static void appendUtf8(std::string& out, std::uint32_t code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One escape after the backslash; false for an unknown one or a lone surrogate.
    bool parseEscape(std::string& out)
    {
        if (atEnd())
            return false;
        const char c = m_text[m_at++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        auto unit = hex4();
        if (!unit)
            return false;
        std::uint32_t code = *unit;
        // A low surrogate is valid only as the second half of a pair, which is read below, so one
        // found here is alone.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (!literal("\\u"))
                return false;
            auto low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF)
                return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // Length of the well-formed UTF-8 sequence starting at m_at, 0 when it is not one.
    std::size_t utf8SequenceLength() const
    {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_text[m_at + i]); };
        // Tests the bounds before reading, so byte(1) may be used below only after continuation(1)
        // has succeeded. byte(0) relies on the caller not being at the end.
        const auto continuation = [&](std::size_t i) { return m_at + i < m_text.size() && (byte(i) & 0xC0) == 0x80; };
        const unsigned char lead = byte(0);
        // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
        if (lead >= 0xC2 && lead <= 0xDF)
            return continuation(1) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (!continuation(1) || !continuation(2))
                return 0;
            const unsigned char second = byte(1);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0))
                return 0;  // overlong, or a surrogate
            return 3;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (!continuation(1) || !continuation(2) || !continuation(3))
                return 0;
            const unsigned char second = byte(1);
            if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
                return 0;  // overlong, or above U+10FFFF
            return 4;
        }
        return 0;
    }

    // Decodes a string from its opening quote to just past the closing one. Callers make sure that
    // the quote is there. Running out of text before the closing quote is a failure.
    std::optional<std::string> parseString()
    {
        ++m_at;  // opening quote
        std::string out;
        while (true) {
            if (atEnd())
                return std::nullopt;
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++m_at;
                return out;
            }
            if (c == '\\') {
                ++m_at;
                if (!parseEscape(out))
                    return std::nullopt;
                continue;
            }
            // Control characters must be written as escapes; a raw line break or tab inside a
            // string is refused.
            if (c < 0x20)
                return std::nullopt;
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_at;
                continue;
            }
            // The sequence is validated as a whole and then copied unchanged.
            const std::size_t length = utf8SequenceLength();
            if (length == 0)
                return std::nullopt;
            out.append(m_text.substr(m_at, length));
            m_at += length;
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_maxDepth;
};

}  // namespace

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::size_t maxDepth)
{
    return Parser(text, maxDepth).document();
}

// Searches the members in order, which suits small objects. The returned pointer points into this
// value, so it is good only while the value lives and is not changed.
const JsonValue* JsonValue::member(std::string_view key) const
{
    const Object* object = asObject();
    if (!object)
        return nullptr;
    for (const auto& [name, value] : *object)
        if (name == key)
            return &value;
    return nullptr;
}

// A missing key and a member of another type both give null, so the caller cannot tell them apart
// here.
const std::string* JsonValue::memberString(std::string_view key) const
{
    const JsonValue* value = member(key);
    return value ? value->asString() : nullptr;
}

}  // namespace tdl::foundation
