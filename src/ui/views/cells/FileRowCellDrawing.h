#pragma once

#include "ui/views/path/PathWithoutIconsAndNotClickableView.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QRect>
#include <QString>

#include <QEvent>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tdl::ui {

// Layout, texts and drawing shared by the two file row cells: check box,
// icon, name over folder path, size over date, and the reveal button that
// shows while the pointer is over the row. The size-and-date column is as wide
// as its two texts; the name and the path take all the rest and elide in the
// middle (the extension stays). Every text is drawn as plain text.
class FileRowCellDrawing {
public:
    FileRowCellDrawing() = delete;

    struct Layout {
        QRect checkbox;
        QRect icon;
        QRect name;
        QRect path;
        QRect size;
        QRect date;
        QRect revealButton;
    };
    // `leading` is where the check box starts, from the cell's left edge;
    // `rightColumn` the width of the size and date; the name and path leave
    // room for the reveal button only while it shows.
    static Layout layout(const QRect& cell, int leading, int rightColumn, bool revealShown);
    // The width the size and date texts take in their fonts.
    static int rightColumnWidth(const QString& sizeText, const QString& dateText);

    struct Content {
        QString name;
        QString sizeText;
        QString dateText;
        QIcon icon;
        bool checked = false;
        bool checkboxEnabled = true;
        bool revealVisible = false;
        QColor nameColor;
        QColor sizeColor;
        QColor dateColor;
    };
    static Layout layout(const QRect& cell, int leading, const Content& content);
    static void draw(QPainter& painter, const QRect& cell, int leading, const Content& content,
                     const PathWithoutIconsAndNotClickableView& path);
    // The name as drawn in a rectangle of that width: elided in the middle.
    static QString shownName(const QString& name, int width);
    // A file row's tool tip: its whole name over its whole path.
    static QString toolTipText(const std::string& path);
    // The content of a file row in the file lists' colours.
    // A folder row (`isFolder`) gets the folder icon.
    static Content fileContent(const std::string& path, std::int64_t size, QString dateText, bool checked,
                               bool checkboxEnabled, bool revealVisible, bool isFolder = false);

    // A mouse event on a file row: a left click on the check box, or on the
    // reveal button while it shows, runs the matching action on release and
    // is taken whole (press and double click too), so the row's selection
    // stays. Keys are never taken: a tick from the keyboard goes through the
    // list's Return rule.
    static bool handleRowEvent(QEvent* event, const Layout& layout, bool revealVisible,
                               const std::function<void()>& checkboxClicked, const std::function<void()>& reveal);

    // A path's bytes as text, in the file-name encoding (no byte is lost or changed).
    static QString pathText(const std::string& path);
    // The last component of a path with every carriage return and line feed removed.
    static QString fileNameWithoutLineBreaks(const std::string& path);
    // The folder that holds the file.
    static QString folderOf(const std::string& path);
    static QString sizeText(std::int64_t size);
    static QString dateText(std::optional<std::chrono::system_clock::time_point> date, bool withTime);

    // One line of text, vertically centred, elided to the rectangle.
    struct Line {
        QString text;
        const QFont& font;
        QColor color;
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::TextElideMode elide = Qt::ElideMiddle;
    };
    static void drawLine(QPainter& painter, const QRect& rect, const Line& line);

    static void drawCheckBox(QPainter& painter, const QRect& rect, bool checked, bool enabled, bool mixed = false);
    static void drawRevealButton(QPainter& painter, const QRect& rect);
};

}  // namespace tdl::ui
