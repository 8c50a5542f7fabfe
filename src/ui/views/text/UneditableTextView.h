#pragma once

#include <QTextBrowser>

namespace tdl::ui {

// A read-only text view that never takes the keyboard focus, shows no
// selection and never follows a link itself: link clicks only reach its
// owner through anchorClicked.
class UneditableTextView final : public QTextBrowser {
    Q_OBJECT
public:
    explicit UneditableTextView(QWidget* parent = nullptr);
};

}  // namespace tdl::ui
