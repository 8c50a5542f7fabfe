#pragma once

#include "ui/views/buttons/kinds/AccentButton.h"

namespace tdl::ui {

// The review-and-remove action of a page's selection bar: looks like
// AccentButton, and only a single click fires it (a second or third click of
// a quick series is dropped, so a double click opens the sheet once).
class ReviewAndRemoveButton final : public AccentButton {
public:
    using AccentButton::AccentButton;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Clicks of the current series, counted from the events' own timestamps.
    int m_clickCount = 0;
    quint64 m_lastPressTimestamp = 0;
    QPointF m_lastPressPosition;
    bool m_pressDropped = false;
};

}  // namespace tdl::ui
