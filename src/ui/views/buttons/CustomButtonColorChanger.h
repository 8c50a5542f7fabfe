#pragma once

#include "ui/views/buttons/CustomButtonStyleModifier.h"

#include <QColor>
#include <QObject>

namespace tdl::ui {

class CustomButton;

// Restyles a button's text colour; a button's clicked signal can be connected
// to changeButton. Main thread.
class CustomButtonColorChanger final : public QObject, public CustomButtonStyleModifier {
    Q_OBJECT
public:
    using QObject::QObject;

    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    void modify(CustomButtonStyle& style) const override;

public Q_SLOTS:
    // Nothing without a button.
    void changeButton(tdl::ui::CustomButton* button);

private:
    QColor m_color = Qt::white;
};

}  // namespace tdl::ui
