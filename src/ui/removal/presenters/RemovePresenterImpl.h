#pragma once

#include "ui/frame/RemovePresenter.h"
#include "ui/removal/RemovePresenterFactory.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/removal/sheet/RemoveViewControllerDelegate.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

class RemoveTablePresenterImpl;
class FilesSizePresenterImpl;

// The presenter of the remove sheet: owns the sheet's view controller, its
// list and its two totals, shows the remove list it is given, passes the
// user's change of view mode to its listeners (who answer with the list
// rebuilt) and closes the sheet through its container. It sends the model
// nothing itself. Made by createRemovePresenter. Main thread.
class RemovePresenterImpl final : public RemovePresenter,
                                  public RemoveViewControllerDelegate,
                                  public std::enable_shared_from_this<RemovePresenterImpl> {
public:
    explicit RemovePresenterImpl(const RemovePresenterEnvironment& environment);
    ~RemovePresenterImpl() override;

    // RemovePresenter
    void setRemoveList(std::shared_ptr<displaylists::RemoveViewRepresentation> list) override;
    foundation::WeakObjects<RemovePresenterListener>& listeners() override { return m_listeners; }
    // SheetPresenter
    QWidget* view() const override;
    void setParentPresenter(SheetContainerPresenter* parent) override { m_parentPresenter = parent; }
    void sheetDidAppear() override;
    bool canDismissSheet() const override;
    // RemoveViewControllerDelegate
    void viewModeDidChange(removal::RemoveListView viewMode) override;
    void closeRequested() override;

    // Null representation: the size reads "No Data" and 0, the count is kept.
    void updateCounters(const std::shared_ptr<displaylists::RemoveViewRepresentation>& representation);

    RemoveViewController* viewController() const { return m_vc; }
    RemoveTablePresenterImpl& tablePresenter() const { return *m_filesTablePresenter; }
    FilesSizePresenterImpl& fileSizePresenter() const { return *m_fileSizePresenter; }
    FilesSizePresenterImpl& filesCountPresenter() const { return *m_filesCountPresenter; }
    SheetContainerPresenter* parentPresenter() const { return m_parentPresenter; }

private:
    QPointer<RemoveViewController> m_vc;
    foundation::WeakObjects<RemovePresenterListener> m_listeners;
    std::unique_ptr<RemoveTablePresenterImpl> m_filesTablePresenter;
    std::unique_ptr<FilesSizePresenterImpl> m_fileSizePresenter;
    std::unique_ptr<FilesSizePresenterImpl> m_filesCountPresenter;
    SheetContainerPresenter* m_parentPresenter = nullptr;
};

}  // namespace tdl::ui
