/*
 * Compares version numbers with the one last marked under a key in a settings store, so the answer
 * holds for every checker that shares store and key.
 */
#include "foundation/FreshChecker.h"

#include "foundation/StoredValueConversion.h"

namespace tdl::foundation {

FreshChecker::FreshChecker(std::shared_ptr<SettingsStore> storage, std::string key)
    : m_storage(storage ? std::move(storage) : SettingsStore::standard()), m_key(std::move(key))
{}

bool FreshChecker::isVersionFresh(std::int64_t version) const
{
    auto stored = m_storage->objectForKey(m_key);
    if (!stored)
        return true;
    auto marked = StoredValueConversion<std::int64_t>::fromStored(*stored);
    if (!marked)
        return true;
    // With 5 marked, 5 and 4 are not fresh and 6 is.
    return *marked < version;
}

void FreshChecker::markVersionAsNotFresh(std::int64_t version)
{
    m_storage->setObject(m_key, StoredValue(version));
    // A failed synchronisation leaves the number in memory; nothing to tell.
    m_storage->synchronize();
}

}  // namespace tdl::foundation
