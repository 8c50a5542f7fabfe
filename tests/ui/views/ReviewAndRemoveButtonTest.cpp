/*
 * Exercises buttons made through CustomButton::make: which input fires clicked, and which look
 * results from a button kind's own recipe. The click test keeps one running signal count, so the
 * order of its steps matters. The look tests compare finished styles, titles and images, and show
 * that the recipe is laid over the style passed by the caller.
 */
#include "ui/views/buttons/kinds/ReviewAndRemoveButton.h"
#include "ui/views/buttons/kinds/AccentButton.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/buttons/kinds/StandardLookButton.h"

#include "ui/support/UiTestApplication.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl::ui;

TEST(ReviewAndRemoveButtonTest, OnlyASingleClickFires)
{
    tdl::uitest::application();
    std::unique_ptr<ReviewAndRemoveButton> button(
        CustomButton::make<ReviewAndRemoveButton>(QStringLiteral("Review and Remove")));
    // Clicks sent without a position land in the middle of the widget, so it gets its natural size
    // first.
    button->resize(button->sizeHint());
    // The spy is never reset; the expected counts below are totals since this line.
    QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // A double click: the first click fires, the second is dropped.
    QTest::mouseDClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // A third quick click continues the series and is dropped too.
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(), 1);
    // The trailing 1 is a delay in milliseconds, which keeps this press and release close behind
    // the double click.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(), 1);
    EXPECT_EQ(clicked.count(), 1);
    // Keyboard activation is a single press.
    QTest::keyClick(button.get(), Qt::Key_Space);
    // The total goes from 1 to 2, so the dropped mouse clicks do not hold back a key press that
    // follows them.
    EXPECT_EQ(clicked.count(), 2);
}

TEST(ReviewAndRemoveButtonTest, LooksLikeTheAccentButton)
{
    tdl::uitest::application();
    std::unique_ptr<CustomButton> review(CustomButton::make<ReviewAndRemoveButton>(QStringLiteral("Review")));
    std::unique_ptr<CustomButton> accent(CustomButton::make<AccentButton>(QStringLiteral("Review")));
    // This compares text and attributes together; the checks below then fix the actual values, so
    // both kinds cannot drift in step unnoticed.
    EXPECT_EQ(review->attributedTitle(), accent->attributedTitle());
    EXPECT_EQ(review->style().headIndent, 20);
    EXPECT_EQ(review->style().tailIndent, 20);
    EXPECT_EQ(review->image()->name(), QStringLiteral("confirm_btn"));
    EXPECT_EQ(review->alternateImage()->name(), QStringLiteral("confirm_btn_alternate"));
    const TextAttributes title = review->attributedTitle().attributesAt(0);
    EXPECT_EQ(title.foregroundColor, QColor(Qt::white));
    EXPECT_EQ(title.kern, 0.5f);
    EXPECT_EQ(title.baselineOffset, 1.0f);
    EXPECT_EQ(title.font->pixelSize(), 15);
}

TEST(ReviewAndRemoveButtonTest, TheRecipeOverridesWhatTheScreenSet)
{
    tdl::uitest::application();
    QFont bold;
    bold.setBold(true);
    bold.setPixelSize(12);
    // The caller asks for a bold 12 px font and another background image. Both lose: the finished
    // style has a 15 px font that is not bold, and the image is btn_cancel.
    std::unique_ptr<CustomButton> button(CustomButton::make<StandardLookButton>(
        QStringLiteral("Cancel"), nullptr,
        {.font = bold, .image = ResourceImage::named(QStringLiteral("CustomButtonBG102"))}));
    EXPECT_EQ(button->style().font->pixelSize(), 15);
    EXPECT_FALSE(button->style().font->bold());
    EXPECT_EQ(button->image()->name(), QStringLiteral("btn_cancel"));
    EXPECT_EQ(button->style().textColor.name(), QStringLiteral("#5b5b5b"));

    // Kinds that build their recipe on each read give equal lists every time.
    CancelButton cancel;
    const auto first = cancel.styleModifier(), second = cancel.styleModifier();
    // Sizes have to match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(first.modifiers().size(), second.modifiers().size());
    for (std::size_t i = 0; i < first.modifiers().size(); ++i) {
        // The pointers differ because the modifiers are separate objects, while the values they
        // point to compare equal. The casts below require the modifiers to be of the default type,
        // as a failed pointer cast gives null.
        EXPECT_NE(first.modifiers()[i], second.modifiers()[i]);
        EXPECT_EQ(*dynamic_cast<const CustomButtonStyleDefaultModifier*>(first.modifiers()[i].get()),
                  *dynamic_cast<const CustomButtonStyleDefaultModifier*>(second.modifiers()[i].get()));
    }
    EXPECT_EQ(StandardLookButton::baseModifiers().size(), 5u);
}
