#pragma once

#include "platform/api/Md5Hasher.h"

#include <memory>

namespace tdl::platform {

// MD5 through OpenSSL's EVP interface (libcrypto). The context is made once
// and reused by every reset().
class OpenSslMd5Hasher final : public Md5Hasher {
public:
    OpenSslMd5Hasher();
    ~OpenSslMd5Hasher() override;
    OpenSslMd5Hasher(const OpenSslMd5Hasher&) = delete;
    OpenSslMd5Hasher& operator=(const OpenSslMd5Hasher&) = delete;

    void reset() override;
    void update(std::span<const std::byte> bytes) override;
    Md5Digest finish() override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

class OpenSslMd5HasherFactory final : public Md5HasherFactory {
public:
    std::unique_ptr<Md5Hasher> makeMd5Hasher() const override { return std::make_unique<OpenSslMd5Hasher>(); }
};

}  // namespace tdl::platform
