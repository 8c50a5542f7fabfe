#include "platform/linux/FileSettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using tdl::foundation::StoredArray;
using tdl::foundation::StoredData;
using tdl::foundation::StoredDate;
using tdl::foundation::StoredDictionary;
using tdl::foundation::StoredValue;
using tdl::platform::FileSettingsStore;
using tdl::testsupport::TempDir;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Names in `dir` that start with `prefix`.
std::vector<std::string> entriesStartingWith(const std::string& dir, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string_view(e->d_name).starts_with(prefix))
                names.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::uint64_t bitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double doubleWithBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A settings file around `body` with a correct checksum, so a test can reach the
// parser's own checks with damaged content.
std::string wrapBody(const std::string& body)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return "TANDREL-SETTINGS 1\n" + body + "\nEND " + hex + "\n";
}

// Every kind of value, with the awkward corners of each.
StoredDictionary everyKind()
{
    StoredData allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(static_cast<std::uint8_t>(b));
    StoredDictionary nested{{"inner", StoredArray{StoredValue(StoredArray{}), StoredValue(StoredDictionary{})}},
                            {"path", "/home/u/x"}};
    return {
        {"false", false},
        {"true", true},
        {"int.min", std::numeric_limits<std::int64_t>::min()},
        {"int.max", std::numeric_limits<std::int64_t>::max()},
        {"int.minusOne", -1},
        {"double.tenth", 0.1},
        {"double.negativeZero", -0.0},
        {"double.infinity", std::numeric_limits<double>::infinity()},
        {"double.denormal", std::numeric_limits<double>::denorm_min()},
        {"double.max", std::numeric_limits<double>::max()},
        {"double.whole", 34816.0},
        {"string.empty", std::string()},
        {"string.odd", std::string("line\nbreak:9:{}[]\0nul \xff\xfe", 25)},
        {"data.empty", StoredData{}},
        {"data.allBytes", allBytes},
        {"date.epoch", StoredDate{}},
        {"date.before1970", StoredDate{std::chrono::seconds(-86400 * 365)}},
        {"date.nanoseconds", StoredDate{std::chrono::nanoseconds(1700000000123456789)}},
        {"array",
         StoredArray{1, "two", 3.5, StoredValue(StoredArray{StoredValue(StoredArray{StoredValue(true)})}), nested}},
        {"dictionary", StoredDictionary{{"nested", nested}, {"", "empty key"}}},
        {"", "empty key at the top"},
        {std::string("key\nwith\0bytes", 14), 1},
        {"access_path:/home/u/Pictures", StoredData{1, 2, 3}},
    };
}

struct FileSettingsStoreTest : ::testing::Test {
    TempDir dir;
    std::string folder = dir.pathOf("config/tandrel");
    std::string path = folder + "/settings";

    // A main file holding {"kept": 1}, written by a store.
    void writeIntactMainFile()
    {
        FileSettingsStore store(path);
        store.setObject("kept", 1);
        ASSERT_TRUE(store.synchronize());
    }
};

TEST_F(FileSettingsStoreTest, EveryKindRoundTripsExactlyAcrossAReopen)
{
    const auto values = everyKind();
    const double nanWithPayload = doubleWithBits(0x7ff800000000abcdULL);
    {
        FileSettingsStore store(path);
        for (const auto& [key, value] : values)
            store.setObject(key, value);
        store.setObject("double.nan", nanWithPayload);
        ASSERT_TRUE(store.synchronize());
    }
    FileSettingsStore reopened(path);
    for (const auto& [key, value] : values) {
        auto read = reopened.objectForKey(key);
        ASSERT_TRUE(read) << key;
        EXPECT_EQ(*read, value) << key;
        EXPECT_EQ(read->value.index(), value.value.index()) << key;
    }
    auto negativeZero = reopened.objectForKey("double.negativeZero");
    EXPECT_TRUE(std::signbit(std::get<double>(negativeZero->value)));
    auto nan = reopened.objectForKey("double.nan");
    ASSERT_TRUE(nan);
    EXPECT_EQ(bitsOf(std::get<double>(nan->value)), bitsOf(nanWithPayload));
    EXPECT_EQ(reopened.allKeys().size(), values.size() + 1);
}

