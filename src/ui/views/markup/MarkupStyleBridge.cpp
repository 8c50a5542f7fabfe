/*
 * Collects attributes per tag name and applies them to parsed markup. The attribute setters pass
 * through setAttribute(), which creates a tag's style on first use and changes one attribute of
 * it. Styles must be set before convertString() is called, because a string already converted
 * holds its own copies. Plain text put into markup goes through prepareString(), whose entities
 * the parser decodes again.
 */
#include "ui/views/markup/MarkupStyleBridge.h"

#include "ui/views/markup/MarkupParser.h"

#include <set>

namespace tdl::ui {

namespace {

QString& defaultTagStorage()
{
    static QString tag;
    return tag;
}

}  // namespace

// An empty tag runs `set` twice, on the default style and on the entry under the empty name, so
// `set` must bear being repeated. try_emplace keeps an existing entry with its earlier attributes.
void MarkupStyleBridge::setAttribute(const QString& tag, const std::function<void(TextAttributes&)>& set)
{
    if (tag.isEmpty())
        set(m_defaultStyle.normal);
    auto [entry, inserted] = m_styles.try_emplace(tag, MarkupStyle{tag, {}});
    set(entry->second.normal);
}

void MarkupStyleBridge::setFont(const QFont& font, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.font = font; });
}

void MarkupStyleBridge::setKern(float kern, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.kern = kern; });
}

void MarkupStyleBridge::setBaselineOffset(float offset, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.baselineOffset = offset; });
}

void MarkupStyleBridge::setUnderlineStyle(int style, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.underlineStyle = style; });
}

void MarkupStyleBridge::setForegroundColor(const QColor& color, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.foregroundColor = color; });
}

void MarkupStyleBridge::setBackgroundColor(const QColor& color, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.backgroundColor = color; });
}

// Replaces the tag's whole paragraph style, indents and line breaking included, and goes through
// the virtual setParagraphStyle() so that an override sees it.
void MarkupStyleBridge::setDefaultParagraphStyleWithAlignment(TextAlignment alignment, const QString& tag)
{
    ParagraphStyle style;
    style.alignment = alignment;
    setParagraphStyle(style, tag);
}

void MarkupStyleBridge::setParagraphStyle(const ParagraphStyle& style, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.paragraphStyle = style; });
}

void MarkupStyleBridge::setLink(const QUrl& url, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.link = url; });
}

void MarkupStyleBridge::setCursor(Qt::CursorShape cursor, const QString& tag)
{
    setAttribute(tag, [&](TextAttributes& a) { a.cursor = cursor; });
}

AttributedString MarkupStyleBridge::convertString(const QString& markup) const
{
    const MarkupParser::Result parsed = MarkupParser::parse(markup);
    // Cut the text wherever a styled tag starts or ends; each piece gets the
    // default style, then the styles of the tags over it in opening order.
    std::set<qsizetype> cuts{0, parsed.text.size()};
    for (const auto& tag : parsed.tags) {
        if (m_styles.count(tag.name)) {
            cuts.insert(tag.start);
            cuts.insert(tag.end);
        }
    }
    AttributedString result;
    // Walks pairs of neighbouring cuts: "a<b>b</b>c" with a style for b has the cuts 0, 1, 2, 3
    // and gives three pieces. An empty text has the single cut 0 and gives none.
    for (auto it = cuts.begin(); std::next(it) != cuts.end(); ++it) {
        const qsizetype start = *it;
        const qsizetype end = *std::next(it);
        TextAttributes attributes = m_defaultStyle.normal;
        for (const auto& tag : parsed.tags) {
            if (tag.start <= start && end <= tag.end && tag.start < tag.end) {
                // A later tag wins where two give the same attribute, so among nested tags the
                // inner one decides.
                if (auto style = m_styles.find(tag.name); style != m_styles.end())
                    attributes = attributes.mergedWith(style->second.normal);
            }
        }
        result.append(parsed.text.mid(start, end - start), attributes);
    }
    return result;
}

QString MarkupStyleBridge::defaultTag()
{
    return defaultTagStorage();
}

void MarkupStyleBridge::setDefaultTag(const QString& tag)
{
    defaultTagStorage() = tag;
}

QString MarkupStyleBridge::prepareString(const QString& plain)
{
    QString escaped = plain;
    // Must come first: after the '<' step it would also escape the '&' of each new "&lt;". '>'
    // needs no entity, since only a '<' can open a tag.
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return escaped;
}

}  // namespace tdl::ui
