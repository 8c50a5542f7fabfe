#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

namespace tdl::ui {

// File icons by type: the type comes from the name alone (no disk read on the
// main thread), the icon from the desktop's icon theme, else a generic file
// icon; each type's icon is looked up once. Main thread.
class FileIconCache {
public:
    static FileIconCache& shared();
    QIcon iconForPath(const QString& path);
    // The theme's folder icon, else the style's.
    QIcon folderIcon();
    // Loads now what the first icon would wait for (the file types, the icon
    // theme, the image readers), so the first list painted does not.
    void warmUp();

private:
    QHash<QString, QIcon> m_byType;
    QIcon m_folder;
};

}  // namespace tdl::ui
