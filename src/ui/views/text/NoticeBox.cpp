/*
 * Opens a heap-allocated message box and returns at once; the box deletes itself when closed, so
 * the caller has nothing to keep or free.
 */
#include "ui/views/text/NoticeBox.h"

#include <QApplication>
#include <QMessageBox>

namespace tdl::ui {

void NoticeBox::show(QWidget* over, const QString& text)
{
    auto* box =
        new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok, over);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(over ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

}  // namespace tdl::ui
