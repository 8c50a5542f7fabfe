#pragma once

#include "foundation/Executor.h"
#include "foundation/PreferenceItem.h"
#include "ui/views/split/TwoComponentsSplitViewController.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace tdl::ui {

class AtomPresenterContainerImpl;
class LeftColumnPresenterImpl;

// The main window's content: the left column beside the right-hand area, in
// a split whose first pane is fixed at 294 px (expanded) or 122 px
// (collapsed). The form is kept in the user defaults ("isMenuExpandedKey",
// expanded when absent); the divider position is not. Main thread.
class MainWindowContentPresenterImpl final {
public:
    MainWindowContentPresenterImpl(std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                   std::shared_ptr<foundation::Clock> clock);
    ~MainWindowContentPresenterImpl();

    QWidget* view() const;
    LeftColumnPresenterImpl& leftColumnPresenter() const { return *m_leftColumnPresenter; }
    TwoComponentsSplitViewController& splitView() const { return *m_split; }
    void showContent(QWidget* view);
    bool isExpanded();
    // Stores the form and lays the split and the column out for it (also for the current value).
    void setExpanded(bool expanded);

private:
    foundation::PreferenceItem<bool> m_expandStateItem{true, "isMenuExpandedKey"};
    QPointer<TwoComponentsSplitViewController> m_split;
    std::unique_ptr<LeftColumnPresenterImpl> m_leftColumnPresenter;
    std::unique_ptr<AtomPresenterContainerImpl> m_first;
    std::unique_ptr<AtomPresenterContainerImpl> m_second;
};

}  // namespace tdl::ui
