/*
 * Measures and paints a capsule holding one or two counts. setSelectedDupsAllDups() turns the
 * counts into coloured texts, derives the width from them and moves the widget; paintEvent() later
 * places the same texts. The paddings are written out in both methods and have to agree, while the
 * font comes from badgeFont() for both.
 */
#include "ui/views/small/ColoredDupView.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tdl::ui {

namespace {

qreal widthOf(const QString& text)
{
    return QFontMetricsF(ColoredDupView::badgeFont()).horizontalAdvance(text);
}

}  // namespace

ColoredDupView::ColoredDupView(QWidget* parent) : QWidget(parent)
{
    resize(0, 20);
}

QFont ColoredDupView::badgeFont()
{
    QFont font = FontsFactory::fontWithName(FontsFactory::FontName::system, 13);
    font.setWeight(QFont::DemiBold);
    return font;
}

ColoredDupView::Text ColoredDupView::createWithStringAndColor(const QString& text, const QColor& color)
{
    return {text, color};
}

void ColoredDupView::setSelectedDupsAllDups(const std::optional<QString>& selected, const QString& all)
{
    const QColor settled = Palette::hex(QStringLiteral("46576c"));
    if (!selected || *selected == QLatin1String("0")) {
        m_selectedDuplicatesString.reset();
    } else {
        // Compared as numbers. Text that does not parse, such as a count with grouping separators,
        // reads as 0, so plain digits are expected.
        const bool everything = selected->toLongLong() == all.toLongLong();
        m_selectedDuplicatesString = createWithStringAndColor(
            QLatin1Char(' ') + *selected, everything ? settled : Palette::hex(QStringLiteral("3371c6")));
    }
    // The space after the total, like the one before the selected count, is part of the text and
    // so counts in the widths below.
    if (!all.isEmpty() && all != QLatin1String("0") && m_selectedDuplicatesString)
        m_duplicatesString = createWithStringAndColor(all + QLatin1Char(' '), settled);
    else
        m_duplicatesString = createWithStringAndColor(all, settled);

    // Texts of 20 and 30 px give 90: 10 px of padding, the first text, 10 px on either side of the
    // divider position at 40, the second text from 50 to 80, and 10 px again.
    const qreal w = m_selectedDuplicatesString
        ? widthOf(m_selectedDuplicatesString->text) + widthOf(m_duplicatesString.text) + 40
        : widthOf(m_duplicatesString.text) + 20;
    const qreal parentWidth = parentWidget() ? parentWidget()->width() : 0;
    // With a parent 300 px wide and w of 90, x becomes 200 and the right edge 290. The parent's
    // width is read at the time of the call.
    setGeometry(static_cast<int>(std::floor(parentWidth - w - 10)), y(), static_cast<int>(std::floor(w)), height());
    setCalculatedWidth(w);
}

void ColoredDupView::setCalculatedWidth(qreal width)
{
    m_calculatedWidth = width;
    // Makes a layout ask sizeHint() again; the repaint that follows is needed even when new digits
    // leave the width unchanged.
    updateGeometry();
    update();
}

QSize ColoredDupView::sizeHint() const
{
    return {static_cast<int>(std::ceil(m_calculatedWidth)), 20};
}

void ColoredDupView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = Palette::hex(QStringLiteral("b2c7d9"));
    // Half a pixel in at top and bottom, so the 1 px border fills whole pixel rows there instead
    // of blurring over two.
    const QRectF capsule(1, 0.5, width() - 2, height() - 1);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(capsule, 10, 10);
    painter.setFont(badgeFont());
    const QFontMetricsF metrics(badgeFont());
    // Centres the text vertically: height 20, ascent 13 and descent 3 give 15, so the text spans 2
    // to 18.
    const qreal baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    if (m_selectedDuplicatesString) {
        const qreal selectedWidth = widthOf(m_selectedDuplicatesString->text);
        painter.fillRect(QRectF(std::floor(selectedWidth + 20), 0, 1, height()), border);
        painter.setPen(m_selectedDuplicatesString->color);
        painter.drawText(QPointF(10, baseline), m_selectedDuplicatesString->text);
        painter.setPen(m_duplicatesString.color);
        painter.drawText(QPointF(selectedWidth + 30, baseline), m_duplicatesString.text);
    } else {
        painter.setPen(m_duplicatesString.color);
        painter.drawText(QPointF((width() - widthOf(m_duplicatesString.text)) * 0.5, baseline),
                         m_duplicatesString.text);
    }
}

}  // namespace tdl::ui
