/*
 * Runs the folder list of a tab, and above all the chain of steps between a click on Add and the
 * new entries in the settings model. addPathAction opens the panel, addChosen sorts out unusable
 * and unreadable folders, and addReadable asks about read-only or remote volumes before it stores
 * the rest. The steps are joined by sheet callbacks that hold a QPointer to the tab; m_adding
 * stays set from the panel to the last answer, and each way out has to clear it. Changes go to the
 * model first and reach the list through reload.
 */
#include "ui/shell/settings/ScanListViewController.h"

#include "model/settings/ScanFolderPaths.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/removal/alerts/ReadOnlyDisksAlertController.h"
#include "ui/shell/settings/ScanPathListView.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tdl::ui {

using model::ScanFolderPaths;

namespace {

QString emptyListText(const std::shared_ptr<model::SettingsModel>& settings)
{
    const QString home = settings ? QString::fromStdString(settings->homeFolder()) : QStringLiteral("~");
    return QStringLiteral("No folders to scan.\n\nAdd a folder, or Tandrel scans your home folder (%1) the next "
                          "time it starts.")
        .arg(home);
}

}  // namespace

ScanListViewController::ScanListViewController(SettingsWindowServices services, QWidget* parent)
    : SettingsTabController(parent), m_services(std::move(services)),
      m_list(new ScanPathListView(QStringLiteral("Folders to scan:")))
{
    setObjectName(QStringLiteral("generalTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_list);
    m_list->addButton()->setText(QStringLiteral("Add Folder…"));
    connect(m_list, &ScanPathListView::addClicked, this, &ScanListViewController::addPathAction);
    connect(m_list, &ScanPathListView::removeClicked, this, &ScanListViewController::removePathAction);
}

void ScanListViewController::reload()
{
    // Set on each reload, since the home folder in the text comes from the model, which is not
    // passed to the constructor.
    m_list->setEmptyText(emptyListText(settings()));
    m_list->setPaths(settings() ? settings()->scanDirectoriesPaths() : std::vector<std::string>{});
}

void ScanListViewController::perform(const OpenSettingsAction& action)
{
    if (!settings())
        return;
    const auto paths = settings()->scanDirectoriesPaths();
    // Compares the strings as they are, without canonical(); a path not listed leaves the
    // selection alone. The index found is used as the row, which holds because reload shows the
    // paths in the model's order.
    const auto found = std::find(paths.begin(), paths.end(), action.selectPath);
    if (found != paths.end())
        m_list->selectRow(static_cast<std::size_t>(found - paths.begin()));
}

// Tests each chosen folder against the listed ones and those accepted before it. With /a listed
// and x, /a/b, /c, /c chosen, x is relative, /a/b lies inside /a, the first /c is taken and the
// second is already known, so the result is /c alone.
std::vector<std::string> ScanListViewController::foldersToAdd(const std::vector<std::string>& listed,
                                                              const std::vector<std::string>& chosen)
{
    std::vector<std::string> taken = listed;
    std::vector<std::string> result;
    for (const auto& path : chosen) {
        if (!ScanFolderPaths::isAbsolute(path))
            continue;
        const auto folder = ScanFolderPaths::canonical(path);
        const bool known = std::any_of(taken.begin(), taken.end(),
                                       [&](const std::string& p) { return ScanFolderPaths::isSameFolder(p, folder); });
        if (known)
            continue;
        // A folder that the list's unique folders leave out lies inside one already there.
        auto with = taken;
        with.push_back(folder);
        const auto unique = ScanFolderPaths::uniqueFolders(with);
        if (std::find(unique.begin(), unique.end(), folder) == unique.end())
            continue;
        taken.push_back(folder);
        result.push_back(folder);
    }
    return result;
}

void ScanListViewController::addPathAction()
{
    if (!isVisible() || m_adding || !m_services.folderPicker)
        return;
    m_adding = true;
    m_services.folderPicker->beginSheet(windowRefOf(this), m_services.foldersRequest(),
                                        [self = QPointer<ScanListViewController>(this)](
                                            platform::ModalResponse response, std::vector<std::string> chosen) {
                                            if (!self)
                                                return;
                                            // On a refusal the chain ends here and must release
                                            // m_adding; on OK the flag stays set through the
                                            // warnings until addReadable's add clears it.
                                            if (response != platform::ModalResponse::ok || !self->settings()) {
                                                self->m_adding = false;
                                                return;
                                            }
                                            self->addChosen(std::move(chosen));
                                        });
}

void ScanListViewController::addChosen(std::vector<std::string> chosen)
{
    // Uses the model without a check: the panel's callback has just made sure of it.
    auto folders = foldersToAdd(settings()->scanDirectoriesPaths(), chosen);
    std::vector<std::string> unreadable;
    // erase_if calls the test once per folder, which lets it collect the refused ones on the side
    // while folders keeps the readable ones.
    std::erase_if(folders, [&](const std::string& folder) {
        const auto& probe = m_services.folderAccess;
        // A folder needs read permission for listing its names and execute permission for reaching
        // what is in it. Without a probe each folder counts as unreadable.
        const bool readable = probe && probe->hasAccessMode(folder, platform::AccessMode::read) &&
            probe->hasAccessMode(folder, platform::AccessMode::execute);
        if (!readable)
            unreadable.push_back(folder);
        return !readable;
    });
    if (unreadable.empty() || !m_services.alerts) {
        addReadable(std::move(folders));
        return;
    }
    platform::AlertContent alert;
    alert.messageText = unreadable.size() == 1 ? "Cannot add the folder"
                                               : "Cannot add " + std::to_string(unreadable.size()) + " folders";
    alert.informativeText = unreadable.size() == 1
        ? "There is no permission to read the folder \"" + unreadable.front() + "\"."
        : "There is no permission to read the chosen folders.";
    if (!folders.empty())
        alert.informativeText += "\nThe other folders are added.";
    alert.buttons = {"OK"};
    // addReadable runs even when no folder is left, as it is what clears m_adding. The answer's
    // index is ignored, there being one button.
    m_services.alerts->beginSheet(windowRefOf(this), std::move(alert),
                                  [self = QPointer<ScanListViewController>(this), folders](int) mutable {
                                      if (self)
                                          self->addReadable(std::move(folders));
                                  });
}

std::vector<std::string> ScanListViewController::remoteFolders(const std::vector<std::string>& folders) const
{
    std::vector<std::string> remote;
    if (!m_services.mountTable)
        return remote;
    for (const auto& folder : folders)
        if (const auto mount = m_services.mountTable->mountForPath(folder);
            mount && m_services.mountTable->isRemote(*mount))
            remote.push_back(folder);
    return remote;
}

void ScanListViewController::addReadable(std::vector<std::string> folders)
{
    const QPointer<ScanListViewController> self(this);
    // The common end of every way through this method, called directly or with the answer of a
    // sheet. It clears m_adding before it looks at the answer, so that Cancel frees Add as well.
    auto add = [self, folders](bool confirmed) {
        if (!self)
            return;
        self->m_adding = false;
        if (!confirmed || !self->settings())
            return;
        for (const auto& folder : folders)
            self->settings()->addScanPath(folder);
        self->reload();
    };
    // An empty choice still goes through add to clear the flag. With a service missing, the
    // folders are added without a question.
    if (folders.empty() || !m_services.alerts || !m_services.mountTable || !m_services.removalFileSystem) {
        add(true);
        return;
    }
    const removal::RemoveErrorInfoServices facts{*m_services.removalFileSystem, *m_services.mountTable};
    // At most one question is asked: when this warning shows, the check for remote folders is
    // skipped, even if the choice has some.
    if (auto readOnly = ReadOnlyDisksAlertController::alertContent(folders, facts)) {
        // Its first button adds the whole choice.
        m_services.alerts->beginSheet(windowRefOf(this), std::move(*readOnly),
                                      [add = std::move(add)](int index) { add(index == 0); });
        return;
    }
    const auto remote = remoteFolders(folders);
    if (remote.empty()) {
        add(true);
        return;
    }
    // The files of another machine can be found, but reading them all for a scan is slow.
    platform::AlertContent alert;
    alert.messageText = remote.size() == 1 ? "The selected folder is located on a network volume"
                                           : "The selected folders are located on network volumes";
    alert.informativeText = remote.size() == 1
        ? "The folder \"" + remote.front() + "\" is on another computer.\nScanning it can take a long time."
        : "Some of the selected folders are on another computer.\nScanning them can take a long time.";
    // The order matters: the callback takes index 0, the first title, as consent, and any other
    // index as a refusal.
    alert.buttons = {ReadOnlyDisksAlertController::kAddButtonTitle, ReadOnlyDisksAlertController::kCancelButtonTitle};
    m_services.alerts->beginSheet(windowRefOf(this), std::move(alert),
                                  [add = std::move(add)](int index) { add(index == 0); });
}

void ScanListViewController::removePathAction()
{
    if (!settings())
        return;
    for (const auto& path : m_list->selectedPaths(settings()->scanDirectoriesPaths()))
        settings()->removeScanPath(path);
    reload();
}

}  // namespace tdl::ui
