/*
 * Exercises a button from set-up to activation. A button made with make is loaded at once, while
 * one constructed directly renders nothing until setUpView is called. Titles and recipes are
 * turned into attributed text, from which the intrinsic size is measured and then kept until the
 * appearance changes. The tests also press the button along several input paths, enabled and
 * disabled, and restyle it from outside with changer objects.
 */
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonColorChanger.h"
#include "ui/views/buttons/CustomButtonImageChanger.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"
#include "ui/views/buttons/kinds/CustomFirstButtonInSelectedFiles.h"
#include "ui/views/buttons/kinds/RateFirstScreenButton.h"

#include "ui/support/UiTestApplication.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl::ui;
using Case = CustomButtonStyleDefaultModifier::Case;

namespace {

// A button kind with a chosen recipe, for the measuring cases.
class RecipeButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    // Set this before setUpView, which builds the button's look from the style that styleModifier
    // returns.
    CompoundCustomButtonStyleModifier recipe;
    CompoundCustomButtonStyleModifier styleModifier() const override { return recipe; }
};

struct Fixture : ::testing::Test {
    // Widgets need a running application object, so it is fetched before each test body.
    void SetUp() override { tdl::uitest::application(); }
};

using CustomButtonTest = Fixture;

// Every way a user or an assistive tool can press a button, for one button in a shown window.
struct Activation {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // button under test is passed in.
    void (*press)(CustomButton&);
};

const Activation kActivations[] = {
    {"mouse", [](CustomButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
    {"space", [](CustomButton& b) { QTest::keyClick(&b, Qt::Key_Space); }},
    // Through the window, as the desktop delivers keys, so the shortcut map sees them.
    {"shortcut", [](CustomButton& b) { QTest::keyClick(b.window()->windowHandle(), Qt::Key_R, Qt::ControlModifier); }},
    {"accessibility",
     [](CustomButton& b) {
         QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&b);
         // A failed assertion leaves only this lambda, not the test. The press is then missing and
         // the count in the caller fails as well when the button is enabled.
         ASSERT_TRUE(access && access->actionInterface());
         access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
     }},
    {"click()", [](CustomButton& b) { b.click(); }},
};

}  // namespace

TEST_F(CustomButtonTest, DisabledBlocksEveryActivationPath)
{
    // Each pairing of state and path gets a fresh window, so a press or a pending release from one
    // case cannot affect the next.
    for (bool enabled : {true, false}) {
        for (const auto& activation : kActivations) {
            SCOPED_TRACE(activation.name);
            SCOPED_TRACE(enabled);
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            // The window is the parent and deletes the button, so no unique_ptr is used here. The
            // window lives on the stack and goes away at the end of each pass.
            auto* button = CustomButton::make<CustomFirstButtonInSelectedFiles>(QStringLiteral("Rescan"), &window);
            layout->addWidget(button);
            button->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
            window.show();
            // A shortcut of the default kind fires only while its window is active, so activation
            // comes before the key press.
            QApplication::setActiveWindow(&window);
            button->setFocus();
            button->setEnabled(enabled);
            // Shortcuts and assistive tools press the button at once and
            // release it on a timer, so "fired" is counted at the press.
            QSignalSpy pressed(button, &QAbstractButton::pressed);
            activation.press(*button);
            EXPECT_EQ(pressed.count(), enabled ? 1 : 0);
        }
    }
}

TEST_F(CustomButtonTest, DisabledIsDrawnTransparentAndComesBack)
{
    auto* button = CustomButton::make<CustomFirstButtonInSelectedFiles>(QStringLiteral("Remove"));
    // The button has no parent, so the test must own it.
    std::unique_ptr<CustomButton> owner(button);
    EXPECT_EQ(button->alphaValue(), 1.0);
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->alphaValue(), 0.5);
    button->setEnabled(true);
    EXPECT_EQ(button->alphaValue(), 1.0);
}

TEST_F(CustomButtonTest, TitleMarkupShowsLiterally)
{
    std::unique_ptr<CustomButton> button(
        CustomButton::make<CustomButton>(QStringLiteral("<b>Tom & Jerry</b> <img src=x>")));
    EXPECT_EQ(button->attributedTitle().text(), QStringLiteral("<b>Tom & Jerry</b> <img src=x>"));
    // A single run shows that the tags were not parsed: markup would have split the title into
    // differently styled pieces.
    EXPECT_EQ(button->attributedTitle().runs().size(), 1u);
    button->setTitle(QStringLiteral("a<br>b"));
    // The alternate title was never set by itself, so it follows setTitle and is taken just as
    // literally.
    EXPECT_EQ(button->attributedAlternateTitle().text(), QStringLiteral("a<br>b"));
}

