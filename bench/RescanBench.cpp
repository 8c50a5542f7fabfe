// tandrel-bench rescan DIR [--repeat N] [--min-size N] [--folders N]: full
// rescans of DIR (with --folders, of N empty folders made below DIR, which must
// not exist yet, stored as the scan folders) through the application model (the model factory, the settings, the scan
// driver, the scanner, the duplicate search and the category computations),
// then one JSON line: the final state of the last rescan, the wall time of each
// rescan and of each of its phases (as the progress model names them), the
// resident memory and the heap in use after every rescan, so growth across
// rescans shows, and what each category lists after the last rescan (files
// and bytes, as the sidebar shows them).

#include "BenchCommon.h"

#include "assembly/AppModelFactory.h"
#include "filetree/tree/NodeMemory.h"
#include "foundation/SerialQueue.h"
#include "foundation/SettingsStore.h"
#include "model/requests/AppModelRequests.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <malloc.h>
#include <mutex>
#include <sstream>

namespace {

using namespace tdl;
using Clock = std::chrono::steady_clock;
using model::ScanProgressState;

// Notes when each phase begins (a new step name in the progress) and the end.
class PhaseRecorder final : public model::ScanProcessDelegate {
public:
    explicit PhaseRecorder(Clock::time_point start) : m_start(start) {}

    void scanProgressDidChange(const ScanProgressState& state) override
    {
        std::lock_guard lock(m_mutex);
        const double at = std::chrono::duration<double>(Clock::now() - m_start).count();
        if (const auto* info = state.progressInfo()) {
            if (m_phases.empty() || m_phases.back().first != info->userDisplayName)
                m_phases.emplace_back(info->userDisplayName, at);
        }
        if (state.kind() == ScanProgressState::Case::finished || state.kind() == ScanProgressState::Case::canceled) {
            m_end = state;
            m_endSeconds = at;
            m_changed.notify_all();
        }
    }
    void scanWillStart(model::AppModel&, const std::vector<std::string>&) override {}
    void askToSkipFolder(model::PathNoAccessType, const std::string&, std::function<void(bool)> completion) override
    {
        completion(true);
    }
    void scanCannotStart(model::ScanCanceledReason, std::function<void()> completion) override { completion(); }

    // The JSON of the finished rescan.
    std::string wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_end.has_value(); });
        std::ostringstream out;
        out << "{\"state\":" << bench::jsonString(describe(*m_end)) << ",\"seconds\":" << m_endSeconds
            << ",\"phases\":[";
        for (std::size_t i = 0; i < m_phases.size(); ++i) {
            const double until = i + 1 < m_phases.size() ? m_phases[i + 1].second : m_endSeconds;
            out << (i ? "," : "") << "{\"name\":" << bench::jsonString(m_phases[i].first)
                << ",\"seconds\":" << (until - m_phases[i].second) << "}";
        }
        out << "]}";
        return out.str();
    }

private:
    static std::string describe(const ScanProgressState& state)
    {
        if (auto reason = state.canceledReason())
            return "canceled(" + std::to_string(static_cast<int>(*reason)) + ")";
        return state.kind() == ScanProgressState::Case::finished ? "finished" : "other";
    }

    const Clock::time_point m_start;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::pair<std::string, double>> m_phases;
    std::optional<ScanProgressState> m_end;
    double m_endSeconds = 0;
};

// The category's case name in DisplayElement.
const char* caseName(model::DisplayElement element)
{
    switch (element) {
    case model::DisplayElement::biggestFiles: return "biggestFiles";
    case model::DisplayElement::downloads: return "downloads";
    case model::DisplayElement::installerPackages: return "installerPackages";
    case model::DisplayElement::screenshots: return "screenshots";
    case model::DisplayElement::duplicateFiles: return "duplicateFiles";
    case model::DisplayElement::sameNameFiles: return "sameNameFiles";
    case model::DisplayElement::photosessions: return "photosessions";
    }
    return "unknown";
}

