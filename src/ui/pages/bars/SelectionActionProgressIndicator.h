#pragma once

#include "foundation/Executor.h"

#include <QWidget>

#include <memory>

namespace tdl::ui {

// A small turning arc beside a button that is busy. Its angle comes from the
// clock (one turn a second), and the clock's ticker repaints it while it
// turns, so a test's fake clock holds it still until stepped. Main thread.
class SelectionActionProgressIndicator final : public QWidget {
    Q_OBJECT
public:
    explicit SelectionActionProgressIndicator(std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_isAnimating; }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<foundation::Clock> m_clock;
    std::unique_ptr<foundation::Ticker> m_frameTicker;
    bool m_isAnimating = false;
};

}  // namespace tdl::ui
