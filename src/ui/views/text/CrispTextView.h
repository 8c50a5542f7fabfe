#pragma once

#include "ui/views/text/UnsmoothedDrawing.h"

#include <QEvent>
#include <QTextEdit>

namespace tdl::ui {

// A text view that draws its text without font smoothing; views drawn beside
// it keep theirs.
class CrispTextView final : public QTextEdit {
public:
    explicit CrispTextView(QWidget* parent = nullptr) : QTextEdit(parent) { keepUnsmoothed(*this); }

protected:
    void changeEvent(QEvent* event) override
    {
        QTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            keepUnsmoothed(*this);
    }
};

}  // namespace tdl::ui
