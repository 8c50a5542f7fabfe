#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "foundation/WeakObjects.h"

#include <any>
#include <memory>
#include <utility>

namespace tdl::displaylists {

// Base of the row display items: the last display content of one model item
// (a plain value), refreshed by the change center on the main queue, and a
// weak list of listeners told after every delivery (equal content included).
//
// Made and used on the main thread only. Observes its tracker's id from
// `observe()` (called by the subclasses' create) to destruction.
template <typename Content, typename Listener>
class AbstractDisplayItem : public virtual BaseListDisplayItem, public model::DisplayContentObserver {
public:
    ~AbstractDisplayItem() override { m_tracker.removeContentObserver(this); }
    AbstractDisplayItem(const AbstractDisplayItem&) = delete;
    AbstractDisplayItem& operator=(const AbstractDisplayItem&) = delete;

    const Tracker& displayTracker() const { return m_tracker; }
    const Content& content() const { return m_content; }
    // Stores and tells every live listener.
    void setContent(Content content)
    {
        m_content = std::move(content);
        notifyListeners();
    }
    foundation::WeakObjects<Listener>& listeners() { return m_listeners; }

    // A value of another type is ignored: nothing stored, nobody told.
    // Assigned in place: a select-all delivers every row, and the row's
    // texts keep their storage.
    void contentDidChange(Id, const std::any& content) override
    {
        if (const auto* typed = std::any_cast<Content>(&content)) {
            m_content = *typed;
            notifyListeners();
        }
    }
    std::optional<Id> rowId() const override { return m_tracker.id(); }

protected:
    AbstractDisplayItem(Tracker tracker, Content content) : m_tracker(std::move(tracker)), m_content(std::move(content))
    {}
    // Registers `item` as the observer of its id; returns it.
    template <typename Derived> static std::shared_ptr<Derived> observe(std::shared_ptr<Derived> item)
    {
        item->m_tracker.addContentObserver(item);
        return item;
    }
    // For a subclass that takes a part of its content delivered alone.
    Content& mutableContent() { return m_content; }
    void notifyListeners()
    {
        m_listeners.forEach([this](Listener& listener) { notifyListener(listener); });
    }
    virtual void notifyListener(Listener&) {}

private:
    Tracker m_tracker;
    Content m_content;
    foundation::WeakObjects<Listener> m_listeners;
};

}  // namespace tdl::displaylists
