#pragma once

#include "ui/views/markup/TextAttributes.h"

#include <QString>

namespace tdl::ui {

// The look of one tag of a markup text: its name and the attributes of its
// text. Copied on assignment.
struct MarkupStyle {
    QString name;
    TextAttributes normal;

    bool operator==(const MarkupStyle&) const = default;
};

}  // namespace tdl::ui
