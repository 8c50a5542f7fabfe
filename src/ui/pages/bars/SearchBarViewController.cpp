/*
 * Runs a search field with a clear button and turns edits into two kinds of report. A user edit or
 * a clear updates the button and the layout at once, then a delayed task reports the text and a
 * queued task reports a change between empty and non-empty. The tasks on the main queue hold a
 * weak reference to a liveness token, because they may run after the widget has been destroyed.
 * Escape takes a shorter path through the event filter and reports without the delay.
 */
#include "ui/pages/bars/SearchBarViewController.h"

#include "ui/pages/bars/BarLook.h"

#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include <chrono>

namespace tdl::ui {

namespace {

constexpr auto kNotifyDelay = std::chrono::milliseconds(500);
constexpr int kSideMargin = 6;
constexpr int kClearButtonSize = 16;

// The round grey button with a white cross that empties the field.
class SearchClearButton final : public QAbstractButton {
public:
    explicit SearchClearButton(QWidget* parent) : QAbstractButton(parent)
    {
        // Clicking the button must not take the keyboard focus, so the user can go on typing in
        // the field after clearing it.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setToolTip(QStringLiteral("Clear"));
        setAccessibleName(QStringLiteral("Clear"));
    }
    QSize sizeHint() const override { return {kClearButtonSize, kClearButtonSize}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset keeps the smoothed edge inside the widget. At 16 by 16 the circle is 14 wide
        // around (8, 8), so r below is 2.8 and the cross runs from 5.2 to 10.8 on both axes.
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::hex(isDown() ? QStringLiteral("8a8a8a") : QStringLiteral("b4b4b4")));
        painter.drawEllipse(circle);
        QPen cross(Qt::white, 1.6);
        cross.setCapStyle(Qt::RoundCap);
        painter.setPen(cross);
        const QPointF c = circle.center();
        const qreal r = circle.width() * 0.2;
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    }
};

// A magnifying glass in the placeholder's grey, drawn at the field's left.
QIcon magnifierIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Palette::hex(QStringLiteral("9d9d9d")), 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawEllipse(QRectF(6, 6, 15, 15));
    painter.drawLine(QPointF(19.5, 19.5), QPointF(26, 26));
    painter.end();
    // Set after painting, so the coordinates above are raw pixels of the 32 by 32 pixmap; with a
    // ratio of 2 it then measures 16 by 16 in widget units.
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

}  // namespace

SearchBarViewController::SearchBarViewController(std::shared_ptr<foundation::SerialExecutor> mainQueue, QWidget* parent)
    : QWidget(parent), m_mainQueue(std::move(mainQueue)), m_searchField(new QLineEdit(this)),
      m_clearButton(new SearchClearButton(this))
{
    setObjectName(QStringLiteral("searchBar"));
    fillWithContentBackground(*this);

    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setFrame(false);
    m_searchField->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, 13.0));
    QPalette fieldPalette = m_searchField->palette();
    fieldPalette.setColor(QPalette::PlaceholderText, Palette::hex(QStringLiteral("9d9d9d")));
    fieldPalette.setColor(QPalette::Base, AppColors::contentBackground());
    fieldPalette.setColor(QPalette::Text, Palette::commonTextColor());
    m_searchField->setPalette(fieldPalette);
    m_searchField->setPlaceholderText(QStringLiteral("Search"));
    m_searchField->setAccessibleName(QStringLiteral("Search"));
    m_searchField->addAction(magnifierIcon(), QLineEdit::LeadingPosition);
    m_searchField->installEventFilter(this);
    // textEdited is the user's edits only: emptying the field from code is
    // not a keystroke and schedules its own report.
    connect(m_searchField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(m_clearButton, &QAbstractButton::clicked, this, [this] { clear(false); });
    updateClearButton();
}

SearchBarViewController::~SearchBarViewController()
{
    // Expires the weak references held by queued tasks, which then return before touching any
    // member.
    m_alive.reset();
    // The field is a child that the QWidget destructor deletes later; its last events must not be
    // filtered through this partly destroyed object.
    m_searchField->removeEventFilter(this);
}

void SearchBarViewController::updateClearButton()
{
    const bool hidden = m_searchField->text().isEmpty();
    m_clearButton->setVisible(!hidden);
    m_searchFieldTrailing = hidden ? 0 : clearButtonRoom;
    layoutField();
}

void SearchBarViewController::controlTextDidChange()
{
    updateClearButton();
    scheduleNotify();
    queueSearchQueryStateUpdate();
}

void SearchBarViewController::scheduleNotify()
{
    // Older tasks are not cancelled; they find a newer number and give up. With edits at 0 ms and
    // 300 ms, the task due at 500 ms carries 1 while the counter is 2, so only the one due at 800
    // ms reports. The liveness check has to come first, since reading the counter needs a live
    // object.
    const auto generation = ++m_notifyGeneration;
    m_mainQueue->asyncAfter(kNotifyDelay, [this, generation, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || generation != m_notifyGeneration)
            return;
        notify();
    });
}

void SearchBarViewController::notify()
{
    // The text is read when the report is made, not when it was scheduled, so a delayed report
    // carries whatever the field holds by then.
    if (m_delegate)
        m_delegate->searchTextDidChange(m_searchField->text().toStdString());
}

void SearchBarViewController::queueSearchQueryStateUpdate()
{
    m_mainQueue->async([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            updateSearchQueryState();
    });
}

void SearchBarViewController::updateSearchQueryState()
{
    // Compares with the last known state, so typing \"a\" and then \"ab\" reports true once. A
    // field that was filled and emptied again before this check ran reports nothing.
    const bool hasQuery = !m_searchField->text().isEmpty();
    if (hasQuery == m_hasSearchQuery)
        return;
    m_hasSearchQuery = hasQuery;
    if (m_delegate)
        m_delegate->searchQueryPresenceDidChange(hasQuery);
}

void SearchBarViewController::clear(bool notifyImmediately)
{
    // setText does not emit textEdited, so controlTextDidChange is not run and the steps below
    // have to be done here. They also run when the field was already empty.
    m_searchField->setText(QString());
    updateClearButton();
    if (notifyImmediately)
        notify();
    else
        scheduleNotify();
    queueSearchQueryStateUpdate();
}

bool SearchBarViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_searchField)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // The field answers these keys itself, before any window shortcut.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
        // Accepting the event makes Qt deliver the key as an ordinary KeyPress, which the code
        // below handles. Returning false still lets the field see this event.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        // Clearing first means the delegate hears the empty text before the cancel action; the
        // presence change follows later from the queue.
        clear(true);
        if (m_delegate)
            m_delegate->searchActionDidHappen(SearchAction::cancel);
        return true;
    case Qt::Key_Return:
    // Consumed here, so the field does not emit returnPressed and the key does not travel on to a
    // parent widget.
    case Qt::Key_Enter: return true;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBarViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

void SearchBarViewController::layoutField()
{
    const int h = height();
    // At 200 by 22 with the button shown, the field starts at 6 and is 200 - 6 - 30 = 164 wide,
    // and the button sits at x = 170 + 7 = 177, y = 3. The lower bound of 0 keeps a very narrow
    // bar from giving a negative width.
    const int fieldWidth = std::max(0, width() - kSideMargin - m_searchFieldTrailing);
    m_searchField->setGeometry(kSideMargin, 0, fieldWidth, h);
    const int buttonX = width() - m_searchFieldTrailing + (clearButtonRoom - kClearButtonSize) / 2;
    m_clearButton->setGeometry(buttonX, (h - kClearButtonSize) / 2, kClearButtonSize, kClearButtonSize);
}

}  // namespace tdl::ui
