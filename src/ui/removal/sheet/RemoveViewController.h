#pragma once

#include <optional>

#include "ui/views/buttons/kinds/AccentButton.h"

#include "displaylists/removal/RemoveViewRepresentation.h"
#include "foundation/Executor.h"
#include "foundation/SettingsStore.h"
#include "platform/api/AlertPresenter.h"
#include "removal/list/RemoveListView.h"
#include "removal/pipeline/RemoveMode.h"
#include "ui/removal/RemoveModelGateway.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QShortcut;

namespace tdl::ui {

class CancelButton;
class ColoredView;
class CustomButton;
class RemoveViewControllerDelegate;
class SegmentControlBackgroundView;

// What the sheet needs from the application.
struct RemoveViewControllerEnvironment {
    std::shared_ptr<foundation::SerialExecutor> mainQueue;
    // Shows the permanent-removal question over the sheet.
    std::shared_ptr<platform::AlertPresenter> alerts;
    // Where "removeMode" is kept; the standard defaults when none.
    std::shared_ptr<foundation::SettingsStore> defaults;
    // Where the sheet's requests go; a gateway that drops them when none.
    std::shared_ptr<RemoveModelGateway> model;
};

// The remove sheet: confirms the removal of a remove list, shows the run's
// progress and its result, and offers a retry of what failed. Its state is
// the representation's, plus one of its own: from the moment the user starts
// a run (Remove or Retry) until the list reports that run, the sheet counts
// as removing too, since the sheet may still be asking whether to remove
// permanently. While removing, canDismiss() is false and none of the sheet's
// buttons (nor Ctrl+W) closes it. The list, the size and the count are put
// into the three container views by the presenter. Main thread.
class RemoveViewController final : public QWidget {
    Q_OBJECT
public:
    explicit RemoveViewController(RemoveViewControllerEnvironment environment, QWidget* parent = nullptr);
    ~RemoveViewController() override;

    // Held weakly: the presenter clears it before it goes.
    void setDelegate(RemoveViewControllerDelegate* delegate) { m_delegate = delegate; }
    using ChangesCompletion = std::function<void(const std::shared_ptr<displaylists::RemoveViewRepresentation>&)>;
    // Told after every change of the shown representation.
    void setChangesCompletion(ChangesCompletion completion) { m_changesCompletion = std::move(completion); }

    const std::shared_ptr<displaylists::RemoveViewRepresentation>& viewRepresentation() const
    {
        return m_viewRepresentation;
    }
    // Moves the listener registration to `representation` and redraws.
    void setViewRepresentation(std::shared_ptr<displaylists::RemoveViewRepresentation> representation);

    // A run was started or is under way: the sheet must stay.
    bool isRemoving() const;
    bool canDismiss() const { return !isRemoving(); }

    // The stored remove mode: anything but 1 under "removeMode" reads as the Trash.
    removal::RemoveMode storedRemoveMode() const;
    static constexpr const char* removeModeKey() { return "removeMode"; }
    // A segment of the view-mode control: 0 outline, 1 folders, anything else the plain list.
    static removal::RemoveListView viewModeForSegment(int segment);

    // The container views the presenter fills.
    QWidget* tableContentView() const { return m_tableContentView; }
    QWidget* fileSizeContainerView() const { return m_fileSizeContainerView; }
    QWidget* filesCountContainerView() const { return m_filesCountContainerView; }

    // The controls, for tests and screenshots.
    QLabel* viewTitle() const { return m_viewTitle; }
    ColoredView* progressBarContainerView() const { return m_progressBarContainerView; }
    QProgressBar* progressBar() const { return m_progressBar; }
    CustomButton* buttonLeft() const { return m_buttonLeft; }
    CustomButton* buttonRight() const { return m_buttonRight; }
    CustomButton* removeOptionButton() const { return m_removeOptionButton; }
    QLabel* removeOptionLabel() const { return m_removeOptionLabel; }
    CancelButton* deselectButton() const { return m_deselectButton; }
    CancelButton* selectButton() const { return m_selectButton; }
    QAbstractButton* viewModeSegment(removal::RemoveListView mode) const;
    QMenu* sortMenu() const { return m_sortMenu; }
    QShortcut* closeShortcut() const { return m_closeShortcut; }

    // The actions of the controls.
    void leftButtonSelector();
    void rightButtonSelector();
    void changeRemoveOption();
    void sortMenuItemSelector(removal::RemoveMode mode);
    void menuWillOpen();
    void performSelectAll();
    void performDeselectAll();
    void viewModeDidChange(int segment);

    void updateView();
    void updateRemoveOptionButton();

protected:
    // Clicks on the sheet's background go nowhere.
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Relay;
    void representationDidChange();
    void startRemove();
    // Starts the run in that mode; the Trash mode first asks about the items without a Trash.
    void startRun(removal::RemoveMode mode);
    void askToDeletePermanently(std::function<void(bool confirmed)> answer);
    void reportFinishedState();
    void askToRemovePermanently(const std::vector<std::string>& paths,
                                std::function<void(removal::UnableToMoveToTrashResponse)> answer);
    void closeRequested();
    // The rows a run started now would hand over: checked and not removed yet.
    int itemsForNextRun() const;

    RemoveViewControllerEnvironment m_environment;
    RemoveViewControllerDelegate* m_delegate = nullptr;
    ChangesCompletion m_changesCompletion;
    std::shared_ptr<displaylists::RemoveViewRepresentation> m_viewRepresentation;
    std::shared_ptr<Relay> m_relay;
    // The finished state was reported since the last start.
    bool m_requestWasSend = false;
    // Set when the user starts a run; cleared once the list reports a running
    // or finished state (a retry starts from the finished state, so only a
    // report that came after the start clears it).
    bool m_startRequested = false;
    int m_itemsInRun = 0;

    QLabel* m_viewTitle;
    // Says, in the permanent mode, that nothing of this run goes to the Trash.
    QLabel* m_permanentNote;
    // The mode of the run under way or last run (none before the first).
    std::optional<removal::RemoveMode> m_runMode;
    QWidget* m_tableContentView;
    QWidget* m_fileSizeContainerView;
    QWidget* m_filesCountContainerView;
    ColoredView* m_progressBarContainerView;
    QProgressBar* m_progressBar;
    CustomButton* m_buttonLeft;
    AccentButton* m_buttonRight;
    CustomButton* m_removeOptionButton;
    QLabel* m_removeOptionLabel;
    CancelButton* m_deselectButton;
    CancelButton* m_selectButton;
    SegmentControlBackgroundView* m_viewModeControl;
    QButtonGroup* m_viewModeButtons;
    QMenu* m_sortMenu = nullptr;
    QShortcut* m_closeShortcut;
};

}  // namespace tdl::ui
