#pragma once

#include "removal/errors/ErrorAlertConfiguration.h"
#include "removal/errors/RecommendedSolution.h"
#include "removal/errors/RemoveErrorExpandedInfo.h"
#include "removal/errors/RemoveErrorType.h"
#include "removal/errors/RemoveOperations.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tdl::removal {

// Puts a failure into words: headline, message (items, operation, reason,
// what to do) and the reason's name. Literal English. Stateless; any thread.
class ErrorAlertConfigurator {
public:
    ErrorAlertConfigurator() = delete;

    // Only the reason's kind is used; of the infos their paths, folder flags
    // and number. Folder paths are shown with `homeFolder` as "~".
    static ErrorAlertConfiguration configure(const RemoveErrorType& reason,
                                             const std::unordered_set<RemoveErrorExpandedInfo>& infos,
                                             const RemoveOperations::Option& operation,
                                             std::optional<RecommendedSolution> solution, std::string_view homeFolder);

    // The first character upper-cased, the rest lower-cased (ASCII).
    static std::string capitalizingFirstLetter(std::string_view text);
};

}  // namespace tdl::removal
