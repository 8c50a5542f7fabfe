#pragma once

// The text keys the alphabetic and length rules compare.

#include "autoselection/interfaces/AutoselectableItem.h"

#include <functional>
#include <string>

namespace tdl::autoselection {

using RuleKeyFunction = std::function<std::string(const AutoselectableItem&)>;

inline std::string fullPathKey(const AutoselectableItem& item)
{
    return item.getFileItemPath();
}
inline std::string fileNameKey(const AutoselectableItem& item)
{
    return item.getName();
}
// The last component of the parent folder's path; empty without a parent.
std::string folderNameKey(const AutoselectableItem& item);

}  // namespace tdl::autoselection
