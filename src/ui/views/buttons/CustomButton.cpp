/*
 * Turns a CustomButtonStyle into a sized and painted button. setUpView copies the settings into
 * the style and runs the kind's recipe through applyStyleModifier, which configures the two markup
 * bridges and then calls updateAppearance. That call renders both titles, copies the images and
 * the opacity out of the style and drops the cached size. Layouts then read sizeHint, and
 * paintEvent draws from the rendered members. Until setUpView has run, updateAppearance returns at
 * once.
 */
#include "ui/views/buttons/CustomButton.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace tdl::ui {

namespace {

// Room the title needs besides its text, as the platform's button cell keeps.
constexpr qreal kTitleSlack = 4;
// Shared by the hover and pressed shades and by the focus ring, which uses one less because it is
// inset by 1.
constexpr qreal kCornerRadius = 6;
constexpr qreal kCheckBoxSize = 16;
// Counted both above and below, so a title 16 high gives a sizeHint 26 high.
constexpr int kTextButtonPadding = 5;

// Sizing needs no more than this, since widths add up on either side; paintEvent draws leading at
// the left and trailing at the right.
bool sideBySide(ImagePosition position)
{
    return position == ImagePosition::imageLeft || position == ImagePosition::imageRight ||
        position == ImagePosition::imageLeading || position == ImagePosition::imageTrailing;
}

}  // namespace

CustomButton::CustomButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Fixed makes layouts use sizeHint as it is, so a change of size has to be announced with
    // updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CustomButton::~CustomButton() = default;

void CustomButton::setUpView(const ViewSettings& settings)
{
    // Must be set before applyStyleModifier below, because updateAppearance does nothing while it
    // is false.
    m_isLoaded = true;
    m_style.font = settings.font ? *settings.font : FontsFactory::fontWithName(FontsFactory::FontName::system, 13);
    m_style.alignment = settings.alignment;
    m_style.image = settings.image;
    m_style.alternateImage = settings.alternateImage;
    m_style.lineBreakMode = settings.lineBreakMode;
    // The virtual default is asked for here and not in the constructor, where a derived kind's
    // override would not be reached yet.
    m_imagePosition = settings.imagePosition.value_or(defaultImagePosition());
    // Runs last, so the recipe wins where it writes a field that the settings also filled, such as
    // the image.
    applyStyleModifier(styleModifier());
}

// The bridges must hold the new style before updateAppearance converts the title with them. The
// style is changed in place, so fields the modifier leaves alone keep their earlier values.
void CustomButton::applyStyleModifier(const CustomButtonStyleModifier& modifier)
{
    modifier.modify(m_style);
    m_style.configureBridges(m_normalMarkupBridge, m_alternateMarkupBridge);
    updateAppearance();
}

CompoundCustomButtonStyleModifier CustomButton::styleModifier() const
{
    return {};
}

// Rebuilds what is derived from the style and the text, so titles written with setAttributedTitle
// or setAttributedAlternateTitle are replaced here.
void CustomButton::updateAppearance()
{
    if (!m_isLoaded)
        return;
    // Both titles come from the same escaped text and differ only by what their bridges were
    // configured with.
    const QString escaped = MarkupStyleBridge::prepareString(title());
    m_attributedTitle = m_normalMarkupBridge.convertString(escaped);
    m_attributedAlternateTitle = m_alternateMarkupBridge.convertString(escaped);
    m_image = m_style.image;
    m_alternateImage = m_style.alternateImage;
    m_alphaValue = isEnabled() ? 1.0 : m_style.alphaValueForDisabledState;
    // Dropped before updateGeometry, which leads layouts to ask for sizeHint again; they would
    // otherwise get the old size.
    m_intrinsicContentSizeCached.reset();
    updateGeometry();
    update();
}

// Ties the box to checkability, since paintEvent takes the tick from isChecked.
void CustomButton::setDrawsCheckBox(bool draws)
{
    m_drawsCheckBox = draws;
    setCheckable(draws);
    m_intrinsicContentSizeCached.reset();
    updateGeometry();
    update();
}

// Calling setText alone would leave the rendered titles as they were until the next
// updateAppearance.
void CustomButton::setTitle(const QString& title)
{
    setText(title);
    updateAppearance();
}

// Swaps the rendered title only. The plain text, the style and a cached size stay, which is enough
// for a change of colour.
void CustomButton::setAttributedTitle(AttributedString title)
{
    m_attributedTitle = std::move(title);
    update();
}

