#pragma once

namespace tdl::categories {

// How many operations the category builds run at once. Each reader sets the
// width on a new operation queue of its own before adding any operation.
class AppModelConcurrencySettings final {
public:
    AppModelConcurrencySettings() = delete;

    static constexpr int photoSessionsQueueWidth = 4;
    static constexpr int screenshotsQueueWidth = 4;
    static constexpr int sameNamesQueueWidth = 4;
};

}  // namespace tdl::categories
