/*
 * Builds a message box without showing it. The buttons made here carry their answer code in the
 * alertReturn property, so a caller can read the result from the clicked button.
 */
#include "ui/views/small/ColoredAlert.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tdl::ui {

QMessageBox* ColoredAlert::coloredAlert(const QString& messageText, const std::optional<QString>& defaultButton,
                                        const std::optional<QString>& alternateButton,
                                        const std::optional<QString>& otherButton, const QString& informativeText,
                                        const std::function<void(QMessageBox&)>& initBlock, QWidget* parent)
{
    auto* alert = new QMessageBox(parent);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(messageText);
    alert->setInformativeText(informativeText);
    // The informative text is a label of its own: keep it plain too.
    for (auto* label : alert->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // Only an absent title becomes OK; an empty one is used as given.
    QPushButton* main = alert->addButton(defaultButton.value_or(QStringLiteral("OK")), QMessageBox::AcceptRole);
    main->setProperty("alertReturn", int(defaultReturn));
    alert->setDefaultButton(main);
    if (alternateButton)
        alert->addButton(*alternateButton, QMessageBox::RejectRole)->setProperty("alertReturn", int(alternateReturn));
    if (otherButton)
        alert->addButton(*otherButton, QMessageBox::ActionRole)->setProperty("alertReturn", int(otherReturn));
    // Runs last, so it sees the finished texts and buttons and can change them; a button it adds
    // has no alertReturn unless it sets one.
    if (initBlock)
        initBlock(*alert);
    return alert;
}

}  // namespace tdl::ui
