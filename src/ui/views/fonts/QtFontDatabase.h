#pragma once

#include "ui/views/fonts/FontDatabase.h"

namespace tdl::ui {

// The installed fonts as Qt's font database lists them. Main thread.
class QtFontDatabase final : public FontDatabase {
public:
    bool hasFamily(const QString& family) const override;
    QFont systemFont() const override;

    static const QtFontDatabase& shared();
};

}  // namespace tdl::ui
