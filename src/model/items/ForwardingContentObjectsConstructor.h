/*
 * Requests for list proxies, group items, a category's information item and its remove list travel
 * down a linked chain, and the first constructor that overrides the method answers. An empty
 * pointer is therefore an ordinary result, which callers must be ready for. The link is fixed at
 * creation and is the only state here, so the methods may be called in any order.
 */
#pragma once

// A link of a chain of content-object constructors: every object it is asked
// for comes from the next constructor (none when there is no next one). Each
// layer's constructor derives from it and overrides only the objects it makes.

#include "model/items/ContentObjectsConstructor.h"

#include <memory>
#include <utility>

namespace tdl::model {

// Each link shares ownership of the one after it, so holding the head keeps the whole chain alive.
// A chain that led back to its own head would never be released.
class ForwardingContentObjectsConstructor : public ContentObjectsConstructor {
public:
    // A null `next` makes this the last link.
    explicit ForwardingContentObjectsConstructor(std::shared_ptr<ContentObjectsConstructor> next)
        : m_next(std::move(next))
    {}

    std::shared_ptr<DisplayListModelProxyInterface> makeDisplayListModelProxy(Tracker tracker,
                                                                              bool ignoreSelectionOption) override
    {
        return m_next ? m_next->makeDisplayListModelProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeFilesListProxy(Tracker tracker,
                                                                       bool ignoreSelectionOption) override
    {
        return m_next ? m_next->makeFilesListProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
    }
    // The two flags are neighbours of the same type, so swapping them would still compile; keep
    // their order the same at every link.
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesListProxy(Tracker tracker,
                                                                           bool duplicatesScanningEnabled,
                                                                           bool ignoreSelectionOption) override
    {
        return m_next
            ? m_next->makeSameNamesListProxy(std::move(tracker), duplicatesScanningEnabled, ignoreSelectionOption)
            : nullptr;
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeDuplicatesGroupsProxy(Tracker tracker,
                                                                              bool ignoreSelectionOption) override
    {
        return m_next ? m_next->makeDuplicatesGroupsProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
    }
    std::shared_ptr<DisplayListModelProxyInterface> makeSameNamesGroupsProxy(Tracker tracker,
                                                                             bool ignoreSelectionOption) override
    {
        return m_next ? m_next->makeSameNamesGroupsProxy(std::move(tracker), ignoreSelectionOption) : nullptr;
    }
    std::shared_ptr<GroupItemInterface> makeGroupItem(Tracker tracker, std::shared_ptr<SelectionBag> bag,
                                                      std::shared_ptr<DisplayListModelProxyInterface> proxy,
                                                      GroupDateType dateType, GroupNameType nameType) override
    {
        return m_next ? m_next->makeGroupItem(std::move(tracker), std::move(bag), std::move(proxy), dateType, nameType)
                      : nullptr;
    }
    // This request is separate from makeGroupItem: a layer that overrides only that one still
    // passes same-name groups on to the next link.
    std::shared_ptr<GroupItemInterface> makeSameNamesGroupItem(
        Tracker tracker, std::shared_ptr<SelectionBag> bag,
        std::shared_ptr<DisplayListModelProxyInterface> proxy) override
    {
        return m_next ? m_next->makeSameNamesGroupItem(std::move(tracker), std::move(bag), std::move(proxy)) : nullptr;
    }
    std::shared_ptr<ModelInfoItemInterface> makeModelInfoItem(Tracker tracker, DisplayElement element) override
    {
        return m_next ? m_next->makeModelInfoItem(std::move(tracker), element) : nullptr;
    }
    // The vector is moved at each hop, so a long list of items goes down the chain without copying
    // its elements.
    std::shared_ptr<StandardRemoveListInterface> makeRemoveList(
        Tracker tracker, std::vector<std::shared_ptr<ItemConvertibleToRemoveListModelItem>> items,
        std::shared_ptr<SelectionBag> bag, std::shared_ptr<foundation::SerialExecutor> notificationQueue) override
    {
        return m_next
            ? m_next->makeRemoveList(std::move(tracker), std::move(items), std::move(bag), std::move(notificationQueue))
            : nullptr;
    }

protected:
    // Lets an override pass some requests on, or build on what the next link returns. It can be
    // null, so test it before use.
    const std::shared_ptr<ContentObjectsConstructor>& next() const { return m_next; }

private:
    // Being const, the pointer cannot be relinked after construction, and the forwarding methods
    // read it without a lock.
    const std::shared_ptr<ContentObjectsConstructor> m_next;
};

}  // namespace tdl::model
