/*
 * Builds a row of three labels that share a baseline, and colours each one through its palette.
 */
#include "ui/frame/FilesSizeViewController.h"

#include "ui/views/fonts/FontsFactory.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tdl::ui {

namespace {

QLabel* makeField(const QString& name, FontsFactory::FontName face, qreal size)
{
    auto* field = new QLabel;
    field->setObjectName(name);
    // Plain text makes the label show markup characters as they are.
    field->setTextFormat(Qt::PlainText);
    field->setFont(FontsFactory::fontWithName(face, size));
    field->setAlignment(Qt::AlignLeft | Qt::AlignBaseline);
    return field;
}

}  // namespace

FilesSizeViewController::FilesSizeViewController(QWidget* parent)
    : QWidget(parent),
      m_sizeField(makeField(QStringLiteral("sizeField"), FontsFactory::FontName::helveticaNeueMedium, 18)),
      m_sizeMetricField(makeField(QStringLiteral("sizeMetricField"), FontsFactory::FontName::helveticaNeue, 13)),
      m_stateField(makeField(QStringLiteral("stateField"), FontsFactory::FontName::helveticaNeue, 13))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The labels were made without a parent; adding them to this widget's layout makes them its
    // children, so they are deleted with it.
    layout->addWidget(m_sizeField, 0, Qt::AlignBaseline);
    layout->addWidget(m_sizeMetricField, 0, Qt::AlignBaseline);
    layout->addWidget(m_stateField, 0, Qt::AlignBaseline);
    // The stretch takes the spare width, which keeps the fields together at the left.
    layout->addStretch(1);
}

void FilesSizeViewController::setTextColor(QLabel& field, const QColor& color)
{
    // palette() gives a const reference, so a copy is changed and set back; the field's other
    // colours stay as they were.
    QPalette palette = field.palette();
    palette.setColor(QPalette::WindowText, color);
    field.setPalette(palette);
}

QColor FilesSizeViewController::textColor(const QLabel& field)
{
    return field.palette().color(QPalette::WindowText);
}

}  // namespace tdl::ui
