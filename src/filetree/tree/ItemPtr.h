#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace tdl::filetree {

// A strong reference to a node of the scanned tree (FileSystemItem and its
// subclasses), counted inside the node itself: one pointer wide, no control
// block. Copying retains, destruction releases; the last release frees the
// node (and, for a folder, its subtree, without recursion). Safe to copy and
// release from any thread; the node it points at follows the tree's own
// threading rules (see FileSystemItem.h).
template <typename T> class ItemPtr {
public:
    ItemPtr() noexcept = default;
    ItemPtr(std::nullptr_t) noexcept {}
    // Takes a new reference to `node` (which may be null).
    explicit ItemPtr(T* node) noexcept : m_node(node)
    {
        if (m_node)
            m_node->intrusiveRetain();
    }
    ItemPtr(const ItemPtr& other) noexcept : ItemPtr(other.m_node) {}
    ItemPtr(ItemPtr&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ItemPtr(const ItemPtr<U>& other) noexcept : ItemPtr(static_cast<T*>(other.get()))
    {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ItemPtr(ItemPtr<U>&& other) noexcept : m_node(static_cast<T*>(other.detach()))
    {}
    ~ItemPtr()
    {
        if (m_node)
            m_node->intrusiveRelease();
    }

    ItemPtr& operator=(ItemPtr other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }

    // Wraps a node whose reference the caller already owns (no retain).
    static ItemPtr adopt(T* node) noexcept
    {
        ItemPtr p;
        p.m_node = node;
        return p;
    }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(m_node, nullptr); }

    T* get() const noexcept { return m_node; }
    T* operator->() const noexcept { return m_node; }
    T& operator*() const noexcept { return *m_node; }
    explicit operator bool() const noexcept { return m_node != nullptr; }
    void reset() noexcept { ItemPtr().swap(*this); }
    void swap(ItemPtr& other) noexcept { std::swap(m_node, other.m_node); }

    template <typename U> bool operator==(const ItemPtr<U>& other) const noexcept
    {
        return static_cast<const void*>(m_node) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const noexcept { return m_node == nullptr; }

private:
    T* m_node = nullptr;
};

// Downcast by the node's kind tag (the caller has checked isDir()/isVol()).
template <typename To, typename From> ItemPtr<To> static_item_cast(const ItemPtr<From>& p) noexcept
{
    return ItemPtr<To>(static_cast<To*>(p.get()));
}

}  // namespace tdl::filetree

template <typename T> struct std::hash<tdl::filetree::ItemPtr<T>> {
    std::size_t operator()(const tdl::filetree::ItemPtr<T>& p) const noexcept
    {
        return std::hash<const void*>()(p.get());
    }
};
