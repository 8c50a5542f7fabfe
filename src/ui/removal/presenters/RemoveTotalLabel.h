#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <cstdint>

class QLabel;
class QWidget;

namespace tdl::ui {

// One total of the remove sheet: a number, its unit ("KB", "Files", ...)
// and a state word, coloured apart. Owns its view unless a parent took it.
// Main thread.
class RemoveTotalLabel final {
public:
    RemoveTotalLabel();
    ~RemoveTotalLabel();

    QWidget* view() const { return m_view; }
    void setFileState(const QString& state);
    // Bytes, in decimal units.
    void showSize(std::int64_t bytes);
    void showCount(int count);
    void setLabelsColor(const QColor& color);
    void setValueColor(const QColor& color);

    QString text() const;

private:
    QPointer<QWidget> m_view;
    QLabel* m_value;
    QLabel* m_unit;
    QLabel* m_state;
};

}  // namespace tdl::ui
