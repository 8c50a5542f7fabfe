#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The small start-over button of the collapsed left column.
class ButtonVCStartOverSmall final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;
    void setUpView(const ViewSettings& settings) override
    {
        HoverCustomButton::setUpView(settings);
        setImageSet(QStringLiteral("btn_start_over_small"));
    }
};

}  // namespace tdl::ui
