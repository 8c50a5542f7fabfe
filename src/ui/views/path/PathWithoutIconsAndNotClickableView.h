#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace tdl::ui {

// The folder of a file row as plain folder names (Documents › Projects ›
// 2018): no icons, no clicks, no keyboard focus, and without the leading
// users folder and the user's own name in the common cases. A painter owned
// by a cell; its titles are always drawn as plain text. Main thread.
class PathWithoutIconsAndNotClickableView {
public:
    // What the trim needs to know of the system: the folder that holds the
    // users' homes ("/home") and the login name.
    struct Context {
        QString usersFolder;
        QString loginName;
        static Context current();
    };

    PathWithoutIconsAndNotClickableView() : m_context(Context::current()) {}
    explicit PathWithoutIconsAndNotClickableView(Context context) : m_context(std::move(context)) {}

    // Items from the folder's own path components, the users folder dropped,
    // then the leading component trimmed.
    void showPath(const QString& folderPath);
    // The path's components as they are, then the leading component trimmed.
    void setUrl(const QString& folderPath);
    const QString& url() const { return m_url; }

    // Drops the first item when it is the user's own name followed by one of
    // the standard folders, or anything followed by "Applications". Exact
    // comparisons; one item at most.
    void trimLeadingComponent();
    // Folder names only: the items carry no icons, so there is nothing to drop.
    void removeIcons() {}
    static bool canBecomeKeyView() { return false; }

    const QStringList& items() const { return m_items; }
    // The items joined as shown.
    QString displayText() const;

    void setItemsTextColor(const QColor& color) { m_textColor = color; }
    const QColor& textColor() const { return m_textColor; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }

    // One line, elided in the middle when too long, vertically centred.
    void paint(QPainter& painter, const QRectF& rect) const;

    static const QStringList& standardFolderNames();

private:
    Context m_context;
    QString m_url;
    QStringList m_items;
    QColor m_textColor = QColor(0x86, 0x86, 0x86);
    QFont m_font;
};

}  // namespace tdl::ui
