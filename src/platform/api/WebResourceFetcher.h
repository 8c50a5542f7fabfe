#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tdl::platform {

// Reads one web resource whole into memory. Only https addresses are
// fetched, with the peer's certificate checked against the system's
// authorities and the host name; a redirect may not leave https, but may go
// to another host: the answer says where it came from, for a caller that
// trusts one host only to judge. Any failure (no network, an http error
// status, a time-out, an answer longer than `maxBytes`, a refused address)
// gives nothing. Blocks the calling thread; safe from any thread but the
// main one, and from several at once.
class WebResourceFetcher {
public:
    struct Resource {
        std::string body;
        // The address the body was read from after any redirects (absolute,
        // percent-encoded); the one asked for when there was none.
        std::string finalUrl;
        bool operator==(const Resource&) const = default;
    };

    virtual ~WebResourceFetcher() = default;
    virtual std::optional<Resource> fetch(const std::string& url, std::size_t maxBytes) const = 0;
};

}  // namespace tdl::platform
