/*
 * Renders widgets to pixmaps and writes them as PNG files if a folder is set in the environment.
 */
#include "ui/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace tdl::uitest {

namespace {

bool save(const QPixmap& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("TANDREL_SCREENSHOTS_DIR");
    // Without a folder the rendering itself is still checked.
    if (folder.isEmpty())
        return !picture.isNull();
    QDir().mkpath(folder);
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

bool saveScreenshot(QWidget& widget, const QString& name)
{
    return save(widget.grab(), name);
}

bool saveScreenshot(QWidget& window, QWidget& over, const QString& name)
{
    QPixmap picture = window.grab();
    {
        // The painter must end before the picture is saved, hence the block. A tool window at
        // (300, 200) over a window at (100, 50) is drawn at (200, 150).
        QPainter painter(&picture);
        painter.drawPixmap(over.geometry().topLeft() - window.geometry().topLeft(), over.grab());
    }
    return save(picture, name);
}

bool saveUnfocusedScreenshot(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    if (QWidget* focused = widget.focusWidget())
        focused->clearFocus();
    // Lets the repaint without the focus frame happen before the grab.
    QApplication::processEvents();
    return saveScreenshot(widget, name);
}

}  // namespace tdl::uitest
