/*
 * Keeps one text together with a list of attribute runs and hands both to Qt's text engines. Runs
 * are made in append(); the recolouring and alignment methods rewrite attributes in place and
 * leave the run boundaries alone. Measuring and drawing build a fresh QTextLayout on each call, so
 * no layout is cached, while fillDocument() writes the runs into a QTextDocument for text of
 * several blocks.
 */
#include "ui/views/markup/AttributedString.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tdl::ui {

AttributedString::AttributedString(QString text, TextAttributes attributes)
{
    append(text, attributes);
}

// Grows the last run when the attributes are equal, so a new run starts only where the look
// changes. Empty text adds no run, so its attributes are not kept.
void AttributedString::append(const QString& text, const TextAttributes& attributes)
{
    if (text.isEmpty())
        return;
    if (!m_runs.empty() && m_runs.back().attributes == attributes)
        m_runs.back().length += text.size();
    else
        m_runs.push_back({m_text.size(), text.size(), attributes});
    // Comes after the run is made, because a run starts at the old size: "ab" and then a
    // differently styled "c" give runs (0, 2) and (2, 1).
    m_text += text;
}

TextAttributes AttributedString::attributesAt(qsizetype index) const
{
    for (const Run& run : m_runs) {
        if (index >= run.start && index < run.start + run.length)
            return run.attributes;
    }
    return {};
}

void AttributedString::setForegroundColor(const QColor& color)
{
    for (Run& run : m_runs)
        run.attributes.foregroundColor = color;
}

// The copied style replaces that of every run, so indents that differed between runs become those
// of the first style found. An empty text has no runs and keeps nothing.
void AttributedString::setAlignment(TextAlignment alignment)
{
    ParagraphStyle style;
    for (const Run& run : m_runs) {
        if (run.attributes.paragraphStyle) {
            style = *run.attributes.paragraphStyle;
            break;
        }
    }
    style.alignment = alignment;
    for (Run& run : m_runs)
        run.attributes.paragraphStyle = style;
}

QList<QTextLayout::FormatRange> AttributedString::formatRanges() const
{
    QList<QTextLayout::FormatRange> ranges;
    for (const Run& run : m_runs)
        ranges.append({static_cast<int>(run.start), static_cast<int>(run.length), run.attributes.charFormat()});
    return ranges;
}

namespace {

// One line of `text` laid out with `formats`, unlimited in width.
void layOutLine(QTextLayout& layout, const QFont& base, Qt::Alignment alignment, qreal width)
{
    layout.setFont(base);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(width);
    layout.endLayout();
}

}  // namespace

QSizeF AttributedString::naturalSize(const QFont& base) const
{
    if (m_text.isEmpty())
        return {0, 0};
    QTextLayout layout(m_text);
    layout.setFormats(formatRanges());
    layOutLine(layout, attributesAt(0).effectiveFont(base), Qt::AlignLeft, 1e6);
    const QTextLine line = layout.lineAt(0);
    return {line.naturalTextWidth(), line.height()};
}

void AttributedString::drawLine(QPainter& painter, const QRectF& rect, const QFont& base, Qt::Alignment alignment,
                                bool elide) const
{
    if (m_text.isEmpty() || rect.width() <= 0)
        return;
    const TextAttributes first = attributesAt(0);
    const QFont font = first.effectiveFont(base);
    QTextLayout layout(m_text);
    layout.setFormats(formatRanges());
    layOutLine(layout, font, alignment, rect.width());
    if (elide && layout.lineAt(0).naturalTextWidth() > rect.width()) {
        // Eliding keeps the look of the start of the text for all of it.
        const QString elided = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, rect.width());
        QTextLayout short_(elided);
        short_.setFormats({{0, static_cast<int>(elided.size()), first.charFormat()}});
        layOutLine(short_, font, alignment, rect.width());
        const QTextLine line = short_.lineAt(0);
        const qreal y = rect.center().y() - line.height() / 2 - first.baselineOffset.value_or(0);
        short_.draw(&painter, QPointF(rect.left(), y));
        return;
    }
    const QTextLine line = layout.lineAt(0);
    // A smaller y is higher, so the offset is subtracted: centre 15, line height 20 and offset 2
    // give 15 - 10 - 2 = 3.
    const qreal y = rect.center().y() - line.height() / 2 - first.baselineOffset.value_or(0);
    painter.save();
    // Cuts at the sides only: a line height of slack above and below leaves room for raised text,
    // and intersecting respects the caller's clip.
    painter.setClipRect(rect.adjusted(0, -line.height(), 0, line.height()), Qt::IntersectClip);
    layout.draw(&painter, QPointF(rect.left(), y));
    painter.restore();
}

void AttributedString::fillDocument(QTextDocument& document) const
{
    document.clear();
    QTextCursor cursor(&document);
    for (const Run& run : m_runs)
        cursor.insertText(m_text.mid(run.start, run.length), run.attributes.charFormat());

    const auto first = attributesAt(0).paragraphStyle;
    QTextOption option = document.defaultTextOption();
    // Wrapping is an option of the whole document, so the style at the start of the text decides
    // it; without one the text wraps.
    option.setWrapMode(first && !first->wraps() ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // insertText() turns a line feed into a block boundary that takes one position, so block
        // positions are also indexes into m_text.
        const auto style = attributesAt(block.position()).paragraphStyle;
        if (!style)
            continue;
        QTextBlockFormat format;
        format.setAlignment(style->qtAlignment());
        format.setLeftMargin(style->headIndent);
        format.setTextIndent(style->firstLineHeadIndent - style->headIndent);
        if (style->tailIndent < 0)
            format.setRightMargin(-style->tailIndent);
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(format);
    }
}

}  // namespace tdl::ui
