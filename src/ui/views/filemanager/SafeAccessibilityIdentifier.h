#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QWidget>

#include <iterator>
#include <optional>

namespace tdl::ui {

// The accessibility identifier of menu items, windows and views: the
// object's name, which accessibility tools and UI tests address. Reading an
// object that never got one gives none; writing none clears it.
class SafeAccessibilityIdentifier {
public:
    SafeAccessibilityIdentifier() = delete;

    static std::optional<QString> get(const QObject& object)
    {
        const QString name = object.objectName();
        if (name.isEmpty())
            return std::nullopt;
        return name;
    }
    static void set(QObject& object, const std::optional<QString>& identifier)
    {
        object.setObjectName(identifier.value_or(QString()));
    }
};

// The element a set's iteration visits second, or none.
template <typename Set> std::optional<typename Set::value_type> secondElement(const Set& set)
{
    auto at = set.begin();
    if (at == set.end())
        return std::nullopt;
    ++at;
    if (at == set.end())
        return std::nullopt;
    return *at;
}

}  // namespace tdl::ui
