/*
 * Finds a file's icon by its MIME type and keeps one icon per type name, so files of one type
 * share a single theme lookup.
 */
#include "ui/views/cells/FileIconCache.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace tdl::ui {

FileIconCache& FileIconCache::shared()
{
    static FileIconCache cache;
    return cache;
}

QIcon FileIconCache::iconForPath(const QString& path)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString key = type.name();
    auto found = m_byType.constFind(key);
    if (found != m_byType.constEnd())
        return *found;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    // The fallback icon is stored too, so a type the theme does not know is not searched for
    // again.
    m_byType.insert(key, icon);
    return icon;
}

void FileIconCache::warmUp()
{
    const QSize size(32, 32);
    // Asking for a pixmap makes the icon load its image now; making the QIcon alone may not. Rows
    // draw icons at this same size.
    iconForPath(QStringLiteral("file")).pixmap(size);
    folderIcon().pixmap(size);
}

QIcon FileIconCache::folderIcon()
{
    if (m_folder.isNull())
        m_folder =
            QIcon::fromTheme(QStringLiteral("folder"), QFileIconProvider().icon(QAbstractFileIconProvider::Folder));
    return m_folder;
}

}  // namespace tdl::ui