TEST_F(FileSettingsStoreTest, WritesOnlyOnSynchronizeAndOnlyWhenSomethingChanged)
{
    FileSettingsStore store(path);
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(exists(path)) << "nothing changed, nothing written";

    store.setObject("a", 1);
    EXPECT_FALSE(exists(path));
    ASSERT_TRUE(store.synchronize());
    ASSERT_TRUE(exists(path));

    // The folders were made private, the file too: it holds the user's paths.
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Setting an equal value or removing an absent key leaves the file alone.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    store.setObject("a", 1);
    store.removeObject("absent");
    EXPECT_TRUE(store.synchronize());
    EXPECT_FALSE(exists(path));

    store.removeObject("a");
    EXPECT_TRUE(store.synchronize());
    EXPECT_TRUE(FileSettingsStore(path).allKeys().empty());
    EXPECT_TRUE(entriesStartingWith(folder, "settings.tmp-").empty());
}

TEST_F(FileSettingsStoreTest, UnsynchronisedChangesAreWrittenWhenTheStoreGoes)
{
    {
        FileSettingsStore store(path);
        store.setObject("viewMode", 2);
    }
    EXPECT_EQ(FileSettingsStore(path).objectForKey("viewMode"), StoredValue(2));
}

TEST_F(FileSettingsStoreTest, TornWriteLeavesTheOldFileAndItsTemporaryIsRemoved)
{
    writeIntactMainFile();
    const std::string intact = readFile(path);
    // What a process killed before its rename leaves: a truncated temporary.
    const std::string newer = FileSettingsStore::encode({{"kept", 2}, {"more", "x"}});
    dir.fileWithContent("config/tandrel/settings.tmp-Ab12Cd", newer.substr(0, newer.size() / 2));
    dir.fileWithContent("config/tandrel/settings.tmp-Zz99Yy", "");
    dir.fileWithContent("config/tandrel/other.tmp-Ab12Cd", "not ours");

    FileSettingsStore store(path);
    EXPECT_EQ(store.objectForKey("kept"), StoredValue(1));
    EXPECT_EQ(store.objectForKey("more"), std::nullopt);
    EXPECT_EQ(readFile(path), intact);
    EXPECT_TRUE(entriesStartingWith(folder, "settings.tmp-").empty());
    EXPECT_TRUE(exists(folder + "/other.tmp-Ab12Cd"));
    EXPECT_TRUE(entriesStartingWith(folder, "settings.corrupt-").empty());
}

