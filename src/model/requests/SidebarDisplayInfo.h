#pragma once

// What the sidebar is handed by GetAppTabsRequest: one display item per
// category (its size and scanning flags) and one for the total. The display
// lists make them from the categories' info items; they are made on the model
// queue and then read, observed and refreshed on the main thread only.

#include "foundation/WeakObjects.h"
#include "model/app/DisplayElement.h"

#include <cstdint>
#include <memory>

namespace tdl::model {

class SubModelBaseDisplayInfo;
class GeneralInfoDisplayItem;

class SubModelBaseDisplayInfoListener {
public:
    virtual ~SubModelBaseDisplayInfoListener() = default;
    virtual void subModelInfoChanged(SubModelBaseDisplayInfo& info) = 0;
};

class SubModelBaseDisplayInfo {
public:
    virtual ~SubModelBaseDisplayInfo() = default;
    virtual foundation::WeakObjects<SubModelBaseDisplayInfoListener>& listeners() = 0;
    virtual std::int64_t size() const = 0;  // bytes
    virtual bool isScanning() const = 0;
    virtual DisplayElement element() const = 0;
    virtual bool isScanningEnable() const = 0;
};

class GeneralInfoDisplayItemListener {
public:
    virtual ~GeneralInfoDisplayItemListener() = default;
    virtual void generalInfoChanged(GeneralInfoDisplayItem& item) = 0;
};

class GeneralInfoDisplayItem {
public:
    virtual ~GeneralInfoDisplayItem() = default;
    virtual std::int64_t totalSize() const = 0;  // bytes
    // Held weakly.
    virtual std::shared_ptr<GeneralInfoDisplayItemListener> listener() const = 0;
    virtual void setListener(std::weak_ptr<GeneralInfoDisplayItemListener> listener) = 0;
};

// A category info item that makes the sidebar's display items: its own, and
// that of the application's total (every category's info shares the one
// total calculator). Model queue.
class SidebarDisplayInfoSource {
public:
    virtual ~SidebarDisplayInfoSource() = default;
    virtual std::shared_ptr<SubModelBaseDisplayInfo> makeDisplayItem() = 0;
    virtual std::shared_ptr<GeneralInfoDisplayItem> makeTotalDisplayItem() = 0;
};

// The figures of an info item that makes no display item, as they were when
// asked; it never changes.
class FixedSubModelBaseDisplayInfo final : public SubModelBaseDisplayInfo {
public:
    FixedSubModelBaseDisplayInfo(DisplayElement element, std::int64_t size, bool isScanningEnable, bool isScanning)
        : m_element(element), m_size(size), m_isScanningEnable(isScanningEnable), m_isScanning(isScanning)
    {}
    foundation::WeakObjects<SubModelBaseDisplayInfoListener>& listeners() override { return m_listeners; }
    std::int64_t size() const override { return m_size; }
    bool isScanning() const override { return m_isScanning; }
    DisplayElement element() const override { return m_element; }
    bool isScanningEnable() const override { return m_isScanningEnable; }

private:
    foundation::WeakObjects<SubModelBaseDisplayInfoListener> m_listeners;
    DisplayElement m_element;
    std::int64_t m_size;
    bool m_isScanningEnable;
    bool m_isScanning;
};

}  // namespace tdl::model
