/*
 * Reduces QTextBrowser to a passive view that reports clicked links and loads built-in resources
 * only.
 */
#include "ui/shell/WebViewController.h"

#include <QContextMenuEvent>

namespace tdl::ui {

WebViewController::WebViewController(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("webPage"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFrameShape(QFrame::NoFrame);
}

QVariant WebViewController::loadResource(int type, const QUrl& name)
{
    // setSource reads its page through here too, so this limit covers whole pages as well as
    // images and style sheets.
    if (name.scheme() != QStringLiteral("qrc"))
        return {};
    return QTextBrowser::loadResource(type, name);
}

void WebViewController::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

}  // namespace tdl::ui
