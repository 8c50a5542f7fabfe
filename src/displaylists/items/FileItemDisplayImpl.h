#pragma once

#include "displaylists/items/AbstractDisplayItem.h"
#include "displaylists/items/DividableItem.h"
#include "model/items/FileItemDisplayContent.h"

#include <memory>

namespace tdl::displaylists {

class FileItemDisplayImpl;

// Told on the main thread after each content delivery of a file row.
class FileItemDisplayItemListener {
public:
    virtual ~FileItemDisplayItemListener() = default;
    virtual void fileItemDisplayItemChanged(FileItemDisplayImpl& item) = 0;
};

// The row of one file. A tick is a request of the page's gateway; the row
// shows the new state only when the model's change comes back: a whole
// content, or, as the model sends a change, its FileItemDisplayState alone.
// Main thread.
class FileItemDisplayImpl final
    : public AbstractDisplayItem<model::FileItemDisplayContent, FileItemDisplayItemListener>,
      public DividableItem {
public:
    static std::shared_ptr<FileItemDisplayImpl> create(Tracker tracker, model::FileItemDisplayContent content);

    bool selected() const { return content().selected; }
    const std::string& url() const { return content().url; }
    std::int64_t size() const { return content().size; }
    std::optional<Date> contentModificationDate() const { return content().contentModificationDate; }
    std::optional<Date> contentCreationDate() const { return content().contentCreationDate; }
    bool lastSelected() const { return content().lastSelected; }
    model::FileType fileType() const { return content().fileType; }
    bool useCreationDate() const { return content().useCreationDate; }

    // ---- DividableItem: the modification date, 1970 when there is none.
    const Tracker& tracker() const override { return displayTracker(); }
    std::int64_t dividableSize() const override { return size(); }
    Date dividableDate() const override { return contentModificationDate().value_or(Date{}); }
    model::FileType dividableFileType() const override { return fileType(); }
    std::optional<Id> rowId() const override { return displayTracker().id(); }

    // A FileItemDisplayState replaces the row's state, keeping its path,
    // dates and kind, and tells the listeners; anything else as for every row.
    void contentDidChange(Id id, const std::any& content) override;

private:
    struct Token {};

public:
    // For create() only (the token is private).
    FileItemDisplayImpl(Token, Tracker tracker, model::FileItemDisplayContent content)
        : AbstractDisplayItem(std::move(tracker), std::move(content))
    {}

private:
    void notifyListener(FileItemDisplayItemListener& listener) override { listener.fileItemDisplayItemChanged(*this); }
};

}  // namespace tdl::displaylists
