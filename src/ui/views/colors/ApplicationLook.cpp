/*
 * Gives the whole application one style, palette and icon theme. The entry point sets the style,
 * then the palette, then builds the list of icon folders and passes it to the theme choice. That
 * choice takes the first candidate found on disk and touches Qt's icon settings only when there is
 * one. The results live in Qt's application-wide state; nothing is stored here but the constant
 * candidate list.
 */
#include "ui/views/colors/ApplicationLook.h"

#include "ui/views/colors/Palette.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QStandardPaths>
#include <QStyleFactory>

namespace tdl::ui {

QPalette ApplicationLook::lightPalette()
{
    const QColor window = Palette::hex(QStringLiteral("f4f5fa"));
    const QColor text = Palette::hex(QStringLiteral("2b2e35"));
    const QColor disabledText = Palette::hex(QStringLiteral("a3a7b1"));
    const QColor highlight = Palette::hex(QStringLiteral("3d7bd9"));

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Palette::hex(QStringLiteral("f9fafc")));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Palette::hex(QStringLiteral("2e6cb6")));
    palette.setColor(QPalette::LinkVisited, Palette::hex(QStringLiteral("2e6cb6")));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, Palette::hex(QStringLiteral("e6e8ef")));
    palette.setColor(QPalette::Mid, Palette::hex(QStringLiteral("c9cdd6")));
    palette.setColor(QPalette::Dark, Palette::hex(QStringLiteral("a9aeb9")));
    palette.setColor(QPalette::Shadow, Palette::hex(QStringLiteral("7a7e85")));
    // A setColor call without a group writes the role for all groups, so the disabled colours must
    // come after the general ones, which would otherwise overwrite them.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, Palette::hex(QStringLiteral("c9cdd6")));
    return palette;
}

void ApplicationLook::apply()
{
    // create returns null when the style is unknown, and the current style then stays.
    // QApplication takes ownership of the new style object.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(lightPalette());
    // The platform's search paths, then the XDG data folders' icon folders
    // (a session without a desktop platform theme may name none).
    QStringList searchPaths = QIcon::themeSearchPaths();
    // Appended behind the platform's paths, which therefore keep their precedence; folders already
    // listed are not added twice.
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                           QStandardPaths::LocateDirectory))
        if (!searchPaths.contains(folder))
            searchPaths.push_back(folder);
    chooseIconTheme(searchPaths);
}

const QStringList& ApplicationLook::iconThemeCandidates()
{
    // The order is the order of preference.
    static const QStringList names = {QStringLiteral("Adwaita"),    QStringLiteral("breeze"), QStringLiteral("Papirus"),
                                      QStringLiteral("elementary"), QStringLiteral("gnome"),  QStringLiteral("oxygen")};
    return names;
}

void ApplicationLook::chooseIconTheme(const QStringList& searchPaths)
{
    QString installed;
    // Names are the outer loop, so preference among themes outranks folder order: with breeze in
    // the first folder and Adwaita only in the second, Adwaita is chosen. A theme counts as
    // installed only if its folder holds index.theme, the file that describes an icon theme.
    for (const QString& name : iconThemeCandidates()) {
        for (const QString& folder : searchPaths)
            if (QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme"))) {
                installed = name;
                // Leaves the folder loop only; the check below it ends the loop over names.
                break;
            }
        if (!installed.isEmpty())
            break;
    }
    if (installed.isEmpty())
        return;
    // The paths go in before the names, so that Qt can find the chosen theme in a folder it did
    // not search until now.
    if (QIcon::themeSearchPaths() != searchPaths)
        QIcon::setThemeSearchPaths(searchPaths);
    const QString current = QIcon::themeName();
    // hicolor is the base theme that others fall back on, so it is treated like no theme at all.
    // Any other name is the desktop's choice and is kept.
    if (current.isEmpty() || current == QStringLiteral("hicolor"))
        QIcon::setThemeName(installed);
    const QString fallback = QIcon::fallbackThemeName();
    // Judged apart from the current theme: a desktop theme can stay in place while the installed
    // candidate becomes its fallback.
    if (fallback.isEmpty() || fallback == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(installed);
}

}  // namespace tdl::ui
