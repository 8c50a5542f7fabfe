/*
 * Exercises the popup that explains a failed removal: its text, its help link, where it opens and
 * what closes it. The tests reach it by a mouse press on a row's state button in an outline, by
 * giving an error straight to a popup, or through a state button with no table round it. The first
 * way runs through a harness that shows fake rows and asks the row's cell painter where its button
 * lies. Where the wording matters the errors come from the removal's own alert configurator; where
 * only the link matters they have a fixed text.
 */
#include "ui/removal/popover/RemoveErrorViewController.h"

#include "ui/removal/cells/RemoveRowFakes.h"

#include "removal/errors/ErrorAlertConfigurator.h"
#include "ui/removal/cells/RemoveItemCellPainter.h"
#include "ui/removal/popover/RemoveStateButton.h"
#include "ui/removal/table/RemoveTableViewConfig.h"
#include "ui/views/outline/ListHarness.h"
#include "ui/views/text/MultilineWordWrapTextField.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using removal::RemoveErrorType;
using removal::RemoveItemState;
using removal::RemoveOperations;

namespace {

const std::string kHome = "/home/ann";

// The error of a failed row as the removal makes it: headline, a line feed
// and the message, with the reason's help link.
model::AppError failureError(RemoveErrorType::Kind kind, const RemoveOperations::Option& operation,
                             const std::string& path)
{
    // The reason's path stays the same for each kind and differs from the file's path, which goes
    // into the expanded info beside it.
    const RemoveErrorType reason{kind, "/media/ann/disk"};
    const auto configuration = removal::ErrorAlertConfigurator::configure(
        reason, {removal::RemoveErrorExpandedInfo(path, reason.path, false)}, operation, std::nullopt, kHome);
    // Title and message are joined into one description, the string the popup's text is later
    // compared with.
    return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                       configuration.title + "\n" + configuration.message, configuration.helpURL);
}

// An empty link still makes a Url and not a missing value, so the popup has to judge the link by
// its content.
model::AppError errorWithLink(const std::string& link)
{
    return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                       "Removal of this file failed\nIt is locked.", model::Url{link});
}

// A list set up with the remove table's configuration, so that its rows get the painter that
// cell() expects. The rows are kept here as well as in the structure.
struct FailedRows : ListHarness {
    std::vector<std::shared_ptr<FakeRemoveItem>> items;

    FailedRows() : ListHarness(std::make_shared<ui::RemoveTableViewConfig>(), QSize(640, 400)) {}

    void show(std::vector<std::shared_ptr<FakeRemoveItem>> rows)
    {
        items = std::move(rows);
        // The range converts the fake rows to the base item type. Files have no children, so the
        // structure holds just these roots and row n of the outline is items[n].
        presenter->displayStructure(removeStructure({items.begin(), items.end()}));
    }
    ui::RemoveItemCellPainter& cell(int row)
    {
        // The painter is looked up from the row's item on each call, so nothing is held over from
        // rows shown before.
        auto* cell =
            dynamic_cast<ui::RemoveItemCellPainter*>(controller().cellPainterForItem(outline().itemAtRow(row)));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // Presses the row's state button and answers the popup it opened.
    ui::RemoveErrorViewController* press(int row)
    {
        // The painter works out the button's place from the row's rectangle, and the click goes to
        // the viewport at the centre of that place.
        const QPoint at = cell(row).stateButtonRect(outline().rectOfRow(row)).center();
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Null when the press opened nothing, as for a row that was removed without an error.
        return cell(row).stateButton().popover();
    }
};

}  // namespace

// Goes through the kinds from 0 to kCount - 1 under both operations, so a new kind is covered as
// soon as kCount includes it.
TEST(RemoveErrorViewControllerTest, EachFailureReasonIsExplainedWithItsTextAndNoHelpLink)
{
    FailedRows list;
    // The name holds tags and an entity. Rich text would swallow the tags and show &amp; as &, so
    // the popup must keep the characters and use the plain text format.
    const std::string path = kHome + "/Documents/<b>x<b> &amp;.txt";
    for (const auto& operation :
         {RemoveOperations::Option::moveToTrash(), RemoveOperations::Option::removePermanently()}) {
        for (std::size_t raw = 0; raw < RemoveErrorType::kCount; ++raw) {
            const auto kind = static_cast<RemoveErrorType::Kind>(raw);
            SCOPED_TRACE(testing::Message() << "kind " << raw << " operation " << static_cast<int>(operation.kind));
            const model::AppError error = failureError(kind, operation, path);
            auto item = std::make_shared<FakeRemoveItem>(path);
            // The state is published before the row is shown, so the cell starts out with the
            // failure.
            item->publish(true, RemoveItemState::failed(error));
            list.show({item});
            ui::RemoveErrorViewController* popover = list.press(0);
            ASSERT_NE(popover, nullptr);
            EXPECT_TRUE(popover->isVisible());
            EXPECT_TRUE(popover->windowFlags().testFlag(Qt::Popup));
            const QString text = popover->textField()->text();
            // The descriptions made here end in a line feed that the popup leaves out, so it is
            // put back for the comparison. A text without one is shown whole, as the last test
            // checks.
            EXPECT_EQ(text + QStringLiteral("\n"), QString::fromStdString(*error.localizedDescription()));
            EXPECT_TRUE(text.contains(QStringLiteral("<b>x<b> &amp;.txt")));
            EXPECT_EQ(popover->textField()->textFormat(), Qt::PlainText);
            EXPECT_TRUE(popover->textField()->wordWrap());
            EXPECT_TRUE(popover->helpURL().isEmpty());
            EXPECT_FALSE(popover->helpLinkLabel()->isVisible());
            popover->close();
        }
    }
}

