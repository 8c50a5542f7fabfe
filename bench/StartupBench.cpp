// tandrel-bench startup DIR [--folders N]: makes N folders below DIR (default
// 20,000; DIR must not exist yet), stores them as the scan folders, and
// builds the application model as the application does at start (the access
// controller, the settings model reading and sorting out the scan folders),
// then one JSON line: the time until the model is there.

#include "BenchCommon.h"

#include "assembly/AppModelFactory.h"
#include "foundation/SerialQueue.h"
#include "foundation/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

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
    if (::mkdir(dir.c_str(), 0700) != 0) {
        std::perror(dir.c_str());
        return 1;
    }
    // Folders of a hundred each, two levels deep, as a long list grows.
    foundation::StoredArray folders;
    for (int i = 0; i < count; ++i) {
        const std::string group = dir + "/g" + std::to_string(i / 100);
        ::mkdir(group.c_str(), 0700);
        const std::string folder = group + "/f" + std::to_string(i);
        if (::mkdir(folder.c_str(), 0700) != 0) {
            std::perror(folder.c_str());
            return 1;
        }
        folders.emplace_back(folder);
    }

    const auto services = bench::installBenchServices();
    services.settingsStore->setObject("pathsSaveKey", foundation::StoredValue(std::move(folders)));
    auto mainQueue = std::make_shared<foundation::SerialQueue>("bench.main");
    const auto start = Clock::now();
    assembly::AppModelFactory factory({services, mainQueue, nullptr, nullptr});
    auto model = factory.makeAppModel(factory.makeAccessController());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("{\"command\":\"startup\",\"folders\":%d,\"scan_folders_kept\":%zu,\"seconds\":%.3f}\n", count,
                model->settings()->scanDirectoriesPaths().size(), seconds);
    return 0;
}

const bench::RegisterCommand registration("startup", &startupCommand, "DIR [--folders N]");

}  // namespace
