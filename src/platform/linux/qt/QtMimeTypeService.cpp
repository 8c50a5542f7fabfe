#include "platform/linux/qt/QtMimeTypeService.h"

#include "platform/linux/qt/QtStrings.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

#include <mutex>

namespace tdl::platform {

namespace {

std::mutex& databaseMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::string QtMimeTypeService::mimeTypeForExtension(std::string_view extension) const
{
    if (extension.empty())
        return {};
    // A made-up name with that extension, so that only the extension decides
    // (a whole-name pattern such as "Makefile" never matches) and nothing is
    // read from disk.
    const QString name = QStringLiteral("x.") + fromUtf8(extension);
    std::lock_guard lock(databaseMutex());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid())
        return std::string(kUnknownType);
    return toStdString(type.name());
}

bool QtMimeTypeService::inherits(std::string_view mimeType, std::string_view ancestor) const
{
    std::lock_guard lock(databaseMutex());
    const QMimeType type = QMimeDatabase().mimeTypeForName(fromUtf8(mimeType));
    return type.isValid() && type.inherits(fromUtf8(ancestor));
}

std::string QtMimeTypeService::comment(std::string_view mimeType) const
{
    std::lock_guard lock(databaseMutex());
    const QMimeType type = QMimeDatabase().mimeTypeForName(fromUtf8(mimeType));
    if (!type.isValid())
        return {};
    return toStdString(type.comment());
}

}  // namespace tdl::platform
