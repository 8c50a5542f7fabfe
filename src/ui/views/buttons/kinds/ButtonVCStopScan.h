#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The stop-scan button of the left column.
class ButtonVCStopScan final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;
    void setUpView(const ViewSettings& settings) override
    {
        HoverCustomButton::setUpView(settings);
        setImageSet(QStringLiteral("btn_stop_scan"));
    }
};

}  // namespace tdl::ui
