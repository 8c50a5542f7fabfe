#pragma once

// The files of one same-name group that share one duplicates group (the
// same content): the group auto-selection runs over for the same-name
// category. Made by SameNamesModelAutoselectionPreparer. Its id comes from a
// process-wide counter that starts at 0 and only grows. Its files are fixed
// at creation; the selected count is counted afresh at every call.
// Model serial queue only.

#include "autoselection/adapters/AutoselectableFileItemAdapter.h"
#include "autoselection/interfaces/AutoselectionGroup.h"
#include "categories/samenames/SameNamesFileItem.h"

#include <memory>
#include <vector>

namespace tdl::autoselection {

class SameNameAutoselectionGroupItem final : public AutoselectionGroup,
                                             public std::enable_shared_from_this<SameNameAutoselectionGroupItem> {
public:
    // Takes the next id; each file is wrapped with this group as its group.
    static std::shared_ptr<SameNameAutoselectionGroupItem> create(
        const std::vector<std::shared_ptr<categories::SameNamesFileItem>>& files);

    std::int64_t id() const { return m_id; }
    const AutoselectableItems& items() const { return m_items; }

    AutoselectableItems getItems() const override { return m_items; }
    std::int64_t getGroupID() const override { return m_id; }
    std::int64_t getTotalCount() const override { return static_cast<std::int64_t>(m_items.size()); }
    std::int64_t getSelectedCountWithDuplicatesFolderContent() const override;

private:
    explicit SameNameAutoselectionGroupItem(std::int64_t id) : m_id(id) {}

    std::int64_t m_id;
    AutoselectableItems m_items;
};

}  // namespace tdl::autoselection
