/*
 * Hosts two panes in a splitter, applies the size rules of a configurator and keeps the divider's
 * place as a share of the total size. A wanted share waits in m_pendingRatio until the widget is
 * visible and has a size, so applyPendingRatio() is tried on request, on show and on resize. Later
 * divider and pane size changes flow back through storeDividerRatio(), which stays silent while a
 * share is pending or being applied. Side-by-side panes with minimum sizes also lose the second
 * pane while the window is too narrow for both.
 */
#include "ui/views/split/TwoComponentsSplitViewController.h"

#include "ui/views/split/CustomizedSplitView.h"

#include <QEvent>
#include <QSplitterHandle>
#include <QVBoxLayout>

#include <cmath>

namespace tdl::ui {

namespace {

void unbounded(QWidget& pane)
{
    pane.setMinimumSize(0, 0);
    // QWIDGETSIZE_MAX is Qt's value for no limit. The maximum needs resetting too, because a fixed
    // size sets both ends.
    pane.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

TwoComponentsSplitViewController::TwoComponentsSplitViewController(QWidget* parent)
    : QWidget(parent), m_splitView(new CustomizedSplitView(this)), m_firstContainerView(new QWidget),
      m_secondContainerView(new QWidget)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitView);
    m_splitView->setOrientation(Qt::Horizontal);
    // The splitter takes ownership of both panes here; they are created without a parent.
    m_splitView->addWidget(m_firstContainerView);
    m_splitView->addWidget(m_secondContainerView);
    deactivateAllConstraints();
    // splitterMoved reports divider moves only; the filter also catches the first pane changing
    // size with the window.
    m_firstContainerView->installEventFilter(this);
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] { storeDividerRatio(); });
}

TwoComponentsSplitViewController::~TwoComponentsSplitViewController() = default;

// These strings name the stored values, so changing their spelling would lose the ratios already
// kept under them.
const char* TwoComponentsSplitViewController::keyOf(SplitViewPreferences preference)
{
    switch (preference) {
    case SplitViewPreferences::singles: return "ratioPrefrenceItemSingle";
    case SplitViewPreferences::groups: return "ratioPrefrenceItemGroup";
    case SplitViewPreferences::contentDetails: return "ratioPrefrenceItemContentDetails";
    case SplitViewPreferences::none: break;
    }
    return nullptr;
}

double TwoComponentsSplitViewController::defaultRatioOf(SplitViewPreferences preference)
{
    // A share of 1.0 asks for the far end, and the second pane's minimum size then pulls the
    // divider back: of 1000 px with a 300 px minimum and a 1 px divider it stops at 699 at most.
    return preference == SplitViewPreferences::groups ? 0.43 : 1.0;
}

void TwoComponentsSplitViewController::deactivateAllConstraints()
{
    unbounded(*m_firstContainerView);
    unbounded(*m_secondContainerView);
    m_fixedFirst = false;
    m_foldBelow = 0;
    // Shows the pane again only if folding hid it.
    if (m_secondFolded) {
        m_secondFolded = false;
        m_secondContainerView->show();
    }
    m_splitView->setStretchFactor(0, 1);
    m_splitView->setStretchFactor(1, 1);
    // Handle 1 is the one between the two panes; handle 0 is never shown by QSplitter.
    if (QSplitterHandle* handle = m_splitView->handle(1))
        handle->setEnabled(true);
}

void TwoComponentsSplitViewController::configure(const SplitViewConfigurator& configurator)
{
    // Clears the previous rules first, since limits set along the other direction or a fixed size
    // would otherwise outlive the change.
    deactivateAllConstraints();
    m_splitView->setShouldHideDivider(configurator.shouldHideDivider());
    if (configurator.isVertical() != m_isVertical) {
        m_isVertical = configurator.isVertical();
        m_splitView->setOrientation(m_isVertical ? Qt::Horizontal : Qt::Vertical);
    }
    const auto setMinimum = [this](QWidget& pane, int size) {
        if (m_isVertical)
            pane.setMinimumWidth(size);
        else
            pane.setMinimumHeight(size);
    };
    const SplitViewConstraints constraints = configurator.splitViewConstraints();
    if (const auto* minimums = std::get_if<SplitViewConstraints::MinMetrics>(&constraints.value)) {
        setMinimum(*m_firstContainerView, qRound(minimums->first));
        setMinimum(*m_secondContainerView, qRound(minimums->second));
        if (m_isVertical) {
            m_splitView->setStretchFactor(0, 1);
            // Extra width goes to the first pane, and the second keeps its size.
            m_splitView->setStretchFactor(1, 0);
            // Minimums of 300 and 400 with a 1 px divider give 701, so a width of 700 folds and
            // 701 does not. The divider has to be shown or hidden before this, as its thickness is
            // counted.
            m_foldBelow = qRound(minimums->first) + qRound(minimums->second) + m_splitView->handleWidth();
            foldSecondPaneWhenCramped();
        }
    } else if (const auto* fixed = std::get_if<SplitViewConstraints::FixedFirstMetric>(&constraints.value)) {
        if (m_isVertical)
            m_firstContainerView->setFixedWidth(qRound(fixed->size));
        else
            m_firstContainerView->setFixedHeight(qRound(fixed->size));
        m_fixedFirst = true;
        // The divider of a fixed pane cannot be dragged.
        if (QSplitterHandle* handle = m_splitView->handle(1))
            handle->setEnabled(false);
    }
}

