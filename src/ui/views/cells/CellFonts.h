#pragma once

#include <QFont>

namespace tdl::ui {

// The fonts of the row cells, looked up once for the process (the lookup
// walks the font database; rows are painted by the thousand). Main thread.
class CellFonts {
public:
    CellFonts() = delete;
    static const QFont& fileName();      // 13 px, letter spacing 0.3
    static const QFont& fileSize();      // 13 px
    static const QFont& fileDate();      // 12 px
    static const QFont& filePath();      // Helvetica Neue (or its replacement), 12 px
    static const QFont& systemSmall();   // 12 px: same-name paths, second lines of group rows
    static const QFont& groupTitle();    // 13 px, letter spacing 0.2
    static const QFont& sectionTitle();  // medium, 12 px, letter spacing 0.3
};

}  // namespace tdl::ui
