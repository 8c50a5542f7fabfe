#include "ui/views/markup/AttributedString.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tdl::ui {

AttributedString::AttributedString(QString text, TextAttributes attributes)
{
    append(text, attributes);
}

void AttributedString::append(const QString& text, const TextAttributes& attributes)
{
    if (text.isEmpty())
        return;
    if (!m_runs.empty() && m_runs.back().attributes == attributes)
        m_runs.back().length += text.size();
    else
        m_runs.push_back({m_text.size(), text.size(), attributes});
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

void AttributedString::fillDocument(QTextDocument& document) const
{
    document.clear();
    QTextCursor cursor(&document);
    for (const Run& run : m_runs)
        cursor.insertText(m_text.mid(run.start, run.length), run.attributes.charFormat());

    const auto first = attributesAt(0).paragraphStyle;
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(first && !first->wraps() ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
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
