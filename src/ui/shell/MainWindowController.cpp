#include "ui/shell/MainWindowController.h"

#include "ui/views/colors/AppColors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

namespace tdl::ui {

MainWindowController::MainWindowController(QWidget* parent) : QMainWindow(parent), m_workView(new QWidget)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowIcon(QApplication::windowIcon());
    m_workView->setObjectName(QStringLiteral("workView"));
    QPalette palette = m_workView->palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    m_workView->setPalette(palette);
    m_workView->setAutoFillBackground(true);
    setCentralWidget(m_workView);
    setMinimumSize(820, 560);
    resize(1100, 720);
}

bool MainWindowController::hasAttachedSheet() const
{
    for (const QDialog* dialog : findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            return true;
    return false;
}

void MainWindowController::performZoom()
{
    if (!windowShouldZoom())
        return;
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MainWindowController::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && onEscape)
        onEscape();
}

void MainWindowController::closeEvent(QCloseEvent* event)
{
    if (windowShouldClose && !windowShouldClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && onWindowWillCloseAction)
        onWindowWillCloseAction();
}

}  // namespace tdl::ui
