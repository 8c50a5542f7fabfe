#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tdl::foundation {

// One weakly held object of any class. Reads as nothing once the object is gone.
class WeakObjectWrapper {
public:
    WeakObjectWrapper() = default;
    template <typename U>
    explicit WeakObjectWrapper(const std::shared_ptr<U>& object)
        : m_value(std::static_pointer_cast<const void>(object)), m_address(object.get())
    {}

    // The object as U, or nothing when it has been released. The caller names
    // the type the object was stored as (C++ has no checked cast from void);
    // `getValue<U>()` with another type is a programming error.
    template <typename U> std::shared_ptr<U> getValue() const
    {
        auto strong = m_value.lock();
        if (!strong)
            return nullptr;
        return std::shared_ptr<U>(strong, static_cast<U*>(const_cast<void*>(m_address)));
    }
    bool isAlive() const { return !m_value.expired(); }
    // Identity of the object, valid only while it is alive.
    const void* address() const { return m_address; }

private:
    std::weak_ptr<const void> m_value;
    const void* m_address = nullptr;
};

// An ordered list of weakly held observers. Duplicates are allowed; remove()
// drops every entry of one instance; forEach() visits a snapshot in order of
// addition and afterwards drops released entries all at once; count() includes
// released entries not yet dropped. No lock: the owner uses it from one thread
// at a time.
template <typename T> class WeakObjects {
public:
    void add(const std::shared_ptr<T>& object) { m_objects.push_back(std::weak_ptr<T>(object)); }
    // Adds `object` unless an entry of it is already there (compared by owner,
    // without locking any entry).
    void addOnce(const std::shared_ptr<T>& object)
    {
        for (const auto& entry : m_objects)
            if (!entry.owner_before(object) && !object.owner_before(entry))
                return;
        add(object);
    }

    void remove(const T* object)
    {
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            auto strong = m_objects[i].lock();
            if (strong && strong.get() == object)
                m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void remove(const std::shared_ptr<T>& object) { remove(object.get()); }

    template <typename Body> void forEach(Body&& body)
    {
        // A few entries (a row's listeners) are copied to the stack: a
        // delivery to many rows allocates nothing per row.
        constexpr std::size_t kInPlace = 4;
        bool sawDead = false;
        const auto visit = [&](const std::weak_ptr<T>& entry) {
            if (auto strong = entry.lock())
                body(*strong);
            else
                sawDead = true;
        };
        if (m_objects.size() <= kInPlace) {
            std::array<std::weak_ptr<T>, kInPlace> snapshot;
            const std::size_t count = m_objects.size();
            std::copy(m_objects.begin(), m_objects.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i)
                visit(snapshot[i]);
        } else {
            const std::vector<std::weak_ptr<T>> snapshot = m_objects;
            for (const auto& entry : snapshot)
                visit(entry);
        }
        if (sawDead)
            prune();
    }

    void prune()
    {
        std::erase_if(m_objects, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
    }

    std::size_t count() const { return m_objects.size(); }
    // Appends the entries, in order, to `out` (a caller's reused buffer).
    void appendTo(std::vector<std::weak_ptr<T>>& out) const
    {
        out.insert(out.end(), m_objects.begin(), m_objects.end());
    }

private:
    std::vector<std::weak_ptr<T>> m_objects;
};

}  // namespace tdl::foundation
