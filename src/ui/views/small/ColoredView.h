#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tdl::ui {

// A plain view filled with one colour: backgrounds, dividers, containers.
// Without a colour it paints nothing. Main thread.
class ColoredView : public QWidget {
    Q_OBJECT
public:
    explicit ColoredView(QWidget* parent = nullptr) : QWidget(parent) {}

    std::optional<QColor> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<QColor> color)
    {
        m_backgroundColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_backgroundColor;
};

}  // namespace tdl::ui
