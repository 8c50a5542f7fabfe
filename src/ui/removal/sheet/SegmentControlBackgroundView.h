#pragma once

#include <QWidget>

namespace tdl::ui {

// The white rounded plate behind the sheet's view-mode control: its bounds
// inset by 1 pixel, corner radius 4. Main thread.
class SegmentControlBackgroundView final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tdl::ui