void TwoComponentsSplitViewController::applyRatioPreference(SplitViewPreferences preference)
{
    const char* key = keyOf(preference);
    if (!key)
        return;
    m_ratioPreferenceItem = std::make_unique<foundation::PreferenceItem<double>>(defaultRatioOf(preference), key);
    double ratio = m_ratioPreferenceItem->value();
    // Whatever the store holds, the divider goes to a share within the split.
    if (!std::isfinite(ratio))
        ratio = defaultRatioOf(preference);
    m_pendingRatio = std::clamp(ratio, 0.0, 1.0);
    applyPendingRatio();
}

int TwoComponentsSplitViewController::extentOf(const QWidget& widget) const
{
    return m_isVertical ? widget.width() : widget.height();
}

void TwoComponentsSplitViewController::applyPendingRatio()
{
    // Returning early keeps the pending share for the next show or resize.
    const int total = extentOf(*m_splitView);
    if (!m_pendingRatio || !isVisible() || total <= 0)
        return;
    // A share of 0.43 in 1000 px gives 430.
    const int position = static_cast<int>(std::lround(*m_pendingRatio * total));
    m_pendingRatio.reset();
    // Moving the divider emits splitterMoved and resizes the first pane, and both lead to
    // storeDividerRatio(). The flag mutes them, and the one call afterwards records where the pane
    // limits let the divider land.
    m_restoring = true;
    m_splitView->setDividerPosition(position);
    m_restoring = false;
    storeDividerRatio();
}

void TwoComponentsSplitViewController::foldSecondPaneWhenCramped()
{
    // A threshold of 0 turns folding off, as for fixed or stacked panes.
    const bool fold = m_foldBelow > 0 && width() > 0 && width() < m_foldBelow;
    if (fold == m_secondFolded)
        return;
    m_secondFolded = fold;
    m_secondContainerView->setVisible(!fold);
}

void TwoComponentsSplitViewController::storeDividerRatio()
{
    if (!m_ratioPreferenceItem || m_restoring || m_pendingRatio)
        return;
    // Sizes before the layout is shown, or of a layout squeezed until a pane
    // has no room, say nothing about where the user wants the divider.
    const int total = extentOf(*m_splitView);
    if (!isVisible() || !m_firstContainerView->isVisible() || !m_secondContainerView->isVisible() || total <= 0 ||
        extentOf(*m_firstContainerView) <= 0 || extentOf(*m_secondContainerView) <= 0)
        return;
    // The divider's thickness is part of the total, matching how applyPendingRatio() turns a share
    // into a position.
    const double ratio = static_cast<double>(extentOf(*m_firstContainerView)) / total;
    if (!std::isfinite(ratio) || ratio < 0.0 || ratio > 1.0)
        return;
    m_ratioPreferenceItem->setValue(ratio);
}

bool TwoComponentsSplitViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_firstContainerView && event->type() == QEvent::Resize)
        storeDividerRatio();
    // The event is only observed; the pane still receives it.
    return QWidget::eventFilter(watched, event);
}

void TwoComponentsSplitViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyPendingRatio();
}

void TwoComponentsSplitViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The splitter takes the new size in the same layout pass; it has it by now.
    m_splitView->resize(size());
    // Folding comes before the share is applied, so that with the second pane hidden
    // storeDividerRatio() records nothing.
    foldSecondPaneWhenCramped();
    applyPendingRatio();
}

}  // namespace tdl::ui
