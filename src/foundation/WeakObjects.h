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
//
// The first kInPlace entries live in the list itself, the rest in an
// allocation of their own: a delivery to every row of a long list reads each
// row's one or two listeners with the row, not from a second place in memory.
template <typename T> class WeakObjects {
public:
    void add(const std::shared_ptr<T>& object)
    {
        if (m_count < kInPlace)
            m_inPlace[m_count] = object;
        else
            m_more.emplace_back(object);
        ++m_count;
    }
    // Adds `object` unless an entry of it is already there (compared by owner,
    // without locking any entry).
    void addOnce(const std::shared_ptr<T>& object)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (!at(i).owner_before(object) && !object.owner_before(at(i)))
                return;
        add(object);
    }

    void remove(const T* object)
    {
        keepOnly([object](const std::weak_ptr<T>& entry) {
            auto strong = entry.lock();
            return !strong || strong.get() != object;
        });
    }
    void remove(const std::shared_ptr<T>& object) { remove(object.get()); }

    template <typename Body> void forEach(Body&& body)
    {
        // A few entries (a row's listeners) are copied to the stack: a
        // delivery to many rows allocates nothing per row.
        constexpr std::size_t kOnStack = 4;
        bool sawDead = false;
        const auto visit = [&](const std::weak_ptr<T>& entry) {
            if (auto strong = entry.lock())
                body(*strong);
            else
                sawDead = true;
        };
        if (m_count <= kOnStack) {
            std::array<std::weak_ptr<T>, kOnStack> snapshot;
            const std::size_t count = m_count;
            for (std::size_t i = 0; i < count; ++i)
                snapshot[i] = at(i);
            for (std::size_t i = 0; i < count; ++i)
                visit(snapshot[i]);
        } else {
            std::vector<std::weak_ptr<T>> snapshot;
            appendTo(snapshot);
            for (const auto& entry : snapshot)
                visit(entry);
        }
        if (sawDead)
            prune();
    }

    void prune()
    {
        keepOnly([](const std::weak_ptr<T>& entry) { return !entry.expired(); });
    }

    std::size_t count() const { return m_count; }
    // Appends the entries, in order, to `out` (a caller's reused buffer).
    void appendTo(std::vector<std::weak_ptr<T>>& out) const
    {
        for (std::size_t i = 0; i < m_count; ++i)
            out.push_back(at(i));
    }

private:
    static constexpr std::size_t kInPlace = 2;

    std::weak_ptr<T>& at(std::size_t i) { return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace]; }
    const std::weak_ptr<T>& at(std::size_t i) const { return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace]; }
    // Drops the entries `keep` refuses, keeping the order of the others.
    template <typename Keep> void keepOnly(Keep&& keep)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_count; ++i) {
            if (!keep(at(i)))
                continue;
            if (kept != i)
                at(kept) = std::move(at(i));
            ++kept;
        }
        for (std::size_t i = kept; i < std::min(m_count, kInPlace); ++i)
            m_inPlace[i].reset();
        m_more.resize(kept > kInPlace ? kept - kInPlace : 0);
        m_count = kept;
    }

    std::array<std::weak_ptr<T>, kInPlace> m_inPlace;
    std::vector<std::weak_ptr<T>> m_more;
    std::size_t m_count = 0;
};

}  // namespace tdl::foundation
