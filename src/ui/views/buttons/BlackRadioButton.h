#pragma once

#include <QRadioButton>

namespace tdl::ui {

// A radio button whose title is always black, whatever the palette says.
class BlackRadioButton final : public QRadioButton {
public:
    explicit BlackRadioButton(const QString& title = QString(), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return text(); }
    void restyleTitle();
};

}  // namespace tdl::ui
