#pragma once

#include "ui/views/text/UnsmoothedDrawing.h"

#include <QEvent>
#include <QLabel>

namespace tdl::ui {

// A label that draws its text without font smoothing. Plain text only.
class CrispLabel final : public QLabel {
public:
    explicit CrispLabel(const QString& text = QString(), QWidget* parent = nullptr) : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        keepUnsmoothed(*this);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            keepUnsmoothed(*this);
    }
};

}  // namespace tdl::ui
