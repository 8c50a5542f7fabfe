#pragma once

#include "ui/shell/settings/SettingsTabController.h"
#include "ui/shell/settings/SettingsWindowServices.h"

namespace tdl::ui {

class ScanPathListView;

// The Downloads tab: the folders whose files count as downloads. Like the
// folders-to-scan tab, without its warnings: a chosen folder already listed
// is ignored, a relative path dropped. An empty list stays empty across
// restarts and says so. Main thread.
class DownloadsSettingsController final : public SettingsTabController {
    Q_OBJECT
public:
    explicit DownloadsSettingsController(SettingsWindowServices services, QWidget* parent = nullptr);

    void reload() override;
    void addPathAction();
    void removePathAction();
    ScanPathListView* listView() const { return m_list; }

private:
    SettingsWindowServices m_services;
    ScanPathListView* m_list;
    bool m_adding = false;
};

}  // namespace tdl::ui
