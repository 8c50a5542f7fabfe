#pragma once

#include <cstdlib>
#include <memory>
#include <utility>

namespace tdl::foundation {

// One process-wide object of type T, for the few services that code deep in
// the tree cannot be handed (a tree node has no room for a service pointer).
// The application installs it at start, before any thread that reads it runs;
// from then on it is read without a lock. Installing over an installed object
// is a programming error; installing null clears the slot (tests do so
// between cases, with no other thread running).
//
//     ProcessWide<const FileAttributeReader>::install(reader);   // at start
//     ProcessWide<const FileAttributeReader>::get().status(path);
template <class T> class ProcessWide {
public:
    ProcessWide() = delete;

    static void install(std::shared_ptr<T> object)
    {
        if (object && s_object)
            std::abort();  // installed twice
        s_object = std::move(object);
    }
    // The installed object, or null.
    static T* find() noexcept { return s_object.get(); }
    static const std::shared_ptr<T>& shared() noexcept { return s_object; }
    // The installed object; reading it before it is installed is a programming error.
    static T& get() noexcept
    {
        if (!s_object)
            std::abort();  // read before it was installed
        return *s_object;
    }

private:
    static inline std::shared_ptr<T> s_object;
};

}  // namespace tdl::foundation
