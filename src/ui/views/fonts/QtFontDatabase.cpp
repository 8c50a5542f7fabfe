#include "ui/views/fonts/QtFontDatabase.h"

#include <QFontDatabase>
#include <QStringList>

namespace tdl::ui {

bool QtFontDatabase::hasFamily(const QString& family) const
{
    // QFontDatabase::hasFamily resolves aliases through fontconfig, so a
    // missing "Helvetica" would count as present; only a listed family counts.
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QFont QtFontDatabase::systemFont() const
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

const QtFontDatabase& QtFontDatabase::shared()
{
    static const QtFontDatabase database;
    return database;
}

}  // namespace tdl::ui