TEST_F(CustomButtonTest, IntrinsicSizes)
{
    // An empty title with a 40 x 40 image beside it, insets 20 and 20: 0 + 4 + 20 + 20 + 40 wide.
    auto* beside = new RecipeButton;
    std::unique_ptr<CustomButton> owner1(beside);
    beside->recipe = CustomButtonStyleDefaultModifier::compound({Case::textMargin20});
    beside->setUpView({.image = ResourceImage::named(QStringLiteral("btn_stop_scan_norm")),
                       .imagePosition = ImagePosition::imageLeft});
    // The height comes from the 40 px image, since the empty title needs less.
    EXPECT_EQ(beside->intrinsicContentSize(), QSize(84, 40));

    auto* behind = new RecipeButton;
    std::unique_ptr<CustomButton> owner2(behind);
    // This recipe has a background image and no margins, and no picture beside the title, so the
    // background alone sets the minimum size.
    behind->recipe = CustomButtonStyleDefaultModifier::compound({Case::bg103});
    behind->setUpView({});
    // A 24 x 32 background behind an empty title: the background's size.
    EXPECT_EQ(behind->intrinsicContentSize(), QSize(24, 32));

    std::unique_ptr<CustomButton> wide(CustomButton::make<RateFirstScreenButton>(QStringLiteral("OK")));
    // A title as short as "OK" does not set the width here; this kind of button reports 135.
    EXPECT_EQ(wide->intrinsicContentSize().width(), 135);

    auto* titled = new RecipeButton;
    std::unique_ptr<CustomButton> owner3(titled);
    titled->recipe = CustomButtonStyleDefaultModifier::compound({Case::textMargin10, Case::horizontalContentSizePlus4});
    titled->setTitle(QStringLiteral("Select All"));
    titled->setUpView({});
    const QSizeF text = titled->attributedTitle().naturalSize(titled->font());
    // The sum is the text width, the fixed 4, two margins of 10 and the extra 4 of the second
    // entry. A text 61.3 wide gives 89.3, which is rounded up to 90 so that no glyph is cut off.
    EXPECT_EQ(titled->intrinsicContentSize().width(), static_cast<int>(std::ceil(text.width() + 4 + 20 + 4)));
    EXPECT_EQ(titled->intrinsicContentSize().height(), static_cast<int>(std::ceil(text.height())));
}

TEST_F(CustomButtonTest, SizeIsMeasuredOnceBetweenAppearanceUpdates)
{
    std::unique_ptr<CustomButton> button(CustomButton::make<CustomButton>(QStringLiteral("Stop")));
    // The count so far is taken as a base, because making the button may already have measured it.
    const int before = button->intrinsicSizeMeasurements();
    button->sizeHint();
    button->sizeHint();
    button->intrinsicContentSize();
    // Three queries through two methods add one measurement, so sizeHint and intrinsicContentSize
    // share the stored result.
    EXPECT_EQ(button->intrinsicSizeMeasurements(), before + 1);
    // The new title makes the stored size stale; the next query measures it again.
    button->setTitle(QStringLiteral("Stop scanning"));
    button->sizeHint();
    EXPECT_EQ(button->intrinsicSizeMeasurements(), before + 2);
}

TEST_F(CustomButtonTest, BeforeWakingNothingRenders)
{
    CustomFirstButtonInSelectedFiles button;
    button.setTitle(QStringLiteral("Later"));
    // Title and state set before loading are only remembered. After setUpView they appear as the
    // rendered text and an alpha of 0.5.
    button.setEnabled(false);
    EXPECT_FALSE(button.isLoaded());
    EXPECT_TRUE(button.attributedTitle().isEmpty());
    button.setUpView({});
    EXPECT_EQ(button.attributedTitle().text(), QStringLiteral("Later"));
    EXPECT_EQ(button.alphaValue(), 0.5);
}

TEST_F(CustomButtonTest, ChangersRestyle)
{
    std::unique_ptr<CustomButton> button(CustomButton::make<CustomButton>(QStringLiteral("Go")));
    CustomButtonColorChanger colors;
    colors.setColor(Qt::green);
    // A null button is accepted and ignored, so callers need no check of their own.
    colors.changeButton(nullptr);
    colors.changeButton(button.get());
    EXPECT_EQ(button->attributedTitle().attributesAt(0).foregroundColor, QColor(Qt::green));

    CustomButtonImageChanger images;
    images.image = ResourceImage::named(QStringLiteral("btn_cancel"));
    images.changeButton(button.get());
    // The same image object is expected, not an equal copy.
    EXPECT_EQ(button->image(), images.image);
    EXPECT_FALSE(button->alternateImage());
}

TEST_F(CustomButtonTest, TrackingAreaFollowsTheSwitch)
{
    CustomButton button;
    EXPECT_FALSE(button.hasTrackingArea());
    button.setTrackingEnable(true);
    EXPECT_TRUE(button.hasTrackingArea());
    button.setTrackingEnable(false);
    // Asking for an update while the switch is off must not bring the area back.
    button.updateTrackingArea();
    EXPECT_FALSE(button.hasTrackingArea());
}