void CustomButton::setAttributedAlternateTitle(AttributedString title)
{
    m_attributedAlternateTitle = std::move(title);
    update();
}

// For a title measuring 60 by 16, both indents 20 and an overlapping image of 30 by 24, w is 60 +
// 4 + 40 = 104 and h is 24. A minContentWidth of 135 would then raise w to 135.
QSize CustomButton::calculateIntrinsicContentSize() const
{
    ++m_measurements;
    const QSizeF titleSize = m_attributedTitle.naturalSize(font());
    qreal w = titleSize.width() + kTitleSlack + m_style.headIndent + m_style.tailIndent;
    qreal h = titleSize.height();
    // Only the normal image is measured, so showing the alternate one while pressed does not
    // resize the button.
    if (m_image && m_imagePosition != ImagePosition::noImage) {
        const QSizeF imageSize = m_image->size();
        // Assigned, not added: the title's width, slack and indents do not count when only the
        // image shows.
        if (m_imagePosition == ImagePosition::imageOnly) {
            w = imageSize.width();
            h = imageSize.height();
        } else if (m_imagePosition == ImagePosition::imageBelow || m_imagePosition == ImagePosition::imageAbove) {
            w = qMax(w, imageSize.width());
            h += imageSize.height();
        } else if (m_imagePosition == ImagePosition::imageOverlaps) {
            w = qMax(w, imageSize.width());
            h = qMax(h, imageSize.height());
        } else if (sideBySide(m_imagePosition)) {
            w += imageSize.width();
            h = qMax(h, imageSize.height());
        }
    }
    if (m_drawsCheckBox) {
        w += kCheckBoxSize;
        h = qMax(h, kCheckBoxSize + 2);
    }
    // The increase comes before the minimum: a width of 100 with an increase of 14 is 114, and a
    // minimum of 105 then changes nothing.
    w += m_style.horizontalContentSizeIncrease;
    if (m_style.minContentWidth && w < *m_style.minContentWidth)
        w = *m_style.minContentWidth;
    // Rounded up so that a fractional width keeps its last pixel: 104.2 becomes 105.
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
}

QSize CustomButton::intrinsicContentSize() const
{
    if (!m_intrinsicContentSizeCached)
        m_intrinsicContentSizeCached = calculateIntrinsicContentSize();
    return *m_intrinsicContentSizeCached;
}

QSize CustomButton::sizeHint() const
{
    // A text button gets room above and below its title for its hover and
    // pressed shading; one drawn on its background takes the background's height.
    const bool onBackground = m_image && m_imagePosition != ImagePosition::noImage;
    return intrinsicContentSize() + QSize(0, onBackground ? 0 : 2 * kTextButtonPadding);
}

// Equal to the hint, so layouts are given no smaller size to shrink to.
QSize CustomButton::minimumSizeHint() const
{
    return sizeHint();
}

void CustomButton::setTrackingEnable(bool enable)
{
    m_isTrackingEnable = enable;
    updateTrackingArea();
}

void CustomButton::updateTrackingArea()
{
    m_hasTrackingArea = m_isTrackingEnable;
    // WA_Hover makes Qt repaint when the pointer enters or leaves, which is when the underMouse
    // tests in paintEvent change their answer.
    setAttribute(Qt::WA_Hover, m_isTrackingEnable);
}

// EnabledChange also arrives when a parent is enabled or disabled, so the opacity follows that
// too.
void CustomButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateAppearance();
}

