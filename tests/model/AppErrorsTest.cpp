/*
 * Runs makeError over the four combinations of an optional message and an optional help link and
 * checks that the user info holds just the parts given, each under its key and in its own type.
 */
#include "model/app/AppErrors.h"

#include <gtest/gtest.h>

using tdl::model::AppError;
using tdl::model::AppErrors;
using tdl::model::Url;

TEST(AppErrorsTest, DomainCodeAndUserInfo)
{
    struct Row {
        std::optional<std::string> message;
        std::optional<Url> link;
        std::size_t entries;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, 0},
        {"The volume is read-only.", std::nullopt, 1},
        {std::nullopt, Url{"https://example.org/help"}, 1},
        {"Locked.", Url{"https://example.org/locked"}, 2},
    };
    for (const auto& row : rows) {
        const AppError error = AppErrors::makeError(4340, row.message, row.link);
        EXPECT_EQ(error.domain, "com.brennix");
        EXPECT_EQ(error.code, 4340);
        EXPECT_EQ(error.userInfo.size(), row.entries);
        // Comparing optionals covers the absent case too: without a message the description must
        // be nullopt, not an empty string.
        EXPECT_EQ(error.localizedDescription(), row.message);
        EXPECT_EQ(error.helpURL(), row.link);
        if (row.link) {
            // The link is kept as a link, not as text.
            ASSERT_TRUE(error.userInfo.count("brennix:HelpURL"));
            // The ASSERT above ends the test on a missing key, before at() would throw.
            EXPECT_TRUE(std::holds_alternative<Url>(error.userInfo.at("brennix:HelpURL")));
        }
        if (row.message) {
            EXPECT_TRUE(std::holds_alternative<std::string>(error.userInfo.at("NSLocalizedDescription")));
        }
    }
    EXPECT_EQ(AppErrors::makeError(7, std::nullopt, std::nullopt).code, 7);
}
