#pragma once

#include <QColor>

namespace tdl::ui {

// Shared colours of the presenters' views.
class AppColors {
public:
    AppColors() = delete;
    // The white background of the content views of pages and shell screens.
    static QColor contentBackground() { return QColor(Qt::white); }
};

}  // namespace tdl::ui
