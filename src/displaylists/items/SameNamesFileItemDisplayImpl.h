/*
 * Row object for a single file in a same-name group. The getters read from the content held by the
 * base, while the section flag is kept in the row itself. Changes reach listeners through
 * notifyListener.
 */
#pragma once

#include "categories/samenames/SameNamesDisplayContents.h"
#include "displaylists/items/AbstractDisplayItem.h"

#include <memory>

namespace tdl::displaylists {

class SameNamesFileItemDisplayImpl;

class SameNamesFileItemDisplayItemListener {
public:
    virtual ~SameNamesFileItemDisplayItemListener() = default;
    // Gets the row itself, so one listener added to many rows can tell which of them changed.
    virtual void sameNamesFileItemChanged(SameNamesFileItemDisplayImpl& item) = 0;
};

// The row of one file of a same-name group. Main thread.
class SameNamesFileItemDisplayImpl final
    : public AbstractDisplayItem<categories::SameNamesFileItemDisplayContent, SameNamesFileItemDisplayItemListener> {
public:
    using Date = categories::SameNamesFileItemDisplayContent::Date;

    static std::shared_ptr<SameNamesFileItemDisplayImpl> create(Tracker tracker,
                                                                categories::SameNamesFileItemDisplayContent content);

    // Set by the same-names structure: the file sits in a section of copies.
    bool hasDuplicatesWithSameName() const { return m_hasDuplicatesWithSameName; }
    // Only stores the flag: notifyListener is not called from here.
    void setHasDuplicatesWithSameName(bool value) { m_hasDuplicatesWithSameName = value; }
    bool selected() const { return content().selected; }
    const std::string& url() const { return content().url; }
    std::int64_t size() const { return content().size; }
    std::optional<Date> contentModificationDate() const { return content().contentModificationDate; }
    std::optional<Date> contentCreationDate() const { return content().contentCreationDate; }
    bool lastSelected() const { return content().lastSelected; }
    // Constant for this row, whatever dates the content carries; both dates can still be read
    // above.
    bool useCreationDate() const { return false; }

private:
    using AbstractDisplayItem::AbstractDisplayItem;
    // Supplies the concrete row type that the listener's method asks for.
    void notifyListener(SameNamesFileItemDisplayItemListener& listener) override
    {
        listener.sameNamesFileItemChanged(*this);
    }

    bool m_hasDuplicatesWithSameName = false;
};

}  // namespace tdl::displaylists
