#pragma once

namespace tdl::platform {

// What a client of the crash reporter may be told. The reporter tells it
// nothing yet; the interface is kept for clients that hold one.
class CrashSignalManagerDelegate {
public:
    virtual ~CrashSignalManagerDelegate() = default;
};

}  // namespace tdl::platform
