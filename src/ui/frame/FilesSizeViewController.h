#pragma once

#include <QWidget>

class QLabel;

namespace tdl::ui {

// Three plain-text fields in a row: the number, its unit and the state word.
// Main thread.
class FilesSizeViewController final : public QWidget {
    Q_OBJECT
public:
    // What the number is; the presenter picks it by the call it gets.
    enum class ValueType {
        logicalSize,
        count
    };

    explicit FilesSizeViewController(QWidget* parent = nullptr);

    QLabel& sizeField() const { return *m_sizeField; }
    QLabel& sizeMetricField() const { return *m_sizeMetricField; }
    QLabel& stateField() const { return *m_stateField; }

    // The text colour of one field.
    static void setTextColor(QLabel& field, const QColor& color);
    // The field's text colour as set last.
    static QColor textColor(const QLabel& field);

private:
    QLabel* m_sizeField;
    QLabel* m_sizeMetricField;
    QLabel* m_stateField;
};

}  // namespace tdl::ui
