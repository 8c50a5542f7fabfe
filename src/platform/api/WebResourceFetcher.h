#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tdl::platform {

// Reads one web resource whole into memory. Only https addresses are
// fetched, with the peer's certificate checked against the system's
// authorities and the host name; a redirect may not leave https. Any failure
// (no network, an http error status, a time-out, an answer longer than
// `maxBytes`, a refused address) gives nothing. Blocks the calling thread;
// safe from any thread but the main one, and from several at once.
class WebResourceFetcher {
public:
    virtual ~WebResourceFetcher() = default;
    virtual std::optional<std::string> fetch(const std::string& url, std::size_t maxBytes) const = 0;
};

}  // namespace tdl::platform
