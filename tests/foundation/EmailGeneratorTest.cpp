/*
 * Checks that EmailGenerator builds a mailto address whose subject and body can be recovered
 * exactly, by splitting it at the separators and undoing the percent encoding. It also checks that
 * CacheManager keeps its crash count and its switch in the standard settings store.
 */
#include "foundation/EmailGenerator.h"
#include "foundation/CacheManager.h"
#include "support/CountingSettingsStore.h"

#include <gtest/gtest.h>

namespace tdl::foundation {
namespace {

// Reverses percent encoding: for "%20" the two digits are read as hexadecimal 32, a space, and i
// skips them. A percent sign without two characters after it is copied as it stands.
std::string decoded(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(EmailGenerator, ComposesSubjectAndBodyThatSurviveTheAddress)
{
    const EmailGenerator::Identity identity{"App", "1.2", "Debian 12", "support@example.org"};
    const std::string address = EmailGenerator::createEmailOfTypeWithBody("Crash Report", "a&b=c?d #e/f", identity);
    ASSERT_EQ(address.rfind("mailto:support@example.org?SUBJECT=", 0), 0u) << address;
    // 8 is the length of "SUBJECT=", and the 6 used below is that of "&BODY=".
    const auto subjectStart = address.find("SUBJECT=") + 8;
    const auto bodyStart = address.find("&BODY=");
    ASSERT_NE(bodyStart, std::string::npos);
    EXPECT_EQ(address.find('&', subjectStart), bodyStart) << "no other separator survives encoding";
    EXPECT_EQ(address.find('?', subjectStart), std::string::npos);
    EXPECT_EQ(decoded(address.substr(subjectStart, bodyStart - subjectStart)), "App Crash Report");
    EXPECT_EQ(decoded(address.substr(bodyStart + 6)), "a&b=c?d #e/f\n\nSent from:\nApp v1.2\nLinux Debian 12\n");

    const std::string untyped = EmailGenerator::createEmailOfTypeWithBody(std::nullopt, std::nullopt, identity);
    // Without a type the subject is the bare application name, and without a body the text opens
    // with the two newlines before the signature.
    EXPECT_NE(untyped.find("SUBJECT=App&BODY=%0A%0ASent"), std::string::npos) << untyped;
}

TEST(EmailGenerator, EncodesTheReservedCharacters)
{
    EXPECT_EQ(EmailGenerator::encodedString("!*'();:@&=+$,/?%#[] é"),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20%C3%A9");
    EXPECT_EQ(EmailGenerator::encodedString("AZaz09-._~"), "AZaz09-._~");
}

TEST(CacheManager, CountsCrashesAndKeepsTheSwitch)
{
    // A new store makes the count start at 0, whatever other tests have saved.
    auto store = std::make_shared<testsupport::CountingSettingsStore>();
    SettingsStore::setStandard(store);
    EXPECT_EQ(CacheManager::crashesCount(), 0u);
    EXPECT_FALSE(CacheManager::sendCrashReportsDisabled());
    CacheManager::incrementCrashesCount();
    CacheManager::incrementCrashesCount();
    EXPECT_EQ(CacheManager::crashesCount(), 2u);
    EXPECT_EQ(store->objectForKey("Crashes:CrashesCountKey"), StoredValue(2));
    CacheManager::setSendCrashReportsDisabled(true);
    EXPECT_EQ(store->objectForKey("Crashes:SendCrashReportsDisabled"), StoredValue(true));
    // Two increments and one switch change make at least three synchronizations.
    EXPECT_GE(store->synchronizeCount(), 3);
    SettingsStore::setStandard(nullptr);
}

}  // namespace
}  // namespace tdl::foundation
