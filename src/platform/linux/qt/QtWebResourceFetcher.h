#pragma once

#include "platform/api/WebResourceFetcher.h"

#include <chrono>
#include <string>
#include <vector>

namespace tdl::platform {

// WebResourceFetcher over QNetworkAccessManager: one manager and one local
// event loop per fetch, on the calling thread (never the main thread, which
// it would block). Needs a QCoreApplication.
class QtWebResourceFetcher final : public WebResourceFetcher {
public:
    // `extraAuthorities`: PEM certificates trusted on top of the system's
    // (a test's own loopback server); the application passes none.
    explicit QtWebResourceFetcher(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                  std::vector<std::string> extraAuthorities = {});

    std::optional<Resource> fetch(const std::string& url, std::size_t maxBytes) const override;

private:
    std::chrono::milliseconds m_timeout;
    std::vector<std::string> m_extraAuthorities;
};

}  // namespace tdl::platform
