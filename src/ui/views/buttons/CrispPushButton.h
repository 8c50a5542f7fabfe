#pragma once

#include "ui/views/text/UnsmoothedDrawing.h"

#include <QEvent>
#include <QPushButton>

namespace tdl::ui {

// A push button whose title is drawn without font smoothing.
class CrispPushButton final : public QPushButton {
public:
    explicit CrispPushButton(const QString& title = QString(), QWidget* parent = nullptr) : QPushButton(title, parent)
    {
        keepUnsmoothed(*this);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            keepUnsmoothed(*this);
    }
};

}  // namespace tdl::ui
