// tandrel-bench: drives the real scanner and searches on a folder and prints
// figures as one JSON line per run.
//
//   tandrel-bench scan DIR [--workers N]
//
// Further subcommands register themselves from their own files in bench/
// (a static tdl::bench::RegisterCommand), so adding one needs no change here.

#include "BenchCommon.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    auto& registry = tdl::bench::commands();
    if (argc < 2 || !registry.count(argv[1])) {
        std::fprintf(stderr, "usage:\n");
        for (const auto& [name, entry] : registry)
            std::fprintf(stderr, "  tandrel-bench %s %s\n", name.c_str(), entry.second.c_str());
        return 2;
    }
    std::vector<std::string> arguments(argv + 2, argv + argc);
    return registry.at(argv[1]).first(arguments);
}
