#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The small stop-scan button of the collapsed left column.
class ButtonVCStopScanSmall final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;
    void setUpView(const ViewSettings& settings) override
    {
        HoverCustomButton::setUpView(settings);
        setImageSet(QStringLiteral("btn_stop_scan_small"));
    }
};

}  // namespace tdl::ui
