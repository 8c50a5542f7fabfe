#pragma once

#include <QTextBrowser>

namespace tdl::ui {

// The page view of the More Apps pane: rich text without scripts, whose
// images and style sheets come only from the built-in resources (qrc:); a
// page from the network can name no remote file. It follows no link itself
// (its presenter decides), offers no context menu and selects no text.
// Main thread.
class WebViewController final : public QTextBrowser {
    Q_OBJECT
public:
    explicit WebViewController(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace tdl::ui
