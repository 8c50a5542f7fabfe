/*
 * Holds one process-wide text service in a slot behind a mutex. setShared() has to install a
 * service before the first shared() call, because an empty slot ends the process; hasShared() lets
 * a caller ask beforehand.
 */
#include "platform/api/TextService.h"

#include <cstdlib>
#include <mutex>

namespace tdl::platform {

namespace {

std::mutex& sharedMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const TextService>& sharedSlot()
{
    static std::shared_ptr<const TextService> service;
    return service;
}

}  // namespace

const TextService& TextService::shared()
{
    std::lock_guard lock(sharedMutex());
    const auto& service = sharedSlot();
    if (!service)
        std::abort();  // no text service installed
    return *service;
}

void TextService::setShared(std::shared_ptr<const TextService> service)
{
    std::lock_guard lock(sharedMutex());
    // Kept alive for the process: references handed out earlier stay valid.
    static std::vector<std::shared_ptr<const TextService>> retired;
    // A null `service` empties the slot, so shared() aborts again, while the replaced one lives on
    // in the list.
    if (sharedSlot())
        retired.push_back(sharedSlot());
    sharedSlot() = std::move(service);
}

bool TextService::hasShared()
{
    std::lock_guard lock(sharedMutex());
    return sharedSlot() != nullptr;
}

}  // namespace tdl::platform
