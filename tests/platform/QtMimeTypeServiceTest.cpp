/*
 * Pins the service's answers about extensions, type inheritance and readable names. The expected
 * strings come from the shared MIME database that Qt reads, so a result depends on that data as
 * well as on the code.
 */
#include "platform/linux/qt/QtMimeTypeService.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace tdl::platform;

namespace {

const QtMimeTypeService kService;

TEST(QtMimeTypeServiceTest, TypesComeFromTheExtensionAlone)
{
    struct Case {
        const char* extension;
        const char* type;
    };
    const Case cases[] = {
        {"jpg", "image/jpeg"},
        {"JPG", "image/jpeg"},  // the database's patterns ignore case here
        {"zip", "application/zip"},
        {"pkg", "application/x-xar"},
        {"dmg", "application/x-apple-diskimage"},
        {"pdf", "application/pdf"},
        {"qqq", "application/octet-stream"},
        {"app", "application/octet-stream"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kService.mimeTypeForExtension(c.extension), c.type) << c.extension;
    // No extension gives an empty string, while an unknown one such as "qqq" gives the generic
    // binary type.
    EXPECT_EQ(kService.mimeTypeForExtension(""), "");
    // Not valid UTF-8: still an answer, never a crash.
    EXPECT_EQ(kService.mimeTypeForExtension("\xff\xfe"), "application/octet-stream");
}

TEST(QtMimeTypeServiceTest, InheritanceFollowsTheDatabase)
{
    EXPECT_TRUE(kService.inherits("image/jpeg", "image/jpeg"));
    EXPECT_TRUE(kService.inherits("application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                                  "application/zip"));
    EXPECT_TRUE(kService.inherits("application/x-compressed-tar", "application/gzip"));
    EXPECT_TRUE(kService.inherits("text/x-csrc", "text/plain"));
    EXPECT_FALSE(kService.inherits("application/zip", "text/plain"));
    // A type the database does not hold inherits nothing, not even the generic type used as the
    // fallback for unknown extensions.
    EXPECT_FALSE(kService.inherits("no/such-type", "application/octet-stream"));
}

TEST(QtMimeTypeServiceTest, CommentIsTheReadableName)
{
    // A copy of the current default, put back in the last line. The checks in between are EXPECTs,
    // which carry on after a failure and so still reach it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(kService.comment("image/jpeg"), "JPEG image");
    EXPECT_EQ(kService.comment("no/such-type"), "");
    QLocale::setDefault(previous);
}

}  // namespace
