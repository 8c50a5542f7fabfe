/*
 * Connects the access page's three callbacks to the folder-access controller, the saved grant and
 * the alert presenter. A granted panel and a dropped folder both end in
 * accessUserFolderPageAccessGranted(), which does nothing if the delegate is gone.
 */
#include "ui/shell/GrantAccessPresenterImpl.h"

#include "filetree/access/AccessUserFolderLocalizable.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/shell/AccessUserFolderPage.h"

namespace tdl::ui {

using filetree::AccessUserFolderLocalizable;

GrantAccessPresenterImpl::GrantAccessPresenterImpl(
    std::shared_ptr<filetree::FileSystemAccessController> accessController, std::string homeFolder,
    std::function<void()> saveHomeGrant, std::shared_ptr<platform::AlertPresenter> alerts)
    : m_accessController(std::move(accessController)), m_saveHomeGrant(std::move(saveHomeGrant)),
      m_alerts(std::move(alerts)), m_vc(new AccessUserFolderPage(std::move(homeFolder)))
{
    const std::weak_ptr<bool> alive = m_alive;
    // The destructor deletes the page, so the page's own callbacks can use this directly. Replies
    // from the panel or the alert can come later, and they check alive first.
    m_vc->onOpenPanel = [this, alive] {
        if (!m_accessController)
            return;
        // The window is looked up on each click, because the page may be reparented after
        // construction.
        m_accessController->grantAccessToHomeFolderWithWindow(windowRefOf(m_vc), [this, alive](bool granted) {
            if (granted && !alive.expired())
                accessUserFolderPageAccessGranted();
        });
    };
    m_vc->onHomeFolderDropped = [this] {
        // The grant is stored before the delegate hears of it, so the delegate can already rely on
        // it.
        if (m_saveHomeGrant)
            m_saveHomeGrant();
        accessUserFolderPageAccessGranted();
    };
    m_vc->onWrongFolderAlert = [this, alive](std::function<void(bool)> answer) {
        if (!m_alerts)
            return;
        platform::AlertContent alert;
        alert.messageText = AccessUserFolderLocalizable::wrongPathSelectedAlertMessageText();
        alert.informativeText = AccessUserFolderLocalizable::wrongPathSelectedAlertInformativeText();
        alert.buttons = {AccessUserFolderLocalizable::wrongPathSelectedAlertDefaultButton()};
        // The alert has a single button, index 0, which answers true; another index answers false.
        m_alerts->beginSheet(windowRefOf(m_vc), std::move(alert), [alive, answer = std::move(answer)](int index) {
            if (!alive.expired())
                answer(index == 0);
        });
    };
}

GrantAccessPresenterImpl::~GrantAccessPresenterImpl()
{
    m_alive.reset();
    delete m_vc.data();
}

QWidget* GrantAccessPresenterImpl::view() const
{
    return m_vc;
}

void GrantAccessPresenterImpl::accessUserFolderPageAccessGranted()
{
    if (auto delegate = m_delegate.lock())
        delegate->accessGranted();
}

}  // namespace tdl::ui
