#pragma once

#include "ui/shell/settings/SettingsTabController.h"
#include "ui/shell/settings/SettingsWindowServices.h"

#include <memory>
#include <string>
#include <vector>

namespace tdl::ui {

class ScanPathListView;

// The General tab: the folders to scan. Add opens the folder panel (several
// folders at once) as a sheet of the settings window; of the chosen folders,
// a relative path is dropped, a folder already listed (by its canonical path
// or its device and inode) or inside a listed folder is ignored, an
// unreadable one is refused with a warning, and when one of the rest lies on
// a read-only or remote volume a warning lets the user add all of them or
// none. Remove takes every selected folder out of the list. An empty list
// says that the home folder is scanned after the next start. Main thread.
class ScanListViewController final : public SettingsTabController {
    Q_OBJECT
public:
    explicit ScanListViewController(SettingsWindowServices services, QWidget* parent = nullptr);

    void perform(const OpenSettingsAction& action) override;
    void reload() override;

    void addPathAction();
    void removePathAction();
    ScanPathListView* listView() const { return m_list; }
    // A panel or one of its warnings is up: Add does nothing meanwhile.
    bool isAdding() const { return m_adding; }

    // Which of `chosen` can join `listed`: absolute, not listed, not inside a
    // listed folder nor inside another of the chosen ones; canonical, in order.
    static std::vector<std::string> foldersToAdd(const std::vector<std::string>& listed,
                                                 const std::vector<std::string>& chosen);

private:
    void addChosen(std::vector<std::string> chosen);
    void addReadable(std::vector<std::string> folders);
    std::vector<std::string> remoteFolders(const std::vector<std::string>& folders) const;

    SettingsWindowServices m_services;
    ScanPathListView* m_list;
    bool m_adding = false;
};

}  // namespace tdl::ui
