#pragma once

#include <QLabel>

namespace tdl::ui {

// A plain-text label whose text wraps onto several lines; its height follows
// the wrapped text at its width (heightForWidth), so a layout gives it exactly
// the lines it needs.
class MultilineWordWrapTextField final : public QLabel {
public:
    explicit MultilineWordWrapTextField(const QString& text = QString(), QWidget* parent = nullptr)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
};

}  // namespace tdl::ui