// Each category's listed files and bytes, keyed by the category's case name,
// read on the model queue. The first request lets the change center deliver
// the sizes of the last scan; the second reads them.
std::string categoryFigures(model::AppModelImpl& appModel)
{
    struct Read final : model::CustomAppModelRequest {
        explicit Read(PerformBlock block) : CustomAppModelRequest(std::move(block)) {}
    };
    std::promise<void> flushed;
    appModel.perform(std::make_shared<Read>([&](model::AppModelImpl&) { flushed.set_value(); }));
    flushed.get_future().wait();
    std::promise<std::string> figures;
    appModel.perform(std::make_shared<Read>([&](model::AppModelImpl& m) {
        std::ostringstream out;
        out << "{";
        bool first = true;
        for (model::DisplayElement element : model::allDisplayElements) {
            const auto& category = m.subModel(element);
            const auto bag = category->selectionBag();
            out << (first ? "" : ",") << bench::jsonString(caseName(element))
                << ":{\"items\":" << (bag ? bag->totalCount() : 0) << ",\"bytes\":" << category->modelInfo()->size()
                << "}";
            first = false;
        }
        out << "}";
        figures.set_value(out.str());
    }));
    return figures.get_future().get();
}

int rescanCommand(const std::vector<std::string>& arguments)
{
    auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench rescan DIR [--repeat N] [--min-size N] [--folders N]\n");
        return 2;
    }
    const int repeat = std::max(1, std::atoi(bench::option(arguments, "repeat", "1").c_str()));
    const std::int64_t minSize = std::atoll(bench::option(arguments, "min-size", "34816").c_str());

    const int folderCount = std::atoi(bench::option(arguments, "folders", "0").c_str());

    const auto services = bench::installBenchServices();
    if (folderCount > 0) {
        const auto made = bench::makeFolderList(paths[0], folderCount);
        if (!made)
            return 1;
        services.settingsStore->setObject("pathsSaveKey",
                                          foundation::StoredValue(foundation::StoredArray(made->begin(), made->end())));
    }
    auto mainQueue = std::make_shared<foundation::SerialQueue>("bench.main");
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto model = factory.makeAppModel(factory.makeAccessController());
    auto settings = model->settings();
    if (folderCount <= 0) {
        for (const auto& path : settings->scanDirectoriesPaths())
            settings->removeScanPath(path);
        settings->addScanPath(paths[0]);
    }
    settings->setMinDuplicateFilesSize(minSize);

    std::ostringstream rescans;
    std::ostringstream rss;
    std::ostringstream heap;
    for (int i = 0; i < repeat; ++i) {
        auto recorder = std::make_shared<PhaseRecorder>(Clock::now());
        model->perform(std::make_shared<model::RescanRequest>(recorder));
        rescans << (i ? "," : "") << recorder->wait();
        // Give freed memory back first, so the figure is what the model still holds.
        malloc_trim(0);
        rss << (i ? "," : "") << bench::readMemoryFigures().residentBytes;
        // Bytes the allocator has handed out and not had back, plus the chunks
        // the tree's nodes live in (outside the allocator): what the model
        // really holds, without the allocator's own slack.
        heap << (i ? "," : "") << mallinfo2().uordblks + filetree::NodeMemory::reservedBytes();
    }
    const std::string categories = categoryFigures(*model);
    const auto memory = bench::readMemoryFigures();
    std::printf("{\"command\":\"rescan\",\"dir\":%s,\"repeat\":%d,\"rescans\":[%s],\"rss_after_each\":[%s],"
                "\"heap_in_use_after_each\":[%s],\"peak_rss_bytes\":%lld,\"categories\":%s}\n",
                bench::jsonString(paths[0]).c_str(), repeat, rescans.str().c_str(), rss.str().c_str(),
                heap.str().c_str(), static_cast<long long>(memory.peakResidentBytes), categories.c_str());
    return 0;
}

const bench::RegisterCommand registration("rescan", &rescanCommand, "DIR [--repeat N] [--min-size N] [--folders N]");

}  // namespace
