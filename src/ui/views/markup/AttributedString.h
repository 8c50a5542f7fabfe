#pragma once

#include "ui/views/markup/TextAttributes.h"

#include <QList>
#include <QString>
#include <QTextLayout>

#include <vector>

class QPainter;
class QTextDocument;

namespace tdl::ui {

// A plain text with attributes over ranges of it: the result of converting a
// markup text. The runs cover the text from start to end without gaps.
class AttributedString {
public:
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    // The whole text with one set of attributes.
    explicit AttributedString(QString text, TextAttributes attributes = {});

    const QString& text() const { return m_text; }
    const std::vector<Run>& runs() const { return m_runs; }
    bool isEmpty() const { return m_text.isEmpty(); }

    // Appends text with its attributes.
    void append(const QString& text, const TextAttributes& attributes);
    // The attributes at a position (none past the end).
    TextAttributes attributesAt(qsizetype index) const;

    // Gives the whole text one foreground colour, keeping its other attributes.
    void setForegroundColor(const QColor& color);
    // Gives the whole text one paragraph style with this alignment: a copy of
    // the paragraph style of its earliest run that has one, else a new one.
    void setAlignment(TextAlignment alignment);

    // Qt's formats for a QTextLayout over text().
    QList<QTextLayout::FormatRange> formatRanges() const;
    // The size of the text on one line, in pixels; (0, 0) for an empty text.
    // Runs without a font use `base`.
    QSizeF naturalSize(const QFont& base) const;
    // Draws the text on one line into `rect`, centred vertically and raised by
    // the baseline offset at its start. Text wider than the rectangle is
    // elided at its end when `elide` is set, else clipped. Runs without a
    // colour use the painter's pen.
    void drawLine(QPainter& painter, const QRectF& rect, const QFont& base, Qt::Alignment alignment, bool elide) const;

    // Replaces the document's content with this text: one block per line,
    // each block laid out by the paragraph style at its start, links as anchors.
    void fillDocument(QTextDocument& document) const;

    bool operator==(const AttributedString&) const = default;

private:
    QString m_text;
    std::vector<Run> m_runs;
};

}  // namespace tdl::ui
