/*
 * Stacks the header strip, the category list, the rescan note and the scan buttons in one column,
 * and forwards the coordinator's calls to them. Figures travel from the model through
 * refreshFigures() into the list's model, while the scan state reaches only the buttons. The note
 * depends on two flags, m_rescanNeeded and m_expanded, so both setters work out its visibility
 * again.
 */
#include "ui/shell/LeftColumnPresenterImpl.h"

#include "ui/frame/AppLayoutConst.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/ButtonViewController.h"
#include "ui/shell/ShellModelGateway.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/small/ColoredView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tdl::ui {

using model::ScanProgressState;

LeftColumnPresenterImpl::LeftColumnPresenterImpl(bool isExpanded, std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                 std::shared_ptr<foundation::Clock> clock)
    : m_view(new QWidget),
      m_groups(std::make_unique<AppContentGroupsPresenterImpl>(isExpanded, mainQueue, std::move(clock))),
      m_buttons(new ButtonViewController), m_rescanNote(new QLabel)
{
    m_view->setObjectName(QStringLiteral("leftColumn"));
    auto* layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new ColoredView;
    strip->setBackgroundColor(Palette::hex(QStringLiteral("1f2633")));
    strip->setFixedHeight(AppLayoutConst::headerHeight);
    layout->addWidget(strip);
    // The list alone has a stretch factor, so it takes the height left over by the strip, the note
    // and the button bar.
    layout->addWidget(m_groups->view(), 1);
    auto* note = m_rescanNote;
    note->setObjectName(QStringLiteral("rescanNeededNote"));
    note->setText(QStringLiteral("Settings changed. Start Over to apply them."));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setContentsMargins(10, 6, 10, 6);
    note->setAutoFillBackground(true);
    QPalette colors = note->palette();
    colors.setColor(QPalette::Window, Palette::hex(QStringLiteral("fff4c2")));
    colors.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("4c4e54")));
    note->setPalette(colors);
    // Hidden explicitly before it joins the layout; otherwise the note would appear together with
    // the column.
    note->hide();
    layout->addWidget(note);
    m_buttons->setFixedHeight(AppLayoutConst::leftColumnBottomBarHeight);
    layout->addWidget(m_buttons);
    // Runs last because it passes the state to the list and the buttons and sets the note's
    // visibility, so all of them must exist and the note must already have a parent.
    setExpanded(isExpanded);
}

LeftColumnPresenterImpl::~LeftColumnPresenterImpl()
{
    // The token goes first so that a late reply finds no receiver, then the list's presenter,
    // while the column's widget still exists. Deleting the view also deletes the note and the
    // buttons, which are its children.
    m_alive.reset();
    m_groups.reset();
    delete m_view.data();
}

void LeftColumnPresenterImpl::configure(std::shared_ptr<ShellModelGateway> model,
                                        std::weak_ptr<AppContentGroupsPresenterListener> listener,
                                        std::function<void()> rescanAction, std::function<void()> stopScanAction)
{
    m_groups->setListener(std::move(listener));
    m_buttons->setRescanAction(std::move(rescanAction));
    m_buttons->setStopScanAction(std::move(stopScanAction));
    // The listener and the button actions are in place before the first request; refreshFigures()
    // returns at once without a model, so this must precede it.
    m_model = std::move(model);
    refreshFigures();
}

void LeftColumnPresenterImpl::refreshFigures(std::function<void()> done)
{
    // Before configure() there is no model to ask, and `done` is then not called.
    if (!m_model)
        return;
    m_model->getAppTabs({m_alive, [this, done = std::move(done)](model::GetAppTabsRequest::Tabs tabs) {
                             m_groups->model().setInfos(tabs);
                             if (done)
                                 done();
                         }});
}

void LeftColumnPresenterImpl::updateScanState(const ScanProgressState& state)
{
    switch (state.kind()) {
    case ScanProgressState::Case::canceled:
        // Scanning cannot start without access to the home folder, so that reason hides the
        // button; after another cancel reason a scan can be started again.
        m_buttons->setMode(state.canceledReason() == model::ScanCanceledReason::cantAccessUserHomeFolder
                               ? ButtonPresenterMode::hidden
                               : ButtonPresenterMode::startScan);
        break;
    case ScanProgressState::Case::inProgress:
    case ScanProgressState::Case::busy: m_buttons->setMode(ButtonPresenterMode::stopScan); break;
    case ScanProgressState::Case::finishingScanProcess: m_buttons->setMode(ButtonPresenterMode::finishingScan); break;
    case ScanProgressState::Case::initial:
    case ScanProgressState::Case::finished: m_buttons->setMode(ButtonPresenterMode::startScan); break;
    // This state leaves the buttons in the mode set by the state before it.
    case ScanProgressState::Case::processingNotExistPaths: break;
    }
}

void LeftColumnPresenterImpl::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_groups->setExpanded(expanded);
    m_buttons->setExpanded(expanded);
    m_rescanNote->setVisible(m_rescanNeeded && m_expanded);
}

void LeftColumnPresenterImpl::setRescanNeeded(bool needed)
{
    m_rescanNeeded = needed;
    m_rescanNote->setVisible(m_rescanNeeded && m_expanded);
}

bool LeftColumnPresenterImpl::isRescanNeededShown() const
{
    // isHidden() reflects the note's own flag, so the answer is right even while the main window
    // is not on screen; isVisible() would be false then.
    return !m_rescanNote->isHidden();
}

void LeftColumnPresenterImpl::makeListFirstResponder()
{
    m_groups->makeListFirstResponder();
}

}  // namespace tdl::ui
