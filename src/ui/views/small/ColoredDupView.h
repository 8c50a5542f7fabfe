#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace tdl::ui {

// The selected-of-all badge of group rows: a white capsule showing how many
// copies of a group are selected and how many there are, sized to its digits
// and kept 10 px from the right edge of its parent. Main thread.
class ColoredDupView final : public QWidget {
    Q_OBJECT
public:
    struct Text {
        QString text;
        QColor color;
    };

    explicit ColoredDupView(QWidget* parent = nullptr);

    // Counts as decimal text; a selected count that is absent or "0" shows the total alone.
    void setSelectedDupsAllDups(const std::optional<QString>& selected, const QString& all);
    static Text createWithStringAndColor(const QString& text, const QColor& color);

    const std::optional<Text>& selectedDuplicatesString() const { return m_selectedDuplicatesString; }
    const Text& duplicatesString() const { return m_duplicatesString; }
    qreal calculatedWidth() const { return m_calculatedWidth; }
    void setCalculatedWidth(qreal width);
    void setInitialIntrinsicContentWidth() { setCalculatedWidth(0); }

    QSize sizeHint() const override;
    static QFont badgeFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Text> m_selectedDuplicatesString;
    Text m_duplicatesString;
    qreal m_calculatedWidth = 0;
};

}  // namespace tdl::ui
