// tandrel-bench startup DIR [--folders N]: makes N folders below DIR (default
// 20,000; DIR must not exist yet), stores them as the scan folders, and
// builds the application model as the application does at start (the access
// controller, the settings model, its scan folders resolved on a queue of
// their own and handed to the main queue), then one JSON line: the time until
// the thread that built the model is free again ("main_free_seconds") and
// until the resolved folders are in on the main queue ("resolved_seconds").

#include "BenchCommon.h"

#include "assembly/AppModelFactory.h"
#include "foundation/SerialQueue.h"
#include "foundation/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

using namespace tdl;
using Clock = std::chrono::steady_clock;

int startupCommand(const std::vector<std::string>& arguments)
{
    auto paths = bench::positional(arguments);
    if (paths.size() != 1) {
        std::fprintf(stderr, "usage: tandrel-bench startup DIR [--folders N]\n");
        return 2;
    }
    const int count = std::max(1, std::atoi(bench::option(arguments, "folders", "20000").c_str()));
    const std::string& dir = paths[0];
    const auto made = bench::makeFolderList(dir, count);
    if (!made)
        return 1;
    foundation::StoredArray folders(made->begin(), made->end());

    const auto services = bench::installBenchServices();
    services.settingsStore->setObject("pathsSaveKey", foundation::StoredValue(std::move(folders)));
    auto mainQueue = std::make_shared<foundation::SerialQueue>("bench.main");
    std::promise<Clock::time_point> resolved;
    std::size_t kept = 0;
    const auto start = Clock::now();
    // Built on the main queue, as the application builds it on its main thread.
    std::shared_ptr<model::AppModelImpl> model;
    std::unique_ptr<assembly::AppModelFactory> factory;
    Clock::time_point free;
    mainQueue->sync([&] {
        assembly::AppModelFactoryEnvironment environment{services, mainQueue, nullptr, nullptr};
        environment.scanFoldersQueue = std::make_shared<foundation::SerialQueue>("SettingsModelImpl.resolve");
        factory = std::make_unique<assembly::AppModelFactory>(std::move(environment));
        model = factory->makeAppModel(factory->makeAccessController());
        model->settings()->whenScanFoldersResolved([&, settings = model->settings()] {
            kept = settings->scanDirectoriesPaths().size();
            resolved.set_value(Clock::now());
        });
        free = Clock::now();
    });
    const auto resolvedAt = resolved.get_future().get();
    const auto seconds = [&](Clock::time_point at) { return std::chrono::duration<double>(at - start).count(); };
    std::printf("{\"command\":\"startup\",\"folders\":%d,\"scan_folders_kept\":%zu,\"main_free_seconds\":%.3f,"
                "\"resolved_seconds\":%.3f}\n",
                count, kept, seconds(free), seconds(resolvedAt));
    // The model goes on the main queue that made it.
    mainQueue->sync([&] {
        model.reset();
        factory.reset();
    });
    return 0;
}

const bench::RegisterCommand registration("startup", &startupCommand, "DIR [--folders N]");

}  // namespace
