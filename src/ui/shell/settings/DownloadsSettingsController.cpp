/*
 * Fills a tab with a folder list and carries its Add and Remove clicks to the settings model.
 * Adding runs through a folder panel whose answer arrives in a callback; m_adding is set from the
 * opening of the panel until that answer. Both ways end in reload, which copies the model's paths
 * into the list, so that row numbers and model entries match for the next removal.
 */
#include "ui/shell/settings/DownloadsSettingsController.h"

#include "model/settings/ScanFolderPaths.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/shell/settings/ScanPathListView.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tdl::ui {

using model::ScanFolderPaths;

DownloadsSettingsController::DownloadsSettingsController(SettingsWindowServices services, QWidget* parent)
    : SettingsTabController(parent), m_services(std::move(services)),
      m_list(new ScanPathListView(QStringLiteral("Files in these folders are listed under Downloads:")))
{
    setObjectName(QStringLiteral("downloadsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(m_list);
    m_list->addButton()->setText(QStringLiteral("Add Folder…"));
    m_list->setEmptyText(QStringLiteral("No download folders.\n\nThe Downloads category finds nothing until you add "
                                        "a folder."));
    connect(m_list, &ScanPathListView::addClicked, this, &DownloadsSettingsController::addPathAction);
    connect(m_list, &ScanPathListView::removeClicked, this, &DownloadsSettingsController::removePathAction);
}

void DownloadsSettingsController::reload()
{
    m_list->setPaths(settings() ? settings()->downloadDirectoriesPaths() : std::vector<std::string>{});
}

void DownloadsSettingsController::addPathAction()
{
    // A second click while the panel is up must not open another, and a hidden tab or a missing
    // picker opens none.
    if (!isVisible() || m_adding || !m_services.folderPicker)
        return;
    m_adding = true;
    // The tab may be deleted before the panel answers, so the callback holds a QPointer and leaves
    // when it is null.
    m_services.folderPicker->beginSheet(windowRefOf(this), m_services.foldersRequest(),
                                        [self = QPointer<DownloadsSettingsController>(this)](
                                            platform::ModalResponse response, std::vector<std::string> chosen) {
                                            if (!self)
                                                return;
                                            // Cleared before the answer is looked at; a cancelled
                                            // panel would otherwise leave Add dead.
                                            self->m_adding = false;
                                            if (response != platform::ModalResponse::ok || !self->settings())
                                                return;
                                            for (const auto& path : chosen)
                                                if (ScanFolderPaths::isAbsolute(path))
                                                    self->settings()->addDownloadPath(ScanFolderPaths::canonical(path),
                                                                                      false);
                                            self->reload();
                                        });
}

void DownloadsSettingsController::removePathAction()
{
    if (!settings())
        return;
    // selectedPaths returns copies taken before the first removal, so the shrinking model list
    // does not shift the rows still to be removed.
    for (const auto& path : m_list->selectedPaths(settings()->downloadDirectoriesPaths()))
        settings()->removeDownloadPath(path);
    reload();
}

}  // namespace tdl::ui