TEST_F(FileSettingsStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    const std::string good = FileSettingsStore::encode({{"a", 1}, {"b", "text"}});
    std::string flipped = good;
    flipped[good.find("text")] = 'T';
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "a1[";
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"garbage", "this is not a settings file\n"},
        {"truncated", good.substr(0, good.size() - 7)},
        {"truncated in the body", good.substr(0, good.size() / 2)},
        {"one byte changed", flipped},
        {"other header", "TANDREL-SETTINGS 2\n" + good.substr(19)},
        {"not a dictionary at the top", wrapBody("i5;")},
        {"bytes after the dictionary", wrapBody("m0{}i5;")},
        {"length beyond the end", wrapBody("m1{1:as99999999:x}")},
        {"huge count", wrapBody("m1{1:aa999999999999[]}")},
        {"negative length", wrapBody("m1{1:as-1:}")},
        {"repeated key", wrapBody("m2{1:ai1;1:ai2;}")},
        {"keys out of order", wrapBody("m2{1:bi1;1:ai2;}")},
        {"short double", wrapBody("m1{1:ar3ff;}")},
        {"unknown tag", wrapBody("m1{1:aq;}")},
        {"nesting far too deep", wrapBody("m1{1:a" + deep + "}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const std::string casePath = caseDir.fileWithContent("settings", c.content);

        FileSettingsStore store(casePath);
        EXPECT_TRUE(store.allKeys().empty());
        EXPECT_FALSE(exists(casePath));
        const auto aside = entriesStartingWith(caseDir.path(), "settings.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(caseDir.pathOf(aside[0])), c.content) << "set aside byte for byte";

        // The store goes on with defaults and can write a sound file again.
        store.setObject("a", 2);
        ASSERT_TRUE(store.synchronize());
        EXPECT_EQ(FileSettingsStore(casePath).objectForKey("a"), StoredValue(2));
    }
}

// Reading such a file whole made the start reserve its size (bad_alloc on a
// sparse 30 GB file) or gigabytes of memory before it was found damaged.
TEST_F(FileSettingsStoreTest, FileAboveTheLimitIsSetAsideUnread)
{
    const std::int64_t limit = static_cast<std::int64_t>(FileSettingsStore::kMaxFileSize);
    for (const std::int64_t size : {limit + 1, std::int64_t{30} << 30, std::int64_t{1} << 40}) {
        SCOPED_TRACE(size);
        TempDir caseDir;
        const std::string casePath = caseDir.sparseFile("settings", size);
        // In a child process: a store that reads the file fails the test by
        // running out of memory or time instead of ending the whole run.
        EXPECT_EXIT(
            {
                ::alarm(60);
                FileSettingsStore store(casePath);
                std::_Exit(store.allKeys().empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_FALSE(exists(casePath));
        const auto aside = entriesStartingWith(caseDir.path(), "settings.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        struct stat st {};
        ASSERT_EQ(::stat(caseDir.pathOf(aside[0]).c_str(), &st), 0);
        EXPECT_EQ(st.st_size, size) << "set aside as it was";
    }
}

TEST_F(FileSettingsStoreTest, FileOfTheLimitIsReadAndNoLargerOneIsWritten)
{
    // A sound file of exactly the limit: newlines may stand before any key.
    const std::string frame = wrapBody("m1{1:ai7;}");
    const std::size_t padding = FileSettingsStore::kMaxFileSize - frame.size();
    const std::string atLimit = wrapBody("m1{" + std::string(padding, '\n') + "1:ai7;}");
    ASSERT_EQ(atLimit.size(), FileSettingsStore::kMaxFileSize);
    dir.fileWithContent("config/tandrel/settings", atLimit);
    {
        FileSettingsStore store(path);
        EXPECT_EQ(store.objectForKey("a"), StoredValue(7));
        EXPECT_TRUE(entriesStartingWith(folder, "settings.corrupt-").empty());
        store.setObject("a", 8);
        ASSERT_TRUE(store.synchronize());
    }

    // A store that would grow past the limit keeps the last sound file.
    {
        FileSettingsStore store(path);
        store.setObject("big", std::string(FileSettingsStore::kMaxFileSize, 'x'));
        EXPECT_FALSE(store.synchronize());
        store.removeObject("big");
    }
    FileSettingsStore reopened(path);
    EXPECT_EQ(reopened.objectForKey("a"), StoredValue(8));
    EXPECT_FALSE(reopened.objectForKey("big"));
    EXPECT_TRUE(entriesStartingWith(folder, "settings.corrupt-").empty());
}

TEST_F(FileSettingsStoreTest, SecondDamagedFileDoesNotReplaceTheFirstSetAside)
{
    dir.fileWithContent("config/tandrel/settings", "first");
    FileSettingsStore{path}.synchronize();
    dir.fileWithContent("config/tandrel/settings", "second");
    FileSettingsStore{path}.synchronize();

    const auto aside = entriesStartingWith(folder, "settings.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{readFile(folder + "/" + aside[0]), readFile(folder + "/" + aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FileSettingsStoreTest, UnreadableFileIsSetAside)
{
    // A folder where the file should be cannot be read as one, even by root.
    dir.folder("config/tandrel/settings/inside");
    {
        FileSettingsStore store(path);
        EXPECT_TRUE(store.allKeys().empty());
        store.setObject("a", 1);
        EXPECT_TRUE(store.synchronize());
    }
    EXPECT_EQ(entriesStartingWith(folder, "settings.corrupt-").size(), 1u);
    EXPECT_EQ(FileSettingsStore(path).objectForKey("a"), StoredValue(1));

    if (TempDir::runningAsRoot())
        return;  // root reads a file of mode 000
    dir.chmod("config/tandrel/settings", 0);
    FileSettingsStore store(path);
    EXPECT_TRUE(store.allKeys().empty());
    EXPECT_EQ(entriesStartingWith(folder, "settings.corrupt-").size(), 2u);
}

// A named pipe where the file should be has no writer: opening it to read must
// not wait for one (the application would hang at start), and it is set aside
// like any other file that is not a settings file.
TEST_F(FileSettingsStoreTest, NamedPipeInPlaceOfTheFileIsSetAsideWithoutWaiting)
{
    dir.folder("config/tandrel");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // In a child process, so that a store stuck in open() fails the test (the
    // alarm ends the child) instead of hanging the whole run.
    EXPECT_EXIT(
        {
            ::alarm(30);
            FileSettingsStore store(path);
            store.setObject("a", 1);
            std::_Exit(store.allKeys().size() == 1 && store.synchronize() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    // Reopened here only once the pipe is gone, for the same reason.
    ASSERT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(entriesStartingWith(folder, "settings.corrupt-").size(), 1u);
    EXPECT_EQ(FileSettingsStore(path).objectForKey("a"), StoredValue(1));
}

TEST_F(FileSettingsStoreTest, UnreadableFolderIsNeverWrittenOver)
{
    if (TempDir::runningAsRoot())
        GTEST_SKIP() << "root may enter a folder of mode 000";
    writeIntactMainFile();
    const std::string intact = readFile(path);
    dir.chmod("config/tandrel", 0);
    {
        FileSettingsStore store(path);
        EXPECT_TRUE(store.allKeys().empty());
        store.setObject("kept", 5);
        EXPECT_FALSE(store.synchronize());
        EXPECT_EQ(store.objectForKey("kept"), StoredValue(5)) << "the value stays in memory";
    }
    dir.chmod("config/tandrel", 0700);
    EXPECT_EQ(readFile(path), intact);
}

TEST_F(FileSettingsStoreTest, FailedWriteKeepsTheChangesForTheNextSynchronize)
{
    // A file where the settings folder should be: the folder cannot be made.
    const std::string blocker = dir.fileWithContent("blocked", "");
    const std::string blockedPath = blocker + "/tandrel/settings";
    FileSettingsStore store(blockedPath);
    EXPECT_TRUE(store.allKeys().empty());
    store.setObject("a", 1);
    EXPECT_FALSE(store.synchronize());
    EXPECT_EQ(store.objectForKey("a"), StoredValue(1));

    dir.remove("blocked");
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(FileSettingsStore(blockedPath).objectForKey("a"), StoredValue(1));
}

// A settings file that is a link (dotfiles kept in a repository): every
// write lands in the link's final target, atomically there, and the link
// stays a link; a damaged target is set aside beside itself.
TEST_F(FileSettingsStoreTest, ASettingsFileThatIsALinkIsWrittenThroughToItsTarget)
{
    struct Case {
        const char* what;
        std::string link;    // what the link at `path` holds
        std::string target;  // the file the settings land in
    };
    const std::string repository = dir.folder("dotfiles");
    const Case cases[] = {
        {"absolute link", repository + "/settings", repository + "/settings"},
        {"relative link", "../../dotfiles/settings", repository + "/settings"},
        {"link to a link", repository + "/hop", repository + "/settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(path.c_str());
        ::unlink((repository + "/settings").c_str());
        ::unlink((repository + "/hop").c_str());
        ASSERT_EQ(::symlink("settings", (repository + "/hop").c_str()), 0);
        dir.folder("config/tandrel");
        ASSERT_EQ(::symlink(c.link.c_str(), path.c_str()), 0);
        for (int round = 1; round <= 2; ++round) {  // a target made by the first write, replaced by the second
            FileSettingsStore store(path);
            store.setObject("round", round);
            ASSERT_TRUE(store.synchronize());
            struct stat st {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            ASSERT_EQ(::lstat(c.target.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(FileSettingsStore(c.target).objectForKey("round"), StoredValue(round));
        }
    }

    ::unlink(path.c_str());
    ASSERT_EQ(::symlink((repository + "/settings").c_str(), path.c_str()), 0);
    dir.fileWithContent("dotfiles/settings", "damaged");
    FileSettingsStore store(path);
    store.setObject("fresh", 1);
    ASSERT_TRUE(store.synchronize());
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    std::size_t setAside = 0;
    DIR* folderHandle = ::opendir(repository.c_str());
    ASSERT_NE(folderHandle, nullptr);
    while (const dirent* entry = ::readdir(folderHandle))
        setAside += std::string_view(entry->d_name).starts_with("settings.corrupt-") ? 1 : 0;
    ::closedir(folderHandle);
    EXPECT_EQ(setAside, 1u);
}

TEST(FileSettingsStorePathTest, DefaultPathFollowsTheXdgRules)
{
    struct Saved {
        std::optional<std::string> xdg, home;
    } saved;
    if (const char* v = std::getenv("XDG_CONFIG_HOME"))
        saved.xdg = v;
    if (const char* v = std::getenv("HOME"))
        saved.home = v;

    struct Case {
        const char* what;
        const char* xdg;  // nullptr: unset
        std::string expected;
    };
    // The home every folder of the user's is derived from: the database
    // entry's, whatever $HOME says (see UserBaseDirectories.h).
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string home = entry->pw_dir;
    const Case cases[] = {
        {"absolute XDG_CONFIG_HOME", "/x/conf/", "/x/conf/tandrel/settings"},
        {"relative XDG_CONFIG_HOME is ignored", "conf", home + "/.config/tandrel/settings"},
        {"empty XDG_CONFIG_HOME", "", home + "/.config/tandrel/settings"},
        {"unset XDG_CONFIG_HOME", nullptr, home + "/.config/tandrel/settings"},
    };
    ::setenv("HOME", "/h/me", 1);
    for (const auto& c : cases) {
        if (c.xdg)
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(FileSettingsStore::defaultPath(), c.expected) << c.what;
    }

    saved.xdg ? ::setenv("XDG_CONFIG_HOME", saved.xdg->c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    saved.home ? ::setenv("HOME", saved.home->c_str(), 1) : ::unsetenv("HOME");
}

TEST(FileSettingsStoreThreadTest, ConcurrentWritersAndSynchronizeLoseNothing)
{
    TempDir dir;
    const std::string path = dir.pathOf("settings");
    constexpr int kThreads = 4;
    constexpr int kWrites = 200;
    {
        FileSettingsStore store(path);
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&store, t] {
                for (int i = 0; i < kWrites; ++i) {
                    const std::string key = "t" + std::to_string(t);
                    store.setObject(key, i);
                    EXPECT_EQ(store.objectForKey(key), StoredValue(i));
                    if (i % 50 == 0)
                        store.synchronize();
                }
            });
        }
        threads.clear();
        ASSERT_TRUE(store.synchronize());
    }
    FileSettingsStore reopened(path);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(reopened.objectForKey("t" + std::to_string(t)), StoredValue(kWrites - 1));
}

}  // namespace
