/*
 * Turns markup into plain text and tag ranges in one pass from left to right. At a '<' or '&' the
 * parser asks a reader for a whole tag or entity; when that yields nothing, the character is
 * copied as it is and the scan moves on by one. Range positions count UTF-16 units of the text
 * produced, not of the markup.
 */
#include "ui/views/markup/MarkupParser.h"

#include <optional>

namespace tdl::ui {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

struct Tag {
    QString name;
    bool closing = false;
    bool selfClosing = false;
    qsizetype length = 0;  // characters from '<' to '>' inclusive
};

// The tag starting at `at` (a '<'), or none when the text there is no tag.
std::optional<Tag> readTag(const QString& s, qsizetype at)
{
    qsizetype i = at + 1;
    Tag tag;
    if (i < s.size() && s[i] == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    // A letter must follow directly, so in "a < b" the '<' stays text.
    if (i >= s.size() || !s[i].isLetter())
        return std::nullopt;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    tag.name = s.mid(nameStart, i - nameStart);
    if (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('>') && s[i] != QLatin1Char('/'))
        return std::nullopt;
    // Attributes: skip to the '>' that is not inside quotes.
    QChar quote;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('<')) {
            // A second '<' outside quotes makes the first one literal; the scan in parse() later
            // reaches this one and tries it as a tag of its own.
            return std::nullopt;
        } else if (c == QLatin1Char('>')) {
            tag.selfClosing = i > at + 1 && s[i - 1] == QLatin1Char('/');
            tag.length = i - at + 1;
            return tag;
        }
    }
    return std::nullopt;
}

// The entity starting at `at` (a '&'): the text it stands for and its length.
std::optional<std::pair<QString, qsizetype>> readEntity(const QString& s, qsizetype at)
{
    const qsizetype semicolon = s.indexOf(QLatin1Char(';'), at + 1);
    // Allows at most nine characters between '&' and ';', so a stray '&' is not paired with a
    // distant ';'. The last code point in hex, "&#x10FFFF;", needs eight.
    if (semicolon < 0 || semicolon - at > 10)
        return std::nullopt;
    const QString body = s.mid(at + 1, semicolon - at - 1);
    const qsizetype length = semicolon - at + 1;
    if (body == QLatin1String("amp"))
        return std::pair{QStringLiteral("&"), length};
    if (body == QLatin1String("lt"))
        return std::pair{QStringLiteral("<"), length};
    if (body == QLatin1String("gt"))
        return std::pair{QStringLiteral(">"), length};
    if (body == QLatin1String("quot"))
        return std::pair{QStringLiteral("\""), length};
    if (body == QLatin1String("apos"))
        return std::pair{QStringLiteral("'"), length};
    if (body.startsWith(QLatin1Char('#')) && body.size() > 1) {
        bool ok = false;
        const bool hex = body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X');
        const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
        // Surrogate halves and values past the last code point are not characters, and 0 is
        // refused too; the entity then stays literal.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        const char32_t c = code;
        return std::pair{QString::fromUcs4(&c, 1), length};
    }
    return std::nullopt;
}

}  // namespace

MarkupParser::Result MarkupParser::parse(const QString& markup)
{
    Result result;
    // Indexes into result.tags of the tags still open, innermost last.
    std::vector<std::size_t> open;
    qsizetype i = 0;
    while (i < markup.size()) {
        const QChar c = markup[i];
        if (c == QLatin1Char('<')) {
            if (auto tag = readTag(markup, i)) {
                // Handled before nesting, so a line break gets no range and waits for no end tag;
                // "</br>" adds nothing to the text.
                if (tag->name == QLatin1String("br")) {
                    if (!tag->closing)
                        result.text += QLatin1Char('\n');
                } else if (tag->closing) {
                    // Closes the innermost open tag of that name and leaves the others open, so
                    // ranges may overlap: "<b>x<i>y</b>z</i>" gives b 0 to 2 and i 1 to 3. An end
                    // tag without a partner is dropped.
                    for (auto it = open.rbegin(); it != open.rend(); ++it) {
                        if (result.tags[*it].name == tag->name) {
                            result.tags[*it].end = result.text.size();
                            // erase() needs a forward iterator, and base() of the next reverse
                            // iterator points at the same element as `it`. The loop must stop
                            // here, since erasing invalidates `it`.
                            open.erase(std::next(it).base());
                            break;
                        }
                    }
                } else if (!tag->selfClosing) {
                    open.push_back(result.tags.size());
                    // The end stays -1 until an end tag or the end of the text sets it.
                    result.tags.push_back({tag->name, result.text.size(), -1});
                }
                i += tag->length;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            if (auto entity = readEntity(markup, i)) {
                result.text += entity->first;
                i += entity->second;
                continue;
            }
        }
        result.text += c;
        ++i;
    }
    for (std::size_t index : open)
        result.tags[index].end = result.text.size();
    return result;
}

}  // namespace tdl::ui
