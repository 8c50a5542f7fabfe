/*
 * Shows one total as three labels in a row: value, unit and state word. showSize and showCount
 * overwrite the first two, setFileState the third, and text joins whatever is not empty. The
 * labels are children of m_view, so no method that touches them may be called after a parent has
 * destroyed that widget.
 */
#include "ui/removal/presenters/RemoveTotalLabel.h"

#include "foundation/FileSize.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tdl::ui {

namespace {

// QLabel draws plain text in the WindowText role; the palette is copied, changed and set back so
// its other roles stay.
void setColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

RemoveTotalLabel::RemoveTotalLabel() : m_view(new QWidget), m_value(new QLabel), m_unit(new QLabel), m_state(new QLabel)
{
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_value->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeueMedium, 17));
    for (QLabel* label : {m_value, m_unit, m_state}) {
        label->setTextFormat(Qt::PlainText);
        if (label != m_value)
            label->setFont(FontsFactory::fontWithName(FontsFactory::FontName::system, 13));
        layout->addWidget(label, 0, Qt::AlignBaseline);
    }
    m_value->setObjectName(QStringLiteral("value"));
}

RemoveTotalLabel::~RemoveTotalLabel()
{
    // Null if a parent has already destroyed the view, and deleting null does nothing; a view
    // still alive goes here with its labels.
    delete m_view.data();
}

void RemoveTotalLabel::setFileState(const QString& state)
{
    m_state->setText(state);
}

void RemoveTotalLabel::showSize(std::int64_t bytes)
{
    const QString text = QString::fromStdString(foundation::FileSize::convertToStringFromFileSize(bytes));
    // "12 KB" gives the value "12" and the unit "KB", and in this two-word case zero bytes show
    // the digit 0, whatever the formatter wrote. Other text goes whole into the value, with no
    // unit.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 2) {
        m_value->setText(bytes == 0 ? QStringLiteral("0") : parts[0]);
        m_unit->setText(parts[1]);
    } else {
        m_value->setText(text);
        m_unit->clear();
    }
}

void RemoveTotalLabel::showCount(int count)
{
    m_value->setText(QString::number(count));
    m_unit->setText(count == 1 ? QStringLiteral("File") : QStringLiteral("Files"));
}

// Colours the value too, so a separate value colour has to be set after this.
void RemoveTotalLabel::setLabelsColor(const QColor& color)
{
    for (QLabel* label : {m_value, m_unit, m_state})
        setColor(label, color);
}

void RemoveTotalLabel::setValueColor(const QColor& color)
{
    setColor(m_value, color);
}

QString RemoveTotalLabel::text() const
{
    QStringList parts;
    for (QLabel* label : {m_value, m_unit, m_state})
        if (!label->text().isEmpty())
            parts << label->text();
    return parts.join(QLatin1Char(' '));
}

}  // namespace tdl::ui
