/*
 * Keeps one child button per item and paints the band and the selected tab's outline behind them.
 * Setting items replaces the buttons, places them and selects the first. Clicks and selectTab end
 * in the same select, which stores the button, requests a repaint and passes its tag to the
 * delegate. The outline is computed from the selected button's geometry at each paint, so it
 * follows the buttons when a resize moves them.
 */
#include "ui/views/toolbar/ToolbarView.h"

#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/buttons/ResourceImage.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/toolbar/ToolbarViewDelegate.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace tdl::ui {

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 60;
constexpr int kSpacing = 10;

}  // namespace

ToolbarView::ToolbarView(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ToolbarView::~ToolbarView() = default;

QSize ToolbarView::sizeHint() const
{
    const int count = static_cast<int>(m_buttons.size());
    // Three items give 10 + 3 * 90 = 280 px across. The 16 px above the buttons leave room for the
    // outline, which rises 5 px over them.
    return {kSpacing + count * (kButtonWidth + kSpacing), kButtonHeight + 16};
}

void ToolbarView::setItems(std::optional<std::vector<ToolbarItem>> items)
{
    m_items = std::move(items);
    rebuildButtons();
}

void ToolbarView::rebuildButtons()
{
    // The selected button is among those deleted, and m_selectedButton is replaced only at the end
    // of this method, so nothing before that may read it.
    for (QToolButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    if (m_items) {
        int tag = 0;
        for (const ToolbarItem& item : *m_items) {
            auto* button = new QToolButton(this);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::TabFocus);
            button->setText(item.title);
            if (auto image = ResourceImage::named(item.iconName)) {
                const qreal ratio = devicePixelRatioF();
                button->setIcon(QIcon(image->pixmap(image->size(), ratio)));
                button->setIconSize(image->size());
            }
            setTitleColors(*button, Qt::black, Qt::black);
            button->setProperty("tag", tag++);
            button->setFixedSize(kButtonWidth, kButtonHeight);
            connect(button, &QToolButton::clicked, this, [this, button] { tabAction(button); });
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            button->show();
            m_buttons.push_back(button);
        }
    }
    placeButtons();
    updateGeometry();
    if (!m_buttons.empty())
        select(m_buttons.front());
    else
        m_selectedButton = nullptr;
    update();
}

void ToolbarView::placeButtons()
{
    int x = kSpacing;
    for (QToolButton* button : m_buttons) {
        // At a height of 76 the buttons start at y = 16; the third one sits at x = 10 + 2 * 90 =
        // 190.
        button->move(x, height() - kButtonHeight);
        x += kButtonWidth + kSpacing;
    }
}

void ToolbarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void ToolbarView::selectTab(std::size_t index)
{
    if (index >= m_buttons.size())
        return;
    select(m_buttons[index]);
}

void ToolbarView::tabAction(QToolButton* sender)
{
    select(sender);
}

void ToolbarView::select(QToolButton* button)
{
    m_selectedButton = button;
    update();
    if (auto delegate = m_delegate.lock())
        delegate->didSelectTab(*this, button->property("tag").toInt());
}

QPainterPath ToolbarView::tabOutline() const
{
    QPainterPath path;
    if (!m_selectedButton)
        return path;
    // Drawn bottom-up: y is measured from the band's bottom edge.
    const qreal h = height();
    const auto at = [h](qreal x, qreal y) { return QPointF(x, h - y); };
    const QRect frame = m_selectedButton->geometry();
    // QRect::right() would be one pixel short: a button at 10, 80 wide, has its right edge at 90.
    const qreal x0 = frame.left(), x1 = frame.left() + frame.width();
    const qreal y1 = h - frame.top();  // the button's top, from the bottom
    const qreal w = width();
    path.moveTo(at(0, 0));
    path.lineTo(at(0, 3));
    path.lineTo(at(x0 - 5, 3));
    // Flare into the tab, up its left side, round its top corners, down and out again.
    path.arcTo(QRectF(at(x0 - 10, 13), at(x0, 3)), 270, 90);
    path.lineTo(at(x0, y1));
    // Angles run counter-clockwise from three o'clock, and each arc must begin where the path
    // stands, or arcTo adds a joining line. This circle is centred on (x0 + 5, y1): it starts at
    // (x0, y1) and turns clockwise to (x0 + 5, y1 + 5).
    path.arcTo(QRectF(at(x0, y1 + 5), at(x0 + 10, y1 - 5)), 180, -90);
    path.lineTo(at(x1 - 5, y1 + 5));
    path.arcTo(QRectF(at(x1 - 10, y1 + 5), at(x1, y1 - 5)), 90, -90);
    path.lineTo(at(x1, 8));
    path.arcTo(QRectF(at(x1, 13), at(x1 + 10, 3)), 180, 90);
    path.lineTo(at(w, 3));
    path.lineTo(at(w, 0));
    // The path stays open: filling closes it along the bottom edge, while stroking draws no line
    // there.
    return path;
}

void ToolbarView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Palette::hex(QStringLiteral("ECEFF4")));
    if (!m_selectedButton)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = tabOutline();
    painter.fillPath(outline, Palette::hex(QStringLiteral("ECECEC")));
    // The half-pixel shift centres the 1 px line on pixels; on whole coordinates antialiasing
    // would spread it over two.
    painter.strokePath(outline.translated(0.5, 0.5), QPen(Palette::hex(QStringLiteral("c3c7cf")), 1));
}

}  // namespace tdl::ui