TEST(RemoveErrorViewControllerTest, OnlyHttpAndHttpsHelpLinksAreShownAndOpened)
{
    // No list harness is built in this test, so the application that widgets need is set up first.
    uitest::application();
    struct LinkCase {
        std::string link;
        bool shown;
    };
    const std::vector<LinkCase> cases{
        {"https://help.example.org/remove/locked", true},
        {"http://help.example.org/remove?topic=a&b=%22%3E%3Cimg%20src=x%3E", true},
        {"http://help.example.org/remove?b=\"><img src=x>", false},  // not a valid link
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:help@example.org", false},
        {"https://", false},
        {"not a link at all", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ui::RemoveErrorViewController popover;
        std::vector<QUrl> opened;
        // Replaced before the error is shown, so an accepted link lands in the vector and no
        // browser is started.
        popover.setUrlOpener([&opened](const QUrl& url) { opened.push_back(url); });
        popover.showError(errorWithLink(c.link));
        popover.popUp(QRect(100, 100, 20, 20));
        EXPECT_EQ(popover.helpLinkLabel()->isVisible(), c.shown);
        // The link's markup carries the link escaped: nothing of it becomes markup.
        EXPECT_FALSE(popover.helpLinkLabel()->text().contains(QStringLiteral("<img")));
        // The signal carries a javascript link in each case, shown or not. A popup with an
        // accepted link must still open its own helpURL, and one without must open nothing, so the
        // text in the signal never decides what is opened.
        Q_EMIT popover.helpLinkLabel()->linkActivated(QStringLiteral("javascript:alert(2)"));
        if (c.shown) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], popover.helpURL());
            EXPECT_EQ(opened[0].host(), QStringLiteral("help.example.org"));
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST(RemoveErrorViewControllerTest, APressReplacesTheOpenPopupAndAClickElsewhereClosesIt)
{
    FailedRows list;
    auto failed = std::make_shared<FakeRemoveItem>("/d/locked.txt");
    failed->publish(true, RemoveItemState::failed(errorWithLink("")));
    auto removed = std::make_shared<FakeRemoveItem>("/d/gone.txt");
    removed->publish(true, RemoveItemState::removed());
    list.show({failed, removed});

    // The success look explains nothing.
    EXPECT_EQ(list.press(1), nullptr);

    // A replaced popup may be deleted at once or only hidden. The QPointer turns null in the first
    // case, which lets the check further down accept both.
    QPointer<ui::RemoveErrorViewController> first = list.press(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Under the button it explains.
    const QRect button = list.cell(0).stateButtonRect(list.outline().rectOfRow(0));
    // The popup's geometry is in screen coordinates and the button's rectangle in those of the
    // viewport, so a corner is mapped before the two are compared.
    const QPoint buttonBottom = list.outline().viewport()->mapToGlobal(button.bottomLeft());
    EXPECT_GT(first->geometry().top(), buttonBottom.y());
    EXPECT_LT(first->geometry().left(), buttonBottom.x() + button.width());

    QPointer<ui::RemoveErrorViewController> second = list.press(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(!first || !first->isVisible());

    // A click on another row closes it (sent through the window, as the
    // system would, so the popup sees it); so does Esc on a new one.
    const QPoint elsewhere = list.outline().viewport()->mapTo(
        &list.window, QPoint(list.outline().viewport()->width() - 10, list.rowCentre(1).y()));
    // The point lies ten pixels from the viewport's right edge at the height of row 1. If the
    // popup covered it, the click would land inside the popup and show nothing about closing.
    ASSERT_FALSE(second->geometry().contains(list.window.mapToGlobal(elsewhere)));
    QTest::mouseClick(list.window.windowHandle(), Qt::LeftButton, Qt::NoModifier, elsewhere);
    EXPECT_FALSE(second->isVisible());
    QPointer<ui::RemoveErrorViewController> third = list.press(0);
    ASSERT_NE(third, nullptr);
    QTest::keyClick(third.data(), Qt::Key_Escape);
    EXPECT_FALSE(third->isVisible());
}

// Takes one button through its looks: hidden when new, the success image for no error, the failure
// image for an error. Only the last has a text to explain, so only then does showErrorPopover
// leave a popup behind.
TEST(RemoveErrorViewControllerTest, TheStateButtonLooksFollowTheError)
{
    uitest::application();
    ui::RemoveStateButton button;
    EXPECT_TRUE(button.isHidden());
    button.showError(std::nullopt);
    EXPECT_FALSE(button.isHidden());
    EXPECT_EQ(button.imageName(), QStringLiteral("remove_result_ok"));
    EXPECT_EQ(button.buttonType(), ui::RemoveStateButton::ButtonType::momentaryChange);
    button.showErrorPopover(QRect(10, 10, 20, 20), nullptr);
    EXPECT_EQ(button.popover(), nullptr);

    button.showError(errorWithLink(""));
    EXPECT_EQ(button.imageName(), QStringLiteral("remove_result_error"));
    EXPECT_EQ(button.buttonType(), ui::RemoveStateButton::ButtonType::momentaryPushIn);
    button.showErrorPopover(QRect(10, 10, 20, 20), nullptr);
    ASSERT_NE(button.popover(), nullptr);
    EXPECT_EQ(button.popover()->textField()->text(), QStringLiteral("Removal of this file failed\nIt is locked."));
    EXPECT_EQ(button.popover()->textField()->font().pixelSize(), 13);
    EXPECT_EQ(button.popover()->textField()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(button.popover()->textField()->alignment().testFlag(Qt::AlignLeft));
    button.popover()->close();
}
