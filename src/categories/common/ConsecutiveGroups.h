#pragma once

#include <vector>

namespace tdl::categories {

// Cuts `elements` into runs of neighbours that pass `test(earlier, later,
// stop)`: each run holds two or more elements, each element belongs to at
// most one run, and a run ends at the first pair that fails. When the test
// sets `stop` on a pair that passed, the walk ends after that pair.
template <typename T, typename Test>
std::vector<std::vector<T>> consecutiveGroups(const std::vector<T>& elements, Test test)
{
    std::vector<std::vector<T>> runs;
    bool previousPassed = false;
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        bool stop = false;
        if (!test(elements[i], elements[i + 1], stop)) {
            previousPassed = false;
            continue;
        }
        if (!previousPassed)
            runs.push_back({elements[i]});
        runs.back().push_back(elements[i + 1]);
        previousPassed = true;
        if (stop)
            break;
    }
    return runs;
}

}  // namespace tdl::categories