// Paints in layers: image or shade, box, title, focus ring. titleRect starts as the whole widget
// and loses the part that the image or the box takes.
void CustomButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_alphaValue);
    // Without a box, a checked button looks pressed; with one, the tick alone shows the checked
    // state.
    const bool pressed = isDown() || (isChecked() && !m_drawsCheckBox);
    const ImagePtr& shown = pressed && m_alternateImage ? m_alternateImage : m_image;
    const QRectF bounds = rect();
    QRectF titleRect = bounds;

    if (shown && m_imagePosition != ImagePosition::noImage) {
        const QSizeF imageSize = shown->size();
        QRectF imageRect;
        switch (m_imagePosition) {
        case ImagePosition::imageOverlaps: imageRect = bounds; break;
        case ImagePosition::imageOnly:
            imageRect = QRectF(QPointF(), imageSize);
            imageRect.moveCenter(bounds.center());
            // An empty rectangle makes the isEmpty test further down skip the title.
            titleRect = QRectF();
            break;
        case ImagePosition::imageLeft:
        case ImagePosition::imageLeading:
            imageRect = QRectF(bounds.left(), bounds.center().y() - imageSize.height() / 2, imageSize.width(),
                               imageSize.height());
            // setLeft keeps the right edge, so the area shrinks instead of moving: a 20 wide image
            // in a 100 wide button leaves 20 to 100.
            titleRect.setLeft(imageRect.right());
            break;
        case ImagePosition::imageRight:
        case ImagePosition::imageTrailing:
            imageRect = QRectF(bounds.right() - imageSize.width(), bounds.center().y() - imageSize.height() / 2,
                               imageSize.width(), imageSize.height());
            titleRect.setRight(imageRect.left());
            break;
        case ImagePosition::imageAbove:
            imageRect = QRectF(bounds.center().x() - imageSize.width() / 2, bounds.top(), imageSize.width(),
                               imageSize.height());
            titleRect.setTop(imageRect.bottom());
            break;
        case ImagePosition::imageBelow:
            imageRect = QRectF(bounds.center().x() - imageSize.width() / 2, bounds.bottom() - imageSize.height(),
                               imageSize.width(), imageSize.height());
            titleRect.setBottom(imageRect.top());
            break;
        case ImagePosition::noImage: break;
        }
        shown->draw(painter, imageRect);
        // Hover: a light shade over a sliced background, between its normal and pressed looks.
        if (m_imagePosition == ImagePosition::imageOverlaps && shown->slices() && underMouse() && !pressed &&
            isEnabled()) {
            QPainterPath shape;
            shape.addRoundedRect(bounds, kCornerRadius, kCornerRadius);
            painter.fillPath(shape, QColor(0, 0, 0, 22));
        }
    } else if (!m_drawsCheckBox && isEnabled() && (pressed || underMouse())) {
        // A text button: a soft shade under the pointer, deeper while pressed; a
        // kind whose pressed title has its own colour is inverted on its text colour.
        QPainterPath shape;
        shape.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
        // compactActionButton is such a kind: its text colour becomes the fill and its white
        // alternate the title. Equal colours are excluded because the title would vanish into the
        // fill.
        const bool inverted = pressed && m_style.alternateTextColor && *m_style.alternateTextColor != m_style.textColor;
        painter.fillPath(shape, inverted ? m_style.textColor : QColor(0, 0, 0, pressed ? 26 : 12));
    }

    if (m_drawsCheckBox) {
        const QRectF box(bounds.left(), bounds.center().y() - kCheckBoxSize / 2, kCheckBoxSize, kCheckBoxSize);
        const QColor accent = palette().color(QPalette::Highlight);
        painter.setPen(QPen(isChecked() ? accent : Palette::hex(QStringLiteral("aab1c0")), 1));
        painter.setBrush(isChecked() ? accent : (isDown() ? Palette::hex(QStringLiteral("e6eaf2")) : Qt::white));
        // The 1 wide pen straddles its path, so half a pixel of inset keeps the outline within the
        // box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
        if (isChecked()) {
            QPainterPath tick;
            tick.moveTo(box.left() + 4, box.center().y());
            tick.lineTo(box.left() + 7, box.center().y() + 3);
            tick.lineTo(box.right() - 4, box.top() + 5);
            painter.strokePath(tick, QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        titleRect.setLeft(box.right());
    }

    if (!titleRect.isEmpty()) {
        const AttributedString& title = pressed ? m_attributedAlternateTitle : m_attributedTitle;
        const ParagraphStyle& paragraph = m_style.paragraphStyle();
        // Takes back what calculateIntrinsicContentSize added: 104 wide with indents of 20 leaves
        // 104 - 2 * 22 = 60 for the text.
        titleRect.adjust(kTitleSlack / 2 + m_style.headIndent, 0, -(kTitleSlack / 2 + m_style.tailIndent), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        const bool elide = paragraph.lineBreakMode == LineBreakMode::byTruncatingTail ||
            paragraph.lineBreakMode == LineBreakMode::byTruncatingMiddle ||
            paragraph.lineBreakMode == LineBreakMode::byTruncatingHead;
        Qt::Alignment alignment = paragraph.qtAlignment();
        if (alignment == Qt::AlignLeading)
            alignment = Qt::AlignLeft;
        title.drawLine(painter, titleRect, font(), alignment, elide);
    }

    if (hasFocus() && isEnabled()) {
        painter.setOpacity(1.0);
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlpha(150);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen's width of 2, so the ring is not cut at the widget's edge.
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);
    }
}

}  // namespace tdl::ui
