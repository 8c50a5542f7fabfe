#include "ui/support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace tdl::uitest {

bool saveScreenshot(QWidget& widget, const QString& name)
{
    const QPixmap picture = widget.grab();
    const QString folder = qEnvironmentVariable("TANDREL_SCREENSHOTS_DIR");
    if (folder.isEmpty())
        return !picture.isNull();
    QDir().mkpath(folder);
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool saveUnfocusedScreenshot(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    if (QWidget* focused = widget.focusWidget())
        focused->clearFocus();
    QApplication::processEvents();
    return saveScreenshot(widget, name);
}

}  // namespace tdl::uitest
