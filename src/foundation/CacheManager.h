#pragma once

#include <cstdint>

namespace tdl::foundation {

// The crash reporter's counters in the process-wide settings store.
class CacheManager {
public:
    // Crashes shown over all runs ("Crashes:CrashesCountKey", 0 by default).
    static std::uint64_t crashesCount();
    static void incrementCrashesCount();
    // The automatic-sending switch of the crash alert, stored only
    // ("Crashes:SendCrashReportsDisabled", false by default).
    static bool sendCrashReportsDisabled();
    static void setSendCrashReportsDisabled(bool disabled);
};

}  // namespace tdl::foundation
