/*
 * Builds the two-pane split of the main window, with the left column in the first pane and the
 * current page in the second. The stored flag decides the form: the constructor reads it to set up
 * the column and the split, and later changes go through setExpanded, which the column's own
 * button also reaches by signal.
 */
#include "ui/shell/MainWindowContentPresenterImpl.h"

#include "ui/frame/AppLayoutConst.h"
#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/shell/ButtonViewController.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/views/split/SplitViewConfiguratorImpl.h"
#include "ui/views/split/TwoComponentsSplitViewController.h"

#include <QObject>

namespace tdl::ui {

namespace {

SplitViewConfiguratorImpl splitConfigurator(bool expanded)
{
    return SplitViewConfiguratorImpl(true,
                                     expanded ? AppLayoutConst::mainContentSplitViewConstraintsConfig()
                                              : AppLayoutConst::collapsedMainContentSplitViewConstraintsConfig());
}

}  // namespace

MainWindowContentPresenterImpl::MainWindowContentPresenterImpl(std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                                               std::shared_ptr<foundation::Clock> clock)
    : m_split(new TwoComponentsSplitViewController)
{
    // The column and the split are both set up from this one reading, so they start in the same
    // form.
    const bool expanded = m_expandStateItem.value();
    m_leftColumnPresenter = std::make_unique<LeftColumnPresenterImpl>(expanded, std::move(mainQueue), std::move(clock));
    m_first = std::make_unique<AtomPresenterContainerImpl>(&m_split->firstContainerView());
    m_second = std::make_unique<AtomPresenterContainerImpl>(&m_split->secondContainerView());
    m_first->show(m_leftColumnPresenter->view());
    m_split->configure(splitConfigurator(expanded));
    // m_split is the context object, so the connection ends with the split and cannot call back
    // into this object afterwards.
    QObject::connect(&m_leftColumnPresenter->buttonViewController(), &ButtonViewController::expandStateRequested,
                     m_split, [this](bool value) { setExpanded(value); });
}

MainWindowContentPresenterImpl::~MainWindowContentPresenterImpl()
{
    // Qt deletes a widget's children along with it, so the panes are emptied before the split
    // goes; the page belongs to whoever passed it to showContent.
    m_first->show(nullptr);
    m_second->show(nullptr);
    m_leftColumnPresenter.reset();
    delete m_split.data();
}

QWidget* MainWindowContentPresenterImpl::view() const
{
    return m_split;
}

void MainWindowContentPresenterImpl::showContent(QWidget* view)
{
    m_second->show(view);
}

bool MainWindowContentPresenterImpl::isExpanded()
{
    return m_expandStateItem.value();
}

void MainWindowContentPresenterImpl::setExpanded(bool expanded)
{
    // Stored before the layout, so that code asking isExpanded while the panes change gets the new
    // form.
    m_expandStateItem.setValue(expanded);
    m_split->configure(splitConfigurator(expanded));
    m_leftColumnPresenter->setExpanded(expanded);
}

}  // namespace tdl::ui
