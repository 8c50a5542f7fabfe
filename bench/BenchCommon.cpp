/*
 * Holds the table of subcommands and the helpers they share. RegisterCommand objects at namespace
 * scope fill the table during static initialisation, before main looks a command up. A command
 * then reads its arguments through option and positional, which must agree that an option is
 * followed by its value, and quotes free text for its output with jsonString.
 */
#include "BenchCommon.h"

#include "assembly/ProcessWideServices.h"
#include "foundation/MemorySettingsStore.h"
#include "platform/linux/LinuxPlatformServices.h"
#include "platform/linux/qt/LinuxUserFolders.h"
#include "platform/linux/qt/QtMimeTypeService.h"
#include "platform/linux/qt/QtTextService.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tdl::bench {

std::map<std::string, std::pair<Command, std::string>>& commands()
{
    // Made on the first call, so a registration in another source file works whatever order the
    // globals are initialised in.
    static std::map<std::string, std::pair<Command, std::string>> registry;
    return registry;
}

RegisterCommand::RegisterCommand(const std::string& name, Command command, const std::string& usage)
{
    // A second registration under the same name replaces the first.
    commands()[name] = {command, usage};
}

platform::PlatformServices installBenchServices()
{
    auto services = platform::makeLinuxPlatformServices(
        std::make_shared<const platform::QtTextService>(), std::make_shared<const platform::QtMimeTypeService>(),
        platform::LinuxUserFolders{}, std::make_shared<foundation::MemorySettingsStore>());
    assembly::installProcessWideServices(services, {"tandrel-bench", TANDREL_BENCH_VERSION, {}});
    return services;
}

MemoryFigures readMemoryFigures()
{
    MemoryFigures figures;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        std::int64_t kibibytes = 0;
        // A value that is not a number leaves zero here, and its key matches neither name below.
        // "VmRSS: 2048 kB" gives 2097152 bytes.
        fields >> key >> kibibytes;
        if (key == "VmRSS:")
            figures.residentBytes = kibibytes * 1024;
        else if (key == "VmHWM:")
            figures.peakResidentBytes = kibibytes * 1024;
    }
    return figures;
}

std::string option(const std::vector<std::string>& arguments, const std::string& name, const std::string& fallback)
{
    // The first occurrence wins; a name given last has no value, so the fallback is returned.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--" + name)
            return arguments[i + 1];
    return fallback;
}

std::vector<std::string> positional(const std::vector<std::string>& arguments)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].rfind("--", 0) == 0) {
            ++i;  // its value
            continue;
        }
        result.push_back(arguments[i]);
    }
    return result;
}

std::optional<std::vector<std::string>> makeFolderList(const std::string& dir, int count)
{
    if (::mkdir(dir.c_str(), 0700) != 0) {
        std::perror(dir.c_str());
        return std::nullopt;
    }
    std::vector<std::string> folders;
    folders.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Folder 250 becomes g2/f250. The parent is asked for every time and exists after the
        // first, so its result is ignored; a missing parent shows as a failure of the folder below
        // it.
        const std::string group = dir + "/g" + std::to_string(i / 100);
        ::mkdir(group.c_str(), 0700);
        std::string folder = group + "/f" + std::to_string(i);
        if (::mkdir(folder.c_str(), 0700) != 0) {
            std::perror(folder.c_str());
            return std::nullopt;
        }
        folders.push_back(std::move(folder));
    }
    return folders;
}

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so the bytes of UTF-8 text above 0x7f are not taken for control characters and
    // pass unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace tdl::bench
