/*
 * Checks that the settings object of a downloader accepts or refuses a configuration, that one
 * prefix names its preference keys, and that custom-data strings and integers are read leniently.
 * The validation cases are rows of a table: a row changes a fresh copy of a valid configuration,
 * and the loop compares both the verdict and the recorded messages. The custom-data tests work on
 * plain strings, without files, queues or network.
 */
#include "platform/linux/downloader/HTMLDownloaderInitData.h"
#include "DownloaderTestConfig.h"
#include "platform/linux/downloader/HTMLDownloaderCustomData.h"

#include <functional>
#include <gtest/gtest.h>

namespace tdl::platform {
namespace {

// Keeps the message of a failed validation.
class RecordingInitData final : public HTMLDownloaderInitData {
public:
    // Appends instead of overwriting, so a validation that went on after its first broken rule
    // would leave two messages and fail the comparison with a one-element vector.
    void tellValidationFailed(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// The shared helper makes a plain settings object that cannot record messages, so its values are
// assigned into the base part of the recording subclass.
std::shared_ptr<RecordingInitData> recordingValidData()
{
    auto data = std::make_shared<RecordingInitData>();
    // The cast selects the base class's assignment; a base object cannot be assigned to the
    // derived type. The message list is not part of the base and stays empty.
    static_cast<HTMLDownloaderInitData&>(*data) = *testsupport::validDownloaderData("/tmp/cache");
    return data;
}

TEST(HTMLDownloaderInitData, ValidationReportsTheFirstBrokenRule)
{
    using Change = std::function<void(HTMLDownloaderInitData&)>;
    // A row starts from a valid configuration, so the expected message can only stem from its own
    // change. Keep the messages identical to those of the validation, as they are compared whole.
    const struct Case {
        const char* what;
        Change change;
        const char* message;  // null: valid
    } cases[] = {
        {"valid as made", [](auto&) {}, nullptr},
        {"version without element", [](auto& d) { d.version.xmlTag.reset(); }, "Versions are not set properly."},
        {"major version without key", [](auto& d) { d.majorVersion.prefsKey.reset(); },
         "Versions are not set properly."},
        {"app index 0 without its element",
         [](auto& d) {
             // 0 is a real index and needs the element that carries the highest allowed one. The
             // next row shows that -1 switches the rule off.
             d.currentAppIndex = 0;
             d.xml_max_app_index_tag.reset();
         },
         "App index is not configured properly."},
        {"negative app index needs no element",
         [](auto& d) {
             d.currentAppIndex = -1;
             d.xml_max_app_index_tag.reset();
         },
         nullptr},
        {"built-in page without a size",
         [](auto& d) {
             // The page name is what turns the size rule on: the next row zeroes the same height
             // without a name and stays valid.
             d.embedded_file_name = "page.html";
             d.height.embeddedValue = 0;
         },
         "Embedded file content is not configured properly."},
        {"built-in size unchecked without a built-in page", [](auto& d) { d.height.embeddedValue = 0; }, nullptr},
        {"no last-check key", [](auto& d) { d.prefs_last_update_date_key.reset(); }, "Last used date key must be set."},
        {"no folder key", [](auto& d) { d.prefs_html_folder_path_key.reset(); },
         "prefs_html_folder_path_key must be set."},
        {"interval 0", [](auto& d) { d.seconds_between_update = 0; }, "seconds_between_update must be set."},
        {"no descriptor address", [](auto& d) { d.xml_url.reset(); }, "Xml parse settings must be set."},
        {"no content element", [](auto& d) { d.xml_root_tag.reset(); }, "Xml parse settings must be set."},
        {"page file without its key", [](auto& d) { d.prefs_html_file_path_key.reset(); },
         "file_name_to_load & prefs_html_file_path_key is not configured properly."},
        {"page key without the page file", [](auto& d) { d.file_name_to_load.reset(); },
         "file_name_to_load & prefs_html_file_path_key is not configured properly."},
        {"neither page file nor its key",
         [](auto& d) {
             // Page file and key go together: the two rows above drop one of them and are refused,
             // while dropping both is a valid choice.
             d.file_name_to_load.reset();
             d.prefs_html_file_path_key.reset();
         },
         nullptr},
        {"width key without element", [](auto& d) { d.width.xmlTag.reset(); }, "Size is not configured properly."},
        {"width with neither key nor element",
         [](auto& d) {
             d.width.xmlTag.reset();
             d.width.prefsKey.reset();
         },
         nullptr},
        {"no cache folder", [](auto& d) { d.cache_folder_path.reset(); },
         "cache_folder_path & html_folder_prefix must be set."},
        {"no folder prefix", [](auto& d) { d.html_folder_prefix.reset(); },
         "cache_folder_path & html_folder_prefix must be set."},
        {"no digest element", [](auto& d) { d.xml_content_sha256_tag.reset(); }, "xml_content_sha256_tag must be set."},
        {"two rules broken: the earlier one is told",
         [](auto& d) {
             // The two fields are broken in the opposite order to the one in which they are
             // checked. The message about the date key shows that the order of the rules decides,
             // not the order of the changes.
             d.seconds_between_update = 0;
             d.prefs_last_update_date_key.reset();
         },
         "Last used date key must be set."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so that neither a change nor a message carries over to the next
        // one.
        auto data = recordingValidData();
        c.change(*data);
        EXPECT_EQ(data->isDataPrepareForWork(), c.message == nullptr);
        if (c.message)
            EXPECT_EQ(data->messages, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(data->messages.empty());
    }
}

TEST(HTMLDownloaderInitData, KeysComeFromOnePrefix)
{
    HTMLDownloaderInitData data;
    // The prefix is put in front as it stands, with no separator added: "p:" and "version" give
    // "p:version". Stored state is found again under these names, so a changed suffix would orphan
    // what is already in a settings store.
    data.configureKeysWithPrefix("p:");
    EXPECT_EQ(data.majorVersion.prefsKey, "p:major_version");
    EXPECT_EQ(data.prefs_last_update_date_key, "p:last_update_date");
    EXPECT_EQ(data.version.prefsKey, "p:version");
    EXPECT_EQ(data.prefs_html_folder_path_key, "p:folder_path");
    EXPECT_EQ(data.prefs_html_file_path_key, "p:file_path");
    EXPECT_EQ(data.width.prefsKey, "p:window_width");
    EXPECT_EQ(data.height.prefsKey, "p:window_height");
    EXPECT_EQ(data.customData.prefsKey, "p:custom_data");
    EXPECT_FALSE(data.version.xmlTag) << "no element names";
}

TEST(HTMLDownloaderCustomData, KeepsItemsOfExactlyTwoParts)
{
    // Items are split at semicolons and their parts at colons. "bad" has one part and "a:b:c" has
    // three, so both are dropped; " x :y" has two and keeps the blanks around its key.
    const HTMLDownloaderCustomData custom(std::string("refresh-rate:7200;auto-show:yes;bad;a:b:c; x :y"));
    ASSERT_TRUE(custom.customData());
    EXPECT_EQ(*custom.customData(),
              (std::map<std::string, std::string>{{"refresh-rate", "7200"}, {"auto-show", "yes"}, {" x ", "y"}}));
    EXPECT_EQ(custom.refreshRate(), 7200);
    EXPECT_EQ(custom.autoShow(), "yes");
    EXPECT_FALSE(custom.showSettings());

    // For a repeated key the last item wins, so k reads as 2.
    const HTMLDownloaderCustomData later(std::string("k:1;k:2"));
    EXPECT_EQ(later.objectForKey(std::string("k")), "2");
    // Without a string there is no map at all, and the refresh rate reads as 0 instead of failing.
    const HTMLDownloaderCustomData none(std::nullopt);
    EXPECT_FALSE(none.customData());
    EXPECT_EQ(none.refreshRate(), 0);
}

TEST(HTMLDownloaderCustomData, ReadsIntegersThePlatformsWay)
{
    // Leading blanks and one sign are accepted and reading stops at the first character that is no
    // digit, so "  42abc" gives 42. Text without a leading number gives 0, and a number too large
    // is held at the limit.
    const struct {
        const char* text;
        long long value;
    } cases[] = {{"  42abc", 42}, {"-7", -7}, {"+8", 8}, {"x1", 0}, {"", 0}, {"99999999999999999999999", LLONG_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
    // 99999999999 fits a long long but not an int, so this checks that the narrowing stops at the
    // limit and does not wrap around.
    EXPECT_EQ(leadingInt("99999999999"), INT_MAX);
}

}  // namespace
}  // namespace tdl::platform
