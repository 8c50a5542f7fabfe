/*
 * Builds photo sessions from real JPEG and HEIF bytes and checks how the photos are grouped,
 * dated, selected and dropped. Each test fills a PhotoScan with photos at chosen second offsets
 * from kBase, calls build, which resets the model and hands it the folder tree, and reads the
 * model back through sessions or session. Photos have to be added before build, since that call
 * turns the tree into sessions. Removals are made on the live groups and read back the same way,
 * without a second build.
 */
#include "categories/photos/PhotoSessionsModel.h"

#include "PhotoSessionsTestSupport.h"

#include <gtest/gtest.h>

namespace tdl::categories {
namespace {

using namespace testing;

TEST(PhotoSessionsModelTest, SessionsOfRealPhotos)
{
    struct Photo {
        const char* name;
        std::string bytes;
    };
    // One string for the copies, so their files are equal byte for byte. The two cases of five
    // copies differ by a single appended byte: without it there is no session, with it all five
    // form one.
    const std::string copy = jpegTakenAt(0);
    struct Case {
        // The name also steers the check: if it contains "copies", the sessions are sorted before
        // the comparison, so using that word in a new case changes how it is compared.
        const char* name;
        std::vector<Photo> photos;
        // An empty list means no session is made. The first cases fix the limit: a gap of 59 s
        // joins two photos, one of 60 s does not. The gap counts between neighbours, so 0, 50 and
        // 100 s make one session although its ends are 100 s apart.
        Names expected;  // photos of equal dates sorted by name
    } cases[] = {
        {"59 s apart", {{"a.jpg", jpegTakenAt(0)}, {"b.jpg", jpegTakenAt(59)}}, {{"b.jpg", "a.jpg"}}},
        {"60 s apart", {{"a.jpg", jpegTakenAt(0)}, {"b.jpg", jpegTakenAt(60)}}, {}},
        {"a chain at 0, 50 and 100 s",
         {{"a.jpg", jpegTakenAt(0)}, {"b.jpg", jpegTakenAt(50)}, {"c.jpg", jpegTakenAt(100)}},
         {{"c.jpg", "b.jpg", "a.jpg"}}},
        {"two sessions, newest first",
         {{"a.jpg", jpegTakenAt(0)},
          {"b.jpg", jpegTakenAt(30)},
          {"c.jpg", jpegTakenAt(1000)},
          {"d.jpg", jpegTakenAt(1030)}},
         {{"d.jpg", "c.jpg"}, {"b.jpg", "a.jpg"}}},
        {"a HEIF and a JPEG photo", {{"a.jpg", jpegTakenAt(0)}, {"b.heic", heicTakenAt(20)}}, {{"b.heic", "a.jpg"}}},
        {"five identical copies",
         {{"a.jpg", copy}, {"b.jpg", copy}, {"c.jpg", copy}, {"d.jpg", copy}, {"e.jpg", copy}},
         {}},
        {"five copies, one a byte longer",
         {{"a.jpg", copy}, {"b.jpg", copy}, {"c.jpg", copy + '\0'}, {"d.jpg", copy}, {"e.jpg", copy}},
         {{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}}},
        {"photos without a date",
         {{"a.jpg", jpegTakenAt(0)}, {"b.jpg", fixtureBytes("noexif.jpg")}, {"c.heic", fixtureBytes("plain.heic")}},
         {}},
        {"not a photo's extension", {{"a.jpg", jpegTakenAt(0)}, {"b.jpeg", jpegTakenAt(10)}}, {}},
    };
    for (const auto& c : cases) {
        PhotoScan scan;
        for (const Photo& p : c.photos)
            scan.photo(p.name, p.bytes);
        scan.build();
        Names made = scan.sessions();
        // Equal dates (the copies) have no defined order within a session.
        if (std::string_view(c.name).find("copies") != std::string_view::npos)
            for (auto& session : made)
                std::sort(session.begin(), session.end());
        EXPECT_EQ(made, c.expected) << c.name;
        EXPECT_FALSE(scan.model->modelInfo()->isScanning()) << c.name;
        // The model's size must equal the sum over its sessions; where a case makes no session,
        // both have to be 0.
        std::int64_t total = 0;
        scan.model->forEachGroup([&](const auto& group) { total += group->totalSize(); });
        EXPECT_EQ(scan.model->modelInfo()->size(), total) << c.name;
    }
}

TEST(PhotoSessionsModelTest, SessionsAreDatedAndNamedByTheirEarliestPhoto)
{
    PhotoScan scan;
    scan.photo("a.jpg", jpegTakenAt(0));
    // Placed in a subfolder, so the session has to span folders. At 40 s it is the newer photo and
    // is listed first, while the session takes its date from a.jpg at 0 s, which is kBase itself.
    scan.photo("b.jpg", jpegTakenAt(40), "trip");
    scan.build();
    ASSERT_EQ(scan.sessions(), (Names{{"b.jpg", "a.jpg"}}));
    auto session = scan.session(0);
    EXPECT_EQ(session->date(), kBase);
    EXPECT_EQ(session->groupNameType(), model::GroupNameType::date);
    for (const auto& item : session->items())
        EXPECT_EQ(item->selectionBag(), session->selectionBag()) << item->name();
    // Two entries for a single session: the count here follows the photos, not the groups.
    EXPECT_EQ(scan.model->groupsDict().size(), 2u);
    // The category stays switched on, so the entries must go because of the reset itself.
    scan.model->reset(true);
    EXPECT_TRUE(scan.model->groupsDict().empty()) << "the reset clears the photos' sessions";
}

TEST(PhotoSessionsModelTest, SwitchedOffOrCancelledBuildsNothing)
{
    {
        // Each scan has its own block because PhotoScan installs shared settings and a shared date
        // reader and replaces them in its destructor, so the first has to end before the second is
        // set up.
        PhotoScan scan;
        scan.photo("a.jpg", jpegTakenAt(0));
        scan.photo("b.jpg", jpegTakenAt(5));
        scan.build(nullptr, false);
        EXPECT_TRUE(scan.sessions().empty());
        EXPECT_EQ(scan.dates->readings.load(), 0) << "no date is read with the category off";
    }
    {
        PhotoScan scan;
        scan.photo("a.jpg", jpegTakenAt(0));
        scan.photo("b.jpg", jpegTakenAt(5));
        auto operation = std::make_shared<foundation::BlockOperation>([] {});
        // Cancelled before the build starts, so the model meets a cancelled operation from the
        // outset. It must still leave the scanning state.
        operation->cancel();
        scan.build(operation);
        EXPECT_TRUE(scan.sessions().empty());
        EXPECT_FALSE(scan.model->modelInfo()->isScanning());
        EXPECT_EQ(scan.dates->readings.load(), 0);
    }
}

TEST(PhotoSessionsModelTest, ASessionLeftWithOnePhotoLeavesAndDeselectsIt)
{
    PhotoScan scan;
    scan.photo("a.jpg", jpegTakenAt(0));
    scan.photo("b.jpg", jpegTakenAt(10));
    scan.photo("c.jpg", jpegTakenAt(1000));
    scan.photo("d.jpg", jpegTakenAt(1010));
    scan.photo("e.jpg", jpegTakenAt(1020));
    scan.build();
    ASSERT_EQ(scan.sessions(), (Names{{"e.jpg", "d.jpg", "c.jpg"}, {"b.jpg", "a.jpg"}}));
    scan.model->selectAll();
    ASSERT_EQ(scan.model->selectionBag()->selectedCount(), 5u);

    auto three = scan.session(0);
    // Held by its own pointer, so the item outlives its removal from the session. The first item
    // is the newest, e.jpg.
    auto lost = *three->items().begin();
    lost->setIsSelected(false);  // as the removal does with a file it removed
    three->removeItem(*lost);
    EXPECT_EQ(scan.sessions(), (Names{{"d.jpg", "c.jpg"}, {"b.jpg", "a.jpg"}})) << "one of three: a session of two";

    auto two = scan.session(1);
    // Copied out first because removing one of two photos dissolves the session, and members[1] is
    // still examined afterwards.
    std::vector<std::shared_ptr<model::FileItem>> members(two->items().begin(), two->items().end());
    members[0]->setIsSelected(false);
    two->removeItem(*members[0]);
    EXPECT_EQ(scan.sessions(), (Names{{"d.jpg", "c.jpg"}})) << "one of two: the session goes";
    EXPECT_FALSE(members[1]->isSelected()) << "the photo left in no list is deselected";
    // Of the five selected photos the test deselected e.jpg and b.jpg and the model a.jpg, which
    // leaves c.jpg and d.jpg.
    EXPECT_EQ(scan.model->selectionBag()->selectedCount(), 2u);
}

// Auto-selection used to take every session, also those the search text hid.
TEST(PhotoSessionsModelTest, AutoSelectionTakesTheShownSessionsOnly)
{
    PhotoScan scan;
    scan.photo("beach-1.jpg", jpegTakenAt(0));
    scan.photo("beach-2.jpg", jpegTakenAt(10));
    scan.photo("party-1.jpg", jpegTakenAt(1000));
    scan.photo("party-2.jpg", jpegTakenAt(1010));
    scan.build();
    ASSERT_EQ(scan.sessions().size(), 2u);
    scan.model->setFilteringString("beach");
    scan.model->autoSelect();
    // The model's callback appends one list of sessions per call, so the outer size counts the
    // calls and the inner size the sessions handed over.
    ASSERT_EQ(scan.forceSelected.size(), 1u);
    ASSERT_EQ(scan.forceSelected[0].size(), 1u);
    EXPECT_EQ((*scan.forceSelected[0][0]->items().begin())->name().substr(0, 5), "beach");

    scan.model->setFilteringString("");
    scan.model->autoSelect();
    ASSERT_EQ(scan.forceSelected.size(), 2u);
    // The log is not cleared between calls, so the second result stands at index 1, now with both
    // sessions.
    EXPECT_EQ(scan.forceSelected[1].size(), 2u);
}

}  // namespace
}  // namespace tdl::categories
