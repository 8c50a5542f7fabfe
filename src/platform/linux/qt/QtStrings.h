#pragma once

// UTF-8 text to and from QString, for the Qt-backed services.

#include <QString>

#include <string>
#include <string_view>

namespace tdl::platform {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toStdString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace tdl::platform
