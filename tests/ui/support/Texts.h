#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace tdl::uitest {

// Texts a test writes as literals, as one list (Qt builds here convert no
// char* to QString on their own).
inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

}  // namespace tdl::uitest
