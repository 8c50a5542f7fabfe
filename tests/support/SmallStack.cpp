/*
 * Starts a thread with a chosen stack size, runs the caller's function on it and joins it before
 * returning. The function is passed by address, not copied, so the join is what keeps it valid
 * while the thread runs.
 */
#include "support/SmallStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <pthread.h>

namespace tdl::testsupport {

namespace {

void* runBody(void* body)
{
    (*static_cast<const std::function<void()>*>(body))();
    return nullptr;
}

}  // namespace

bool runOnSmallStack(const std::function<void()>& body, std::size_t stackBytes)
{
    pthread_attr_t attributes;
    if (int error = ::pthread_attr_init(&attributes); error != 0) {
        // The pthread calls return their error code instead of setting errno.
        ADD_FAILURE() << "pthread_attr_init: " << std::strerror(error);
        return false;
    }
    int error = ::pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread{};
    if (error == 0)
        error = ::pthread_create(&thread, &attributes, &runBody, const_cast<std::function<void()>*>(&body));
    ::pthread_attr_destroy(&attributes);
    // Covers both a refused stack size, such as one below the system's minimum, and a failed
    // thread creation.
    if (error != 0) {
        ADD_FAILURE() << "a thread with a stack of " << stackBytes << " bytes: " << std::strerror(error);
        return false;
    }
    ::pthread_join(thread, nullptr);
    return true;
}

}  // namespace tdl::testsupport
