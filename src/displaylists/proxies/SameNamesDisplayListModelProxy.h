#pragma once

#include "displaylists/proxies/DisplayListModelProxy.h"

namespace tdl::displaylists {

// The file list of one same-name group: its files gathered by copies
// (SameNamesDisplayListModelProxyListStructureDisplayItem). Each row records
// the file's duplicates group, read on the model queue.
class SameNamesDisplayListModelProxy final : public DisplayListModelProxy {
public:
    static std::shared_ptr<SameNamesDisplayListModelProxy> create(
        Tracker tracker, bool duplicatesScanningEnabled, bool ignoreSelectionOption,
        std::shared_ptr<const DisplayListsEnvironment> environment)
    {
        return registered(std::shared_ptr<SameNamesDisplayListModelProxy>(new SameNamesDisplayListModelProxy(
            std::move(tracker), duplicatesScanningEnabled, ignoreSelectionOption, std::move(environment))));
    }

    // The copy information of the files changed: list again.
    void refreshContent() { notifyContentChanged(); }

protected:
    void describeRow(const Item& item, DisplayRow& row) const override;
    bool duplicatesScanningEnabled() const override { return m_duplicatesScanningEnabled; }

private:
    SameNamesDisplayListModelProxy(Tracker tracker, bool duplicatesScanningEnabled, bool ignoreSelectionOption,
                                   std::shared_ptr<const DisplayListsEnvironment> environment)
        : DisplayListModelProxy(std::move(tracker), ignoreSelectionOption, std::move(environment),
                                ListShape::sameNamesFiles),
          m_duplicatesScanningEnabled(duplicatesScanningEnabled)
    {}

    const bool m_duplicatesScanningEnabled;
};

}  // namespace tdl::displaylists
