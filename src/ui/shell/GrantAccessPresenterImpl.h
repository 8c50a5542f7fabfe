#pragma once

#include "filetree/access/FileSystemAccessController.h"
#include "platform/api/AlertPresenter.h"
#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/shell/AccessUserFolderPage.h"
#include "ui/shell/GrantAccessViewControllerDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

namespace tdl::ui {

// The presenter of the grant-access screen. The grant panel goes through the
// folder-access controller; a dropped home folder through `saveHomeGrant`
// (stores the grant and refreshes the cached home flag). Either success tells
// the delegate (held weakly) once. Main thread.
class GrantAccessPresenterImpl final : public CategoryMainContentPresenter {
public:
    GrantAccessPresenterImpl(std::shared_ptr<filetree::FileSystemAccessController> accessController,
                             std::string homeFolder, std::function<void()> saveHomeGrant,
                             std::shared_ptr<platform::AlertPresenter> alerts);
    ~GrantAccessPresenterImpl() override;

    QWidget* view() const override;
    AccessUserFolderPage& viewController() const { return *m_vc; }
    void setDelegate(std::weak_ptr<GrantAccessViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    void accessUserFolderPageAccessGranted();

    std::shared_ptr<filetree::FileSystemAccessController> m_accessController;
    std::function<void()> m_saveHomeGrant;
    std::shared_ptr<platform::AlertPresenter> m_alerts;
    std::weak_ptr<GrantAccessViewControllerDelegate> m_delegate;
    QPointer<AccessUserFolderPage> m_vc;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
