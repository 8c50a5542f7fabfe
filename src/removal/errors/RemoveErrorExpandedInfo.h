#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tdl::removal {

// What the failure texts read of one failed item.
class RemoveErrorExpandedInfoProtocol {
public:
    virtual ~RemoveErrorExpandedInfoProtocol() = default;
    // The failed item's path.
    virtual const std::string& itemFailedToRemove() const = 0;
    // The path that caused the failure (the chosen reason's path).
    virtual const std::string& itemCausedFailure() const = 0;
    virtual bool isDirectory() const = 0;

    // A folder: its path with `homeFolder` shown as "~"; a file: its name.
    std::string failedItemDisplayName(std::string_view homeFolder) const;
    // `folder "…"` or `file "…"` around the display name.
    std::string failedItemDescription(std::string_view homeFolder) const;
};

// One failed item described for the texts. Equality and hashing use all three fields.
class RemoveErrorExpandedInfo final : public RemoveErrorExpandedInfoProtocol {
public:
    RemoveErrorExpandedInfo(std::string failed, std::string cause, bool directory)
        : m_itemFailedToRemove(std::move(failed)), m_itemCausedFailure(std::move(cause)), m_isDirectory(directory)
    {}

    const std::string& itemFailedToRemove() const override { return m_itemFailedToRemove; }
    const std::string& itemCausedFailure() const override { return m_itemCausedFailure; }
    bool isDirectory() const override { return m_isDirectory; }

    bool operator==(const RemoveErrorExpandedInfo& other) const
    {
        return m_itemFailedToRemove == other.m_itemFailedToRemove && m_itemCausedFailure == other.m_itemCausedFailure &&
            m_isDirectory == other.m_isDirectory;
    }

private:
    std::string m_itemFailedToRemove;
    std::string m_itemCausedFailure;
    bool m_isDirectory = false;
};

}  // namespace tdl::removal

template <> struct std::hash<tdl::removal::RemoveErrorExpandedInfo> {
    std::size_t operator()(const tdl::removal::RemoveErrorExpandedInfo& info) const noexcept
    {
        const std::hash<std::string> text;
        return (text(info.itemFailedToRemove()) * 31 + text(info.itemCausedFailure())) * 2 +
            (info.isDirectory() ? 1 : 0);
    }
};
