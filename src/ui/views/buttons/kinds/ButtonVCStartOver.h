#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The start-over (rescan) button of the left column.
class ButtonVCStartOver final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;
    void setUpView(const ViewSettings& settings) override
    {
        HoverCustomButton::setUpView(settings);
        setImageSet(QStringLiteral("btn_start_over"));
    }
};

}  // namespace tdl::ui
