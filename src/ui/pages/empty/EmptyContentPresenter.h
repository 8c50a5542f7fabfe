#pragma once

#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"
#include "model/progress/ScanProgressState.h"
#include "model/settings/SettingsModel.h"
#include "ui/frame/CategoryMainContentPresenter.h"
#include "ui/views/lists/AtomPresenter.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace tdl::ui {

// A centred title and a short explanation in place of a list or a whole
// category page that has nothing to show, sometimes with buttons that switch
// categories back on and rescan. Each configuring call replaces both texts;
// only configureCategoryState touches the buttons. Every text is plain (a
// search text or a name shows as typed). Main thread.
class EmptyContentPresenter : public CategoryMainContentPresenter, public AtomPresenter {
public:
    // The category has nothing to show: excluded from the scan (`isEnabled`
    // false: Rescan, and Rescan All when two or more categories are off),
    // nothing found, or everything removed (`afterRemoval`). The buttons switch
    // categories on in `settings` (staged) and then run `rescanAction`.
    virtual void configureCategoryState(model::DisplayElement element,
                                        std::shared_ptr<model::CategoriesScanSettings> settings, bool afterRemoval,
                                        bool isEnabled, std::function<void()> rescanAction) = 0;
    // A list that shows nothing for the search text under the filter option.
    virtual void configureSearch(const std::string& searchText, model::SelectionFilterOption option) = 0;
    // Shows the title, changes nothing else.
    virtual void setTitle(const QString& title) = 0;
    // noDirectoriesForScan, userCanceled and noAccessibleFolders have texts;
    // any other reason changes nothing.
    virtual void configureScanCanceled(model::ScanCanceledReason reason) = 0;
    virtual void configureCheckingFolders() = 0;
};

}  // namespace tdl::ui
