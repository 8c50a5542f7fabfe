#pragma once

// Helpers shared by the subcommands of tandrel-bench.

#include "platform/api/PlatformServices.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tdl::bench {

// One subcommand: its arguments after the subcommand's name; returns the exit code.
using Command = int (*)(const std::vector<std::string>& arguments);

// The registry the subcommands add themselves to (see TandrelBench.cpp).
std::map<std::string, std::pair<Command, std::string>>& commands();

struct RegisterCommand {
    RegisterCommand(const std::string& name, Command command, const std::string& usage);
};

// The Linux platform services as the application makes them (the Qt text
// service and user folders), with the settings in memory; the process-wide
// objects are installed from them as the application installs its own
// (assembly::installProcessWideServices). Once per run, before any other thread.
platform::PlatformServices installBenchServices();

// Resident set size figures of this process, in bytes (from /proc/self/status).
struct MemoryFigures {
    std::int64_t residentBytes = 0;      // VmRSS
    std::int64_t peakResidentBytes = 0;  // VmHWM
};
MemoryFigures readMemoryFigures();

// The value after `--name` in `arguments`, else `fallback`.
std::string option(const std::vector<std::string>& arguments, const std::string& name, const std::string& fallback);
// The arguments that are neither options nor option values.
std::vector<std::string> positional(const std::vector<std::string>& arguments);

// Makes `count` empty folders below `dir` (which must not exist yet), a hundred
// to a parent, two levels deep, as a long list of scan folders grows; their
// paths, or nothing (after a message on stderr) when a folder cannot be made.
std::optional<std::vector<std::string>> makeFolderList(const std::string& dir, int count);

// Text as a JSON string literal.
std::string jsonString(const std::string& text);

}  // namespace tdl::bench
