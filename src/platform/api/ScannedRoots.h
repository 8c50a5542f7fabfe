#pragma once

#include "platform/api/BulkDirectoryRoot.h"

#include <optional>
#include <string>
#include <string_view>

namespace tdl::platform {

// The folders scans started from, each with its identity as the scan opened
// it (recorded by the scanner). Whatever later reads a scanned file by its
// path (previews, photo dates, attributes, digests) reaches it from the root
// holding it, the root checked against this identity and nothing below it
// followed, so that a folder swapped for a link after the scan leads nowhere.
// Process-wide and thread-safe.
class ScannedRoots {
public:
    ScannedRoots() = delete;

    struct Root {
        std::string path;
        ScanRootIdentity identity;
    };

    // Records (or renews, on a rescan) the root at `path` (as the user gave it).
    static void record(const std::string& path, const ScanRootIdentity& identity);
    // The nearest recorded root that holds `path` (or is it), and the part of
    // `path` below it ("" for the root itself). None when no scan root holds it.
    static std::optional<Root> rootHolding(std::string_view path, std::string* relative = nullptr);
    // Forgets every root (tests).
    static void clear();
};

}  // namespace tdl::platform
