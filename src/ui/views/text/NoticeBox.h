#pragma once

#include <QString>

class QWidget;

namespace tdl::ui {

// A short message with one OK button, window-modal over `over` (or alone when
// there is none), opened without waiting; the text is always plain text, so
// a file or folder name in it is never taken as markup. Main thread.
class NoticeBox {
public:
    NoticeBox() = delete;
    static void show(QWidget* over, const QString& text);
};

}  // namespace tdl::ui
