/*
 * Lets four threads ask one shared FileTypeFromMime for the kinds of the same five paths and
 * checks that each answer is right and that the cache ends with one entry per extension.
 */
#include "categories/kinds/FileTypeFromMime.h"

#include "platform/linux/qt/QtMimeTypeService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace tdl::categories;
using tdl::model::FileType;

namespace {

// The category operations and the model queue ask for kinds at the same time.
TEST(FileTypeFromMimeThreadTest, KindsFromSeveralThreadsShareOneCache)
{
    const FileTypeFromMime kinds(std::make_shared<tdl::platform::QtMimeTypeService>(),
                                 {std::shared_ptr<void>(), &tdl::platform::FileAttributeReader::system()});
    const char* names[] = {"/nowhere/a.jpg", "/nowhere/b.zip", "/nowhere/c.pkg", "/nowhere/d.qqq", "/nowhere/e.dmg"};
    const FileType expected[] = {FileType::image, FileType::archieve, FileType::installerPackageArchive,
                                 FileType::other, FileType::diskImage};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Each thread starts at another path, so different extensions are first looked up
                // at the same time: for t = 3 and i = 4, k is 7 % 5 = 2, the .pkg path.
                const int k = (i + t) % 5;
                if (kinds.calculateFilePathType(names[k]) != expected[k])
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(kinds.cache().count(), 5u);
}

}  // namespace
