/*
 * Draws a sidebar row from the model's roles, without keeping any state of a row. Painting goes
 * from back to front and from the outside in: background, selection, icon, then the figure at the
 * right edge, and last the texts in the width that the figure left over. The spinner's position is
 * worked out from the clock at each paint, so it moves only when the row is painted again.
 */
#include "ui/shell/AppContentGroupCell.h"

#include "ui/shell/AppCategoryGroupType.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/views/buttons/ResourceImage.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <chrono>

namespace tdl::ui {

namespace {

constexpr int kIconSize = 28;
constexpr int kIconLeft = 18;
constexpr int kTextLeft = 60;
constexpr int kRightInset = 16;
constexpr int kSpinnerSize = 18;

QColor hex(const char* text)
{
    return Palette::hex(QString::fromLatin1(text));
}

// The kerning is absolute, in pixels added between letters, not a percentage of the font's own
// spacing.
QFont sidebarFont(FontsFactory::FontName name, qreal pixels, qreal kerning)
{
    QFont font = FontsFactory::fontWithName(name, pixels);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kerning);
    return font;
}

}  // namespace

// The images must be registered before the first paint looks up an icon by name.
AppContentGroupCell::AppContentGroupCell(std::shared_ptr<foundation::Clock> clock, QObject* parent)
    : QStyledItemDelegate(parent), m_clock(std::move(clock))
{
    ensureShellResources();
}

// Only the milliseconds within the current second count: 250 ms gives 90 degrees, and at 1000 ms
// the angle is back at 0. Rows painted at the same moment therefore show the same angle.
double AppContentGroupCell::spinnerAngle() const
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now().time_since_epoch()).count() % 1000;
    return static_cast<double>(ms) * 360.0 / 1000.0;
}

QSize AppContentGroupCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The model's hint carries a width of 0 and only its height matters; the width is the one the
    // view offers.
    const QSize hint = index.data(Qt::SizeHintRole).toSize();
    return {option.rect.width(), hint.height()};
}

void AppContentGroupCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Focus on the row or on the view as a whole gives the stronger selection colour.
    const bool emphasized =
        option.state.testFlag(QStyle::State_HasFocus) || (option.widget && option.widget->hasFocus());
    painter->fillRect(rect, hex(kBackground));
    if (selected)
        painter->fillRect(rect, hex(emphasized ? kSelectionEmphasized : kSelection));
    // The spacer ends here. This early return needs its own restore() to balance the save() above.
    if (!index.data(AppContentGroupsModel::IsCategoryRole).toBool()) {
        painter->restore();
        return;
    }
    const bool expanded = index.data(AppContentGroupsModel::ExpandedRole).toBool();

    if (auto icon = ResourceImage::named(index.data(AppContentGroupsModel::IconNameRole).toString())) {
        const int top = index.data(AppContentGroupsModel::IconTopOffsetRole).toInt();
        // In a row 50 high the centred icon starts 11 below the top. The offset shifts it by half
        // its distance from 9, in whole pixels rounded towards zero: 12 moves it down by 1, while
        // 8 and 10 leave it where it is.
        const int y = rect.top() + (rect.height() - kIconSize) / 2 + (top - 9) / 2;
        icon->draw(*painter, QRectF(rect.left() + kIconLeft, y, kIconSize, kIconSize));
    }

    // The right-hand figure: the spinner while searching, else the size.
    const bool scanning = index.data(AppContentGroupsModel::ScanningRole).toBool();
    const QString sizeText = index.data(AppContentGroupsModel::SizeTextRole).toString();
    // The right limit for whatever is drawn next; each figure moves it left by its own width and a
    // gap of 8. In a row from 0 to 299 it starts at 283, a spinner takes it to 257, and the
    // expanded texts get 257 - 60 = 197 pixels.
    int rightEdge = rect.right() - kRightInset;
    if (scanning) {
        const QRectF spin(rightEdge - kSpinnerSize, rect.center().y() - kSpinnerSize / 2.0, kSpinnerSize, kSpinnerSize);
        QPen track(QColor(255, 255, 255, 40), 2.5);
        painter->setPen(track);
        // The inset of 1.5 keeps the 2.5 wide stroke inside the spinner's square.
        painter->drawEllipse(spin.adjusted(1.5, 1.5, -1.5, -1.5));
        QPen arc(hex(kSizeSelected), 2.5, Qt::SolidLine, Qt::RoundCap);
        painter->setPen(arc);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise, so the negated start
        // makes the spinner turn clockwise. The arc spans 100 degrees.
        painter->drawArc(spin.adjusted(1.5, 1.5, -1.5, -1.5), static_cast<int>(-spinnerAngle() * 16), 100 * 16);
        rightEdge -= kSpinnerSize + 8;
    } else if (!sizeText.isEmpty()) {
        const QFont font = sidebarFont(FontsFactory::FontName::helveticaNeueMedium, 14, 0.3);
        painter->setFont(font);
        const int width = QFontMetrics(font).horizontalAdvance(sizeText);
        const QRect sizeRect(rightEdge - width, rect.top(), width, rect.height());
        // The raised look: a soft dark shadow under the figure.
        painter->setPen(QColor(0, 0, 0, 150));
        painter->drawText(sizeRect.translated(0, 2), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, sizeText);
        painter->setPen(hex(selected ? kSizeSelected : kSize));
        painter->drawText(sizeRect, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, sizeText);
        rightEdge -= width + 8;
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    if (expanded) {
        // A wide figure in a narrow row could make this negative, hence the lower bound of 0.
        const int textWidth = std::max(0, rightEdge - (rect.left() + kTextLeft));
        const QFont nameFont = sidebarFont(FontsFactory::FontName::helveticaNeue, 15, 0.2);
        painter->setFont(nameFont);
        painter->setPen(hex(selected ? kNameSelected : kName));
        // The name takes 7 to 27 from the top and the description the 16 pixels below it, which
        // together fit the row height of 50.
        const QRect nameRect(rect.left() + kTextLeft, rect.top() + 7, textWidth, 20);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, textWidth));
        const QFont descriptionFont = sidebarFont(FontsFactory::FontName::helveticaNeue, 11.5, 0.1);
        painter->setFont(descriptionFont);
        painter->setPen(hex(kDescription));
        const QString description = index.data(AppContentGroupsModel::SubtitleRole).toString();
        const QRect descriptionRect(rect.left() + kTextLeft, rect.top() + 27, textWidth, 16);
        painter->drawText(descriptionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(descriptionFont).elidedText(description, Qt::ElideRight, textWidth));
    } else if (index.data(AppContentGroupsModel::IsMoreAppsRole).toBool()) {
        // Collapsed, the More Apps row keeps its short name beside the icon.
        const QFont nameFont = sidebarFont(FontsFactory::FontName::helveticaNeue, 14, 0.2);
        painter->setFont(nameFont);
        painter->setPen(hex(selected ? kNameSelected : kName));
        // This width ignores the right limit, because the model gives the More Apps row neither a
        // size nor a spinner.
        painter->drawText(QRect(rect.left() + kTextLeft, rect.top(), rect.width() - kTextLeft - 4, rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    }
    painter->restore();
}

}  // namespace tdl::ui
