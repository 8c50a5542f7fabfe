#pragma once

#include "ui/views/colors/Palette.h"
#include "ui/views/small/ColoredView.h"

namespace tdl::ui {

// A thin line in the separator colour; give it a height (or width) of 1.
class SeparatorView final : public ColoredView {
    Q_OBJECT
public:
    explicit SeparatorView(QWidget* parent = nullptr) : ColoredView(parent)
    {
        setBackgroundColor(Palette::hex(QStringLiteral("eaebf1")));
    }
};

}  // namespace tdl::ui
