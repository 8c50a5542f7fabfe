/*
 * Feeds bytes into one OpenSSL digest context and gives out the MD5 result. The constructor
 * already calls reset(), so a new hasher takes update() at once; after finish(), reset() must come
 * before the next update().
 */
#include "platform/linux/OpenSslMd5Hasher.h"

#include <cassert>
#include <openssl/evp.h>

namespace tdl::platform {

struct OpenSslMd5Hasher::Context {
    EVP_MD_CTX* context = nullptr;
};

OpenSslMd5Hasher::OpenSslMd5Hasher() : m_context(std::make_unique<Context>())
{
    m_context->context = EVP_MD_CTX_new();
    assert(m_context->context);
    reset();
}

OpenSslMd5Hasher::~OpenSslMd5Hasher()
{
    EVP_MD_CTX_free(m_context->context);
}

void OpenSslMd5Hasher::reset()
{
    [[maybe_unused]] int ok = EVP_DigestInit_ex(m_context->context, EVP_md5(), nullptr);
    assert(ok == 1);
}

void OpenSslMd5Hasher::update(std::span<const std::byte> bytes)
{
    // An empty span may have a null data pointer, so it is not passed on.
    if (!bytes.empty())
        EVP_DigestUpdate(m_context->context, bytes.data(), bytes.size());
}

Md5Digest OpenSslMd5Hasher::finish()
{
    Md5Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->context, digest.data(), &length);
    assert(length == digest.size());
    return digest;
}

}  // namespace tdl::platform
