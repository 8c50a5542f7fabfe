#pragma once

#include "displaylists/items/DividableItem.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tdl::displaylists {

// The header row of one section and its rows, in list order. Main thread.
template <typename T> class DividerSection : public virtual BaseListDisplayItem {
public:
    DividerSection(std::string name, std::vector<std::shared_ptr<T>> groups)
        : m_name(std::move(name)), m_groups(std::move(groups))
    {}
    const std::string& name() const { return m_name; }
    const std::vector<std::shared_ptr<T>>& groups() const { return m_groups; }

private:
    std::string m_name;
    std::vector<std::shared_ptr<T>> m_groups;
};

}  // namespace tdl::displaylists
