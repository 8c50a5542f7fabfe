#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The expand or collapse button of the left column: a left arrow while the
// category list is expanded, a right arrow while it is collapsed.
class ButtonVCArrowLeftRight final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;

    void setUpView(const ViewSettings& settings) override
    {
        HoverCustomButton::setUpView(settings);
        showLeftArrow();
    }
    void showLeftArrow() { setImageSet(QStringLiteral("btn_arrow_left")); }
    void showRightArrow() { setImageSet(QStringLiteral("btn_arrow_right")); }
};

}  // namespace tdl::ui
