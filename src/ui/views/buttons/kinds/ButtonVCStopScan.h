#pragma once

#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

// The stop-scan button of the left column.
class ButtonVCStopScan final : public HoverCustomButton {
public:
    using HoverCustomButton::HoverCustomButton;
    void awakeFromNib(const NibSettings& settings) override
    {
        HoverCustomButton::awakeFromNib(settings);
        setImageSet(QStringLiteral("btn_stop_scan"));
    }
};

}  // namespace tdl::ui
