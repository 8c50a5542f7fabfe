/*
 * Keeps a crash counter and a report-sending switch in the standard settings store. Readers check
 * the stored type and fall back to a default, while writers set the value and synchronise at once,
 * so a change does not wait for a later save.
 */
#include "foundation/CacheManager.h"

#include "foundation/SettingsStore.h"

namespace tdl::foundation {

namespace {

constexpr const char* kCrashesCountKey = "Crashes:CrashesCountKey";
constexpr const char* kSendCrashReportsDisabledKey = "Crashes:SendCrashReportsDisabled";

}  // namespace

std::uint64_t CacheManager::crashesCount()
{
    const auto value = SettingsStore::standard()->objectForKey(kCrashesCountKey);
    const auto* count = value ? std::get_if<std::int64_t>(&value->value) : nullptr;
    // A missing, non-integer or negative entry reads as 0, which also keeps the unsigned cast from
    // producing a huge count.
    return count && *count > 0 ? static_cast<std::uint64_t>(*count) : 0;
}

void CacheManager::incrementCrashesCount()
{
    const auto store = SettingsStore::standard();
    // With nothing stored yet the first call writes 1.
    store->setObject(kCrashesCountKey, static_cast<std::int64_t>(crashesCount() + 1));
    store->synchronize();
}

bool CacheManager::sendCrashReportsDisabled()
{
    const auto value = SettingsStore::standard()->objectForKey(kSendCrashReportsDisabledKey);
    const auto* disabled = value ? std::get_if<bool>(&value->value) : nullptr;
    return disabled && *disabled;
}

void CacheManager::setSendCrashReportsDisabled(bool disabled)
{
    const auto store = SettingsStore::standard();
    store->setObject(kSendCrashReportsDisabledKey, disabled);
    store->synchronize();
}

}  // namespace tdl::foundation
