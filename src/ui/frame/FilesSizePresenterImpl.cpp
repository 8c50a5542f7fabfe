/*
 * Turns sizes, counts and a state word into the texts and colours of a three-field view that the
 * presenter creates and deletes.
 */
#include "ui/frame/FilesSizePresenterImpl.h"

#include "foundation/FileSize.h"

#include <QLabel>

namespace tdl::ui {

FilesSizePresenterImpl::FilesSizePresenterImpl() : m_vc(new FilesSizeViewController)
{}

FilesSizePresenterImpl::~FilesSizePresenterImpl()
{
    // If a parent widget has already destroyed the view, the QPointer is null and this does
    // nothing.
    delete m_vc.data();
}

void FilesSizePresenterImpl::setFileState(const QString& state)
{
    m_fileState = state;
    m_vc->stateField().setText(state);
}

void FilesSizePresenterImpl::setColor(const QColor& color)
{
    FilesSizeViewController::setTextColor(m_vc->stateField(), color);
    FilesSizeViewController::setTextColor(m_vc->sizeField(), color);
    FilesSizeViewController::setTextColor(m_vc->sizeMetricField(), color);
}

void FilesSizePresenterImpl::setValueColor(const QColor& color)
{
    FilesSizeViewController::setTextColor(m_vc->sizeField(), color);
}

void FilesSizePresenterImpl::setUnitsColor(const QColor& color)
{
    FilesSizeViewController::setTextColor(m_vc->sizeMetricField(), color);
    FilesSizeViewController::setTextColor(m_vc->stateField(), color);
}

void FilesSizePresenterImpl::setSize(std::int64_t bytes)
{
    const QString text = QString::fromStdString(foundation::FileSize::convertToStringFromFileSize(bytes));
    const QStringList parts = text.split(QLatin1Char(' '));
    // Text with exactly one space is split into number and unit: "12.3 MB" gives "12.3" and "MB".
    // For zero bytes the number is always written as "0", whatever the formatter put there.
    if (parts.size() == 2) {
        m_vc->sizeField().setText(bytes == 0 ? QStringLiteral("0") : parts[0]);
        m_vc->sizeMetricField().setText(parts[1]);
    } else {
        // Text of another shape goes whole into the number field, and the unit is cleared so that
        // the previous one does not stay beside it.
        m_vc->sizeField().setText(text);
        m_vc->sizeMetricField().clear();
    }
}

void FilesSizePresenterImpl::setCount(std::size_t count)
{
    m_vc->sizeField().setText(QString::number(count));
    m_vc->sizeMetricField().setText(count == 1 ? QStringLiteral("File") : QStringLiteral("Files"));
}

}  // namespace tdl::ui
