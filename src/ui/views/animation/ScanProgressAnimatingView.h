#pragma once

#include "ui/views/animation/WaterInSphereAnimation.h"

#include <QWidget>

#include <memory>

namespace tdl::ui {

// The host of a progress sphere: shows it, centred where the view's middle is
// when the view is shown, while the view is on screen. Time comes from a
// clock, so tests step it; the clock's ticker repaints while it is shown.
// Main thread.
class ScanProgressAnimatingView final : public QWidget {
    Q_OBJECT
public:
    explicit ScanProgressAnimatingView(std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);

    WaterInSphereAnimation& animation() { return m_animation; }
    const std::shared_ptr<foundation::Clock>& clock() const { return m_clock; }
    QSize sizeHint() const override { return {360, 360}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<foundation::Clock> m_clock;
    WaterInSphereAnimation m_animation;
    std::unique_ptr<foundation::Ticker> m_frameTicker;
};

}  // namespace tdl::ui
