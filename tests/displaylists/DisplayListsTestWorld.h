#pragma once

// A change center over a manual main queue, a wall clock and calendar the
// tests set, and small model items that give file rows.

#include "displaylists/items/DisplayListsEnvironment.h"
#include "displaylists/proxies/DisplayListModelProxy.h"
#include "foundation/ManualExecutor.h"
#include "model/items/FileItemDisplayContent.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace tdl::displaylists::testing {

using namespace std::chrono_literals;
using Date = std::chrono::system_clock::time_point;

// A fixed moment in a time zone a fixed offset east of UTC.
class FixedCalendar final : public DividerCalendar {
public:
    Date now() const override { return m_now.load(); }
    foundation::DateComponents components(Date date) const override
    {
        return foundation::Calendar::utc().components(date + m_offset);
    }
    // The local wall time `c` in this zone.
    Date local(const foundation::DateComponents& c) const { return foundation::Calendar::utc().date(c) - m_offset; }
    void setNow(Date now) { m_now = now; }
    void setOffset(std::chrono::seconds offset) { m_offset = offset; }

private:
    std::atomic<Date> m_now{Date{}};
    std::chrono::seconds m_offset{0};
};

// A model item that shows as a file row; its name, size, date and selection are set by the test.
class FakeFile final : public model::ConvertibleToBaseListDisplayItem, public model::DisplayContentProvider {
public:
    FakeFile(model::AppContentModelChangeCenter::Id id, std::string fileName, std::int64_t fileSize = 0,
             Date fileDate = {}, model::FileType fileType = model::FileType::other)
        : m_id(id), name(std::move(fileName)), size(fileSize), date(fileDate), type(fileType)
    {}
    model::AppContentModelChangeCenter::Id id() const override { return m_id; }
    bool match(const std::string& filter, std::optional<model::SelectionFilterOption> option) const override
    {
        ++matchCalls;
        if (option == model::SelectionFilterOption::selected && !selected)
            return false;
        return filter.empty() || name.find(filter) != std::string::npos;
    }
    std::any currentContent() override
    {
        model::FileItemDisplayContent content;
        content.selected = selected;
        content.url = "/home/u/" + name;
        content.size = size;
        content.contentModificationDate = date;
        content.fileType = type;
        return content;
    }

    model::AppContentModelChangeCenter::Id m_id;
    std::string name;
    std::int64_t size;
    Date date;
    model::FileType type;
    std::atomic<bool> selected{false};
    mutable std::atomic<int> matchCalls{0};
};

struct ListsWorld {
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<model::AppContentModelChangeCenter> center =
        std::make_shared<model::AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<FixedCalendar> calendar = std::make_shared<FixedCalendar>();
    std::shared_ptr<const DisplayListsEnvironment> environment =
        std::make_shared<const DisplayListsEnvironment>(DisplayListsEnvironment{calendar, mainQueue});

    ~ListsWorld() { mainQueue->advanceBy(1s); }

    std::shared_ptr<FakeFile> file(std::string name, std::int64_t size = 0, Date date = {},
                                   model::FileType type = model::FileType::other)
    {
        return std::make_shared<FakeFile>(center->makeTracker().id(), std::move(name), size, date, type);
    }
    // Reads every announced content and delivers it on the main queue.
    void flush()
    {
        center->flushChangedContent();
        mainQueue->runUntilIdle();
    }
};

// Orders fake files by name.
inline model::ListItemComparator byName()
{
    return [](const model::ConvertibleToBaseListDisplayItem& a, const model::ConvertibleToBaseListDisplayItem& b) {
        return static_cast<const FakeFile&>(a).name <=> static_cast<const FakeFile&>(b).name;
    };
}

// The names of the proxy's visible items, in order.
inline std::string visibleNames(DisplayListModelProxy& proxy)
{
    std::string names;
    proxy.forEachVisibleItem([&](const DisplayListModelProxy::ItemPtr& item) {
        names += (names.empty() ? "" : " ") + static_cast<const FakeFile&>(*item).name;
    });
    return names;
}

}  // namespace tdl::displaylists::testing
