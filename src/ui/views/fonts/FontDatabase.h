#pragma once

#include <QFont>
#include <QString>

namespace tdl::ui {

// What the font factory asks of the installed fonts; tests hand in a fake.
class FontDatabase {
public:
    virtual ~FontDatabase() = default;
    // True when a family of exactly that name is installed (no substitution).
    virtual bool hasFamily(const QString& family) const = 0;
    // The desktop's general font, at its own size.
    virtual QFont systemFont() const = 0;
};

}  // namespace tdl::ui
