#pragma once

#include <QAbstractButton>

namespace tdl::ui {

// A button that reads as a link: an underlined dark-blue title and the
// pointing-hand cursor over all of it. Plain text. Main thread.
class DarkBlueUnderlineTitleButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit DarkBlueUnderlineTitleButton(const QString& title = QString(), QWidget* parent = nullptr);

    static QColor darkBlue();
    void setTitle(const QString& title);
    // Restyles the title in this colour, underlined.
    void setSelfColor(const QColor& color);
    QColor selfColor() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

}  // namespace tdl::ui
