#include "ui/shell/QtAlertPresenter.h"
#include "ui/views/text/VisibleText.h"

#include "ui/frame/WidgetWindowRef.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace tdl::ui {

namespace {

// Pixels: about 70 characters of the alert's text.
constexpr int kReadableWidth = 460;

}  // namespace

void QtAlertPresenter::beginSheet(platform::WindowRef window, platform::AlertContent alert,
                                  std::function<void(int buttonIndex)> completion)
{
    open(window, std::move(alert), false,
         [completion = std::move(completion)](int buttonIndex, bool) { completion(buttonIndex); });
}

void QtAlertPresenter::beginSheetWithSuppression(platform::WindowRef window, platform::AlertContent alert,
                                                 std::function<void(int buttonIndex, bool suppress)> completion)
{
    open(window, std::move(alert), true, std::move(completion));
}

void QtAlertPresenter::open(platform::WindowRef window, platform::AlertContent alert, bool withSuppression,
                            std::function<void(int buttonIndex, bool suppress)> completion)
{
    QWidget* parent = widgetOf(window);
    if (!parent) {
        m_mainQueue->async([completion = std::move(completion)] { completion(-1, false); });
        return;
    }
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("alert"));
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    // Questions and alerts name files and folders.
    box->setText(visibleText(QString::fromStdString(alert.messageText)));
    box->setInformativeText(visibleText(QString::fromStdString(alert.informativeText)));
    // The box's text format reaches only its message; the informative text
    // (which names files) would otherwise be taken as markup when it looks like it.
    for (QLabel* label : box->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    // The box wraps its informative text at a narrow width of its own, which
    // breaks even a short line; each line gets its full width, up to a
    // readable measure past which a long one (a path) still wraps.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        int widest = 0;
        for (const QString& line : informative->text().split(QLatin1Char('\n')))
            widest = std::max(widest, informative->fontMetrics().horizontalAdvance(line));
        informative->setMinimumWidth(std::min(widest + 2, kReadableWidth));
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        QPushButton* button = box->addButton(QString::fromStdString(alert.buttons[i]), role);
        buttons.push_back(button);
        if (i == alert.defaultButton)
            box->setDefaultButton(button);
    }
    // Esc answers no button rather than the last rejecting one.
    box->setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    if (withSuppression) {
        // The box owns the check box.
        auto* suppression = new QCheckBox(QStringLiteral("Do not show this message again"));
        suppression->setObjectName(QStringLiteral("suppressionButton"));
        box->setCheckBox(suppression);
    }
    auto answered = std::make_shared<bool>(false);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, buttons, answered, completion = std::move(completion)](int) {
                         if (*answered)
                             return;
                         *answered = true;
                         int index = -1;
                         for (std::size_t i = 0; i < buttons.size(); ++i)
                             if (box->clickedButton() == buttons[i])
                                 index = static_cast<int>(i);
                         const bool suppress = box->checkBox() && box->checkBox()->isChecked();
                         completion(index, suppress);
                     });
    box->open();
}

}  // namespace tdl::ui
