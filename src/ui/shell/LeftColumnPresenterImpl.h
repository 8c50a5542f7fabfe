#pragma once

#include "foundation/Executor.h"
#include "model/progress/ScanProgressState.h"
#include "ui/shell/AppContentGroupsPresenterListener.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace tdl::ui {

class AppContentGroupsPresenterImpl;
class ButtonViewController;
class ShellModelGateway;

// The left column of the main window: a dark strip 43 px high, the category
// sidebar, and the 50 px bar with the scan buttons and the arrow. It asks the
// model for the categories' figures when configured and whenever told to
// refresh them (the coordinator does on every scan report), and changes only
// the rows whose figures changed. Main thread.
class LeftColumnPresenterImpl final : public QObject {
    Q_OBJECT
public:
    LeftColumnPresenterImpl(bool isExpanded, std::shared_ptr<foundation::SerialExecutor> mainQueue,
                            std::shared_ptr<foundation::Clock> clock);
    ~LeftColumnPresenterImpl() override;

    QWidget* view() const { return m_view; }
    AppContentGroupsPresenterImpl& appContentGroupsPresenter() const { return *m_groups; }
    ButtonViewController& buttonViewController() const { return *m_buttons; }

    void configure(std::shared_ptr<ShellModelGateway> model, std::weak_ptr<AppContentGroupsPresenterListener> listener,
                   std::function<void()> rescanAction, std::function<void()> stopScanAction);
    void updateScanState(const model::ScanProgressState& state);
    // Asks the model for the categories' current figures; `done` runs on the
    // main queue once they are shown (not when the column is gone first).
    void refreshFigures(std::function<void()> done = {});
    void setExpanded(bool expanded);
    void makeListFirstResponder();
    // Shows, above the scan buttons, that the settings changed since the
    // last scan began and take effect with the next one (not while collapsed).
    void setRescanNeeded(bool needed);
    bool isRescanNeededShown() const;

private:
    std::shared_ptr<ShellModelGateway> m_model;
    QPointer<QWidget> m_view;
    std::unique_ptr<AppContentGroupsPresenterImpl> m_groups;
    ButtonViewController* m_buttons;
    QLabel* m_rescanNote;
    bool m_rescanNeeded = false;
    bool m_expanded = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
