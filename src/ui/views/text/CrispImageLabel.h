#pragma once

#include <QLabel>

namespace tdl::ui {

// An image view that draws exactly as the plain one.
class CrispImageLabel final : public QLabel {
public:
    using QLabel::QLabel;
};

}  // namespace tdl::ui
