#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMessageBox;
class QWidget;

namespace tdl::ui {

// Alerts in the application's style: a message, an informative text shown
// literally (never as markup or a format), and up to three buttons. An absent
// default button gets "OK". The caller opens the alert (window-modal with
// open()) and owns it. Main thread.
class ColoredAlert {
public:
    ColoredAlert() = delete;

    // The alert's answers, by button.
    enum Return {
        defaultReturn = 1,
        alternateReturn = 0,
        otherReturn = -1,
    };

    static QMessageBox* coloredAlert(const QString& messageText, const std::optional<QString>& defaultButton,
                                     const std::optional<QString>& alternateButton,
                                     const std::optional<QString>& otherButton, const QString& informativeText,
                                     const std::function<void(QMessageBox&)>& initBlock = {},
                                     QWidget* parent = nullptr);
    static QMessageBox* coloredAlert(const QString& messageText, const std::optional<QString>& defaultButton,
                                     const QString& informativeText, QWidget* parent = nullptr)
    {
        return coloredAlert(messageText, defaultButton, std::nullopt, std::nullopt, informativeText, {}, parent);
    }
};

}  // namespace tdl::ui
