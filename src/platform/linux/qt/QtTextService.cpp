/*
 * Answers questions about UTF-8 text by decoding it to QString, letting Qt Core do the Unicode or
 * locale work, and encoding the result back. Normalising and lowercasing first check that the
 * bytes are valid, while the two case-insensitive operations share one folded form of their
 * inputs. A pattern is compiled once into an immutable object, which reports its matches as byte
 * offsets into the caller's text, not as UTF-16 positions. Numbers and dates follow the default
 * QLocale, and dates also the local time zone.
 */
#include "platform/linux/qt/QtTextService.h"

#include "foundation/AsciiText.h"
#include "platform/linux/qt/QtStrings.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <chrono>

namespace tdl::platform {

namespace {

// Stateless makes a sequence cut off at the end of the text count as an error, instead of being
// held back for a following chunk.
bool isValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy proxy, and the work is done on conversion to QString. With `auto`
    // here, hasError() would be asked before anything was decoded.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

// Folded and composed, so that case and composition do not tell texts apart.
// QString's folding maps one character to one; going through upper case
// first gives the full folding ("ß" to "ss"). Composed again at the end, as
// the case mappings may leave combining marks.
QString comparable(std::string_view text)
{
    // "STRASSE" and "straße" both end as "strasse".
    return fromUtf8(text)
        .normalized(QString::NormalizationForm_C)
        .toUpper()
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

// Byte offset in the UTF-8 text of a UTF-16 offset in its decoded form. The
// text is valid UTF-8 here, so the re-encoded prefix has the original length.
std::size_t utf8Offset(const QString& text, qsizetype utf16Offset)
{
    // For "éa", the UTF-16 offset 1 gives 2, as "é" takes two bytes. Each call encodes the prefix
    // again, so its cost grows with the offset.
    return static_cast<std::size_t>(QStringView(text).left(utf16Offset).toUtf8().size());
}

class QtTextRegex final : public TextRegex {
public:
    explicit QtTextRegex(QRegularExpression expression) : m_expression(std::move(expression)) {}

    bool matches(std::string_view text) const override { return m_expression.match(fromUtf8(text)).hasMatch(); }

    std::optional<TextMatch> firstMatch(std::string_view text, std::size_t from) const override
    {
        // A start equal to the size is allowed, since an empty match at the very end is still
        // possible.
        if (from > text.size())
            return std::nullopt;
        const QString decoded = fromUtf8(text);
        // The start as a UTF-16 offset: the decoded length of the bytes before it.
        const qsizetype start = fromUtf8(text.substr(0, from)).size();
        // The whole text is searched from an offset, not a cut-off tail, so that lookbehind and
        // "^" still see what comes before the start.
        const QRegularExpressionMatch match = m_expression.match(decoded, start);
        if (!match.hasMatch())
            return std::nullopt;
        TextMatch result;
        // In "é=1", a group holding "1" spans 2 to 3 in UTF-16 and 3 to 4 in bytes, which gives
        // {3, 1}.
        const auto span = [&](int group) {
            const std::size_t begin = utf8Offset(decoded, match.capturedStart(group));
            const std::size_t end = utf8Offset(decoded, match.capturedEnd(group));
            return TextMatch::Span{begin, end - begin};
        };
        result.whole = span(0);
        for (int group = 1; group <= m_expression.captureCount(); ++group) {
            // A group that took no part has the start -1. It still gets an entry, so that group n
            // stays at index n - 1; a group that matched empty text gets a span of length 0
            // instead.
            if (match.capturedStart(group) < 0)
                result.groups.emplace_back(std::nullopt);
            else
                result.groups.emplace_back(span(group));
        }
        return result;
    }

private:
    QRegularExpression m_expression;
};

// Every style but longStyle gives the short format, so callers must rule out `none` first.
QLocale::FormatType formatType(DateFormatStyle style)
{
    return style == DateFormatStyle::longStyle ? QLocale::LongFormat : QLocale::ShortFormat;
}

}  // namespace

std::string QtTextService::normalized(std::string_view text, NormalizationForm form) const
{
    // Decoding would turn bad bytes into U+FFFD; a file name must not change.
    if (!isValidUtf8(text))
        return std::string(text);
    const auto qtForm = form == NormalizationForm::nfd ? QString::NormalizationForm_D : QString::NormalizationForm_C;
    return toStdString(fromUtf8(text).normalized(qtForm));
}

std::string QtTextService::lowercased(std::string_view text) const
{
    // Invalid text skips the decoding, which would replace its bad bytes.
    if (!isValidUtf8(text))
        return foundation::lowerAscii(text);
    return toStdString(fromUtf8(text).toLower());
}

int QtTextService::compareCaseInsensitive(std::string_view a, std::string_view b) const
{
    // Both sides are already folded, so a plain comparison is enough. The order is that of UTF-16
    // code units, not a locale's alphabetical order.
    const int order = QString::compare(comparable(a), comparable(b), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool QtTextService::containsCaseInsensitive(std::string_view haystack, std::string_view needle) const
{
    // An empty needle is found in every haystack.
    return comparable(haystack).contains(comparable(needle), Qt::CaseSensitive);
}

std::size_t QtTextService::graphemeCount(std::string_view text) const
{
    const QString decoded = fromUtf8(text);
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, decoded);
    std::size_t count = 0;
    // Each step ends one grapheme, and -1 follows the end of the text: "e" with a combining accent
    // counts as 1, empty text as 0.
    while (boundaries.toNextBoundary() >= 0)
        ++count;
    return count;
}

foundation::Result<std::shared_ptr<const TextRegex>, RegexError> QtTextService::makeRegex(std::string_view pattern,
                                                                                          RegexOptions options) const
{
    QRegularExpression::PatternOptions qtOptions = QRegularExpression::UseUnicodePropertiesOption;
    if (options.caseInsensitive)
        qtOptions |= QRegularExpression::CaseInsensitiveOption;
    const QString decodedPattern = fromUtf8(pattern);
    QRegularExpression expression(decodedPattern, qtOptions);
    if (!expression.isValid()) {
        // Clamped to the pattern's bounds before it becomes a byte offset into the caller's UTF-8
        // pattern.
        const qsizetype offset = std::min(expression.patternErrorOffset(), decodedPattern.size());
        return foundation::Failure{RegexError{toStdString(expression.errorString()),
                                              utf8Offset(decodedPattern, std::max<qsizetype>(offset, 0))}};
    }
    // Compiles now, so that the first match does not have to pay for it.
    expression.optimize();
    return std::shared_ptr<const TextRegex>(std::make_shared<QtTextRegex>(std::move(expression)));
}

std::string QtTextService::formatNumber(double value, int maxFractionDigits) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', std::max(maxFractionDigits, 0));
    const QString point = locale.decimalPoint();
    const QString zero = locale.zeroDigit();
    // Zeros are stripped only behind a decimal point, or 100 would become 1. With two digits, 2.5
    // goes from "2.50" to "2.5", and 3 from "3.00" over "3." to "3". The point and the zero come
    // from the locale, whose digits need not be ASCII.
    if (maxFractionDigits > 0 && text.contains(point)) {
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return toStdString(text);
}

std::string QtTextService::formatDate(foundation::StoredDate date, DateFormatStyle dateStyle,
                                      DateFormatStyle timeStyle) const
{
    // floor rounds towards the past for dates before 1970 too, where a plain cast would round
    // towards zero.
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(date.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime();
    const QLocale locale;
    QString text;
    if (dateStyle != DateFormatStyle::none)
        text = locale.toString(local.date(), formatType(dateStyle));
    if (timeStyle != DateFormatStyle::none) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += locale.toString(local.time(), formatType(timeStyle));
    }
    return toStdString(text);
}

}  // namespace tdl::platform
