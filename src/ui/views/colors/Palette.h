#pragma once

#include <QColor>
#include <QColorSpace>
#include <QString>

#include <cstddef>
#include <optional>

namespace tdl::ui {

// The application's named colours and the hexadecimal colour parser. Every
// colour made here from numbers is an sRGB colour. Main thread, except that the
// hex cache guards itself, so a first use from two threads is safe.
class Palette {
public:
    Palette() = delete;

    static QColorSpace currentColorSpace() { return QColorSpace(QColorSpace::SRgb); }
    // Components from 0 to 1, widened to double.
    static QColor properColorWithRedGreenBlueAlpha(float red, float green, float blue, float alpha);

    // "RGB", "ARGB", "RRGGBB" or "AARRGGBB" (every '#' removed first, any letter
    // case), cached under the string exactly as given. A null string, or one of
    // another length, answers no colour and caches nothing.
    static std::optional<QColor> colorWithHexString(const QString& hex);
    // The parser behind colorWithHexString, without the cache.
    static std::optional<QColor> colorWithHexStringNotCacheable(const QString& hex);
    // One component from one or two hex digits ("8" reads as "88"), 0 to 1.
    // Characters that are not hex digits read as 0.
    static double colorComponentFrom(const QString& text, qsizetype start, qsizetype length);
    // For colour literals of the code, which are all valid: a bad one gives
    // transparent black instead of no colour.
    static QColor hex(const QString& literal) { return colorWithHexString(literal).value_or(QColor(0, 0, 0, 0)); }

    // The hex cache: whether it was made, and how many strings it holds.
    static bool hexCacheExists();
    static std::size_t hexCacheSize();

    // Named colours that screens share.
    static QColor welcomeTextColor() { return components(0x4C, 0x4E, 0x54); }
    static QColor welcomeButtonTextColor() { return components(0x46, 0x8D, 0xD6); }
    static QColor commonTextColor() { return components(0x4C, 0x4E, 0x54); }
    static QColor activeSelectionColor() { return hex(QStringLiteral("e3edff")); }
    static QColor inactiveSelectionColor() { return hex(QStringLiteral("eff4fd")); }
    static QColor settingsSeparator() { return hex(QStringLiteral("7a7e85")); }
    static QColor settingsBlueSeparator() { return hex(QStringLiteral("5e789a")); }
    static QColor settingsBottomViewBackground() { return hex(QStringLiteral("e5ebf3")); }
    static QColor settingsTableCellText() { return properColorWithRedGreenBlueAlpha(0, 0, 0, 0.85f); }
    static QColor settingsTableCellTextHighlighted() { return QColor(Qt::white); }

    static QColor welcomeBackgroundColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor commonBackgroundColor() { return components(0xE6, 0xE6, 0xEB); }
    static QColor commonTableviewBackgroundColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor bottomBarColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor bottomBarSeparatorColor() { return components(0xDB, 0xDD, 0xE5); }
    static QColor toolbarBackgroundColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor toolbarTitleTextColor() { return components(0x81, 0x87, 0x95); }
    static QColor applicationsSeparatorColor() { return hex(QStringLiteral("dbdde6")); }
    static QColor itemsListTableHeaderColor() { return components(0x8C, 0x91, 0x9E); }
    static QColor itemsListGroupColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor itemsListCellColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor itemsListGroupItemCellColor() { return hex(QStringLiteral("fafafa")); }
    static QColor itemsListCellSeparatorColor() { return components(0xF6, 0xF6, 0xF6); }
    static QColor itemsListCellSelectedSeparatorColor() { return components(0xF6, 0xF6, 0xF6); }
    static QColor itemsListTableFooterColor() { return components(0xBA, 0xBC, 0xC6); }
    static QColor itemsListTableHeaderBottomSeparatorColor() { return floatComponents(0xEA, 0xEB, 0xF1); }
    static QColor itemsListTableHeaderTopSeparatorColor() { return floatComponents(0xEA, 0xEB, 0xF1); }
    static QColor itemsListSelectedCellBordersColor() { return hex(QStringLiteral("cedcea")); }
    static QColor itemsListEntrySelectedBordersColor() { return hex(QStringLiteral("d7d7d7")); }
    static QColor relatedItemsBackgroundColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor relatedItemsTableHeaderColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor relatedItemsGroupCellColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor relatedItemsCellColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor relatedItemsCellSeparatorColor() { return components(0xF6, 0xF6, 0xF6); }
    static QColor relatedItemsSelectedCellColor() { return components(0xE7, 0xF3, 0xFF); }
    static QColor dragAndDropHintBackgroundColor() { return hex(QStringLiteral("ffffff")); }
    static QColor selectedFilesBackgroundColor() { return components(0xFF, 0xFF, 0xFF); }
    static QColor selectedFilesBottomBarColor() { return components(0xF4, 0xF5, 0xFA); }
    static QColor selectedFilesSeparatorColor() { return components(0xDB, 0xDD, 0xE5); }
    static QColor selectedFilesCellTextColor() { return hex(QStringLiteral("5e6167")); }
    static QColor selectedFilesHeaderCellTextColor() { return floatComponents(0x83, 0x8A, 0x91); }
    static QColor categoryBackgroundColor() { return components(0xEC, 0xEF, 0xF4); }
    static QColor toolbarTopBackgroundColor() { return components(0xF5, 0xF5, 0xF5); }
    static QColor toolbarTopShadowColor() { return components(0xC4, 0xCB, 0xCF); }
    static QColor toolbarShadowSeparatorColor() { return components(0xC1, 0xC7, 0xCC); }
    static QColor toolbarBottomBackgroundColor() { return components(0xDE, 0xDE, 0xE4); }
    static QColor toolbarBottomShadowColor() { return components(0xF2, 0xF2, 0xF2); }
    static QColor appInfoBarTopSeparatorColor() { return hex(QStringLiteral("d3dade")); }
    static QColor appInfoBarBackgroundColor() { return hex(QStringLiteral("f9f9f9")); }
    static QColor appInfoBarBottomSeparatorColor() { return hex(QStringLiteral("ebeff1")); }
    static QColor preferencesTableViewBg() { return QColor(Qt::white); }

private:
    // Byte values over 255, in sRGB, opaque.
    static QColor components(int red, int green, int blue);
    static QColor floatComponents(int red, int green, int blue);
};

}  // namespace tdl::ui
