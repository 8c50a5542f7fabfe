// tandrel-bench lists N: N file rows through one sectioned list proxy, as a
// category page shows them: added in one batch, sorted by size, filtered by
// a search text, sectioned by size and by age, each step timed.

#include "BenchCommon.h"

#include "displaylists/items/DisplayListItem.h"
#include "displaylists/proxies/SectionsSeparatedDisplayListModelProxy.h"
#include "foundation/ManualExecutor.h"
#include "model/items/FileItemDisplayContent.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tdl;
using Date = std::chrono::system_clock::time_point;

// A file as the proxy sees a model item: an id, a name to search and a row content.
class BenchFile final : public model::ConvertibleToBaseListDisplayItem, public model::DisplayContentProvider {
public:
    BenchFile(model::AppContentModelChangeCenter::Id id, std::string name, std::int64_t size, Date date)
        : m_id(id), m_name(std::move(name)), m_size(size), m_date(date)
    {}
    model::AppContentModelChangeCenter::Id id() const override { return m_id; }
    bool match(const std::string& filter, std::optional<model::SelectionFilterOption>) const override
    {
        // An empty filter matches every file; otherwise the text must occur in the name exactly,
        // upper and lower case being distinct. The selection option is ignored.
        return filter.empty() || m_name.find(filter) != std::string::npos;
    }
    std::any currentContent() override
    {
        // Built anew on each call, so the cost of making a row's content is part of whatever step
        // asks for it.
        model::FileItemDisplayContent content;
        content.url = m_name;
        content.size = m_size;
        content.contentModificationDate = m_date;
        return content;
    }
    std::int64_t size() const { return m_size; }

private:
    model::AppContentModelChangeCenter::Id m_id;
    std::string m_name;
    std::int64_t m_size;
    Date m_date;
};

int listsCommand(const std::vector<std::string>& arguments)
{
    const auto args = bench::positional(arguments);
    // Only the first argument counts; std::stoll throws if it is not a number.
    const long long count = args.empty() ? 100000 : std::stoll(args.front());
    auto mainQueue = std::make_shared<foundation::ManualExecutor>();
    auto center = std::make_shared<model::AppContentModelChangeCenter>(mainQueue);
    auto environment = displaylists::DisplayListsEnvironment::standard(mainQueue);
    auto proxy =
        displaylists::SectionsSeparatedDisplayListModelProxy::create(center->makeTracker(), false, environment);

    // A fixed seed gives the same sizes and ages on every run, so timings can be compared. The
    // dates themselves move with the current time.
    std::mt19937_64 random(42);
    const Date now = std::chrono::system_clock::now();
    std::vector<model::DisplayListModelProxyInterface::ItemPtr> files;
    files.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        // Sizes stay below 8,000,000,000 bytes, and ages below 15 years of 365 days (473,040,000
        // seconds), which spreads the rows over many sections.
        const auto size = static_cast<std::int64_t>(random() % 8'000'000'000ULL);
        const auto age = std::chrono::seconds(static_cast<long long>(random() % (15LL * 365 * 86400)));
        // Every third name, starting with the first, ends in .txt and the others in .jpg: of
        // 100000 files, 66666 match the search below. Each file takes its id from a tracker of its
        // own.
        files.push_back(std::make_shared<BenchFile>(
            center->makeTracker().id(), "file-" + std::to_string(i) + (i % 3 ? ".jpg" : ".txt"), size, now - age));
    }
    auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    // The operands are swapped to put the largest first: for sizes 10 and 20 it compares 20 with
    // 10, so the 10 sorts after. The casts hold because only BenchFile items are put into this
    // proxy.
    auto bySize = [](const model::ConvertibleToBaseListDisplayItem& a,
                     const model::ConvertibleToBaseListDisplayItem& b) {
        return static_cast<const BenchFile&>(b).size() <=> static_cast<const BenchFile&>(a).size();
    };

    auto t0 = std::chrono::steady_clock::now();
    // Set before the files are added, so the first step times adding and sorting together.
    proxy->setComparator(bySize);
    proxy->visibleCount();
    proxy->addItems(files);
    auto t1 = std::chrono::steady_clock::now();
    proxy->setFilteringString(".jpg");
    // Read inside the timed step, so filtering that is put off until the count is asked for would
    // still be included.
    const std::size_t visible = proxy->visibleCount();
    auto t2 = std::chrono::steady_clock::now();
    // The search text is still set, so both section steps work on the .jpg rows.
    proxy->setDivider(model::SectionsDividerKind::size);
    auto node = proxy->makeDisplayListItem();  // the snapshot, on the model side
    auto t3 = std::chrono::steady_clock::now();
    // Timed apart from the snapshot, to show what the main side pays when it first asks for the
    // sections.
    const std::size_t sizeSections = node->numberOfChildren(nullptr);  // rows and sections, main side
    auto t4 = std::chrono::steady_clock::now();
    proxy->setDivider(model::SectionsDividerKind::date);
    // The same node is asked again below, so the new divider must reach it first: the proxy
    // announces the change, the center flushes it, and the main queue, which runs only when told
    // to, is drained. Counting before that could still give the size sections.
    proxy->notifyContentChanged();
    center->flushChangedContent();
    mainQueue->runUntilIdle();
    const std::size_t dateSections = node->numberOfChildren(nullptr);
    auto t5 = std::chrono::steady_clock::now();
    const bench::MemoryFigures memory = bench::readMemoryFigures();

    std::printf("{\"command\":\"lists\",\"items\":%lld,\"visible\":%zu,\"size_sections\":%zu,\"date_sections\":%zu,"
                "\"add_sorted_seconds\":%.4f,\"filter_seconds\":%.4f,\"snapshot_seconds\":%.4f,"
                "\"size_sections_seconds\":%.4f,\"date_flush_seconds\":%.4f,\"seconds\":%.4f,"
                "\"peak_rss_bytes\":%lld}\n",
                count, visible, sizeSections, dateSections, seconds(t0, t1), seconds(t1, t2), seconds(t2, t3),
                seconds(t3, t4), seconds(t4, t5), seconds(t0, t5), static_cast<long long>(memory.peakResidentBytes));
    // The node is released while the proxy, the center and the queue still exist, and the queue is
    // then drained of anything the release left on it.
    node.reset();
    mainQueue->runUntilIdle();
    return 0;
}

// Adds the command to the registry before main runs.
bench::RegisterCommand registration("lists", listsCommand, "[N]  (rows through a sectioned list; default 100000)");

}  // namespace
