#pragma once

#include "model/items/ModelInfoItemInterface.h"

#include <atomic>
#include <cstdint>

namespace tdl::model {

// A category's information that only keeps its values: the category given at
// creation, the two scanning flags and the size, which follows the largest
// selectable size of the bag it listens to. Announces nothing. Every value is
// atomic: the model queue writes, category operations and the caller of a
// request may read.
class StoredModelInfoItem : public ModelInfoItemInterface {
public:
    explicit StoredModelInfoItem(DisplayElement element) : m_element(element) {}

    DisplayElement element() const override { return m_element; }
    bool isScanningEnable() const override { return m_scanningEnable; }
    void setIsScanningEnable(bool value) override { m_scanningEnable = value; }
    bool isScanning() const override { return m_scanning; }
    void setIsScanning(bool value) override { m_scanning = value; }
    std::int64_t size() const override { return m_size; }
    void setSize(std::int64_t size) override { m_size = size; }

    void selectionChanged(SelectionBag&) override {}
    void lastNotSelectedItemChanged(SelectionBag&) override {}
    void maxSelectionSizeChanged(SelectionBag&, std::int64_t size) override { m_size = size; }

private:
    const DisplayElement m_element;
    std::atomic<bool> m_scanningEnable{true};
    std::atomic<bool> m_scanning{false};
    std::atomic<std::int64_t> m_size{0};
};

}  // namespace tdl::model
