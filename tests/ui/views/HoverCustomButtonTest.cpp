/*
 * Sends synthetic enter and leave events to image buttons and compares the names of the images
 * they hold afterwards. The enter and leave helpers deliver an event before they return, so an
 * expectation can follow directly. A test first gets the application, because Qt needs one before
 * a widget is built, and then owns its parentless button through a unique_ptr.
 */
#include "ui/views/buttons/HoverCustomButton.h"
#include "ui/views/buttons/kinds/ButtonVCArrowLeftRight.h"
#include "ui/views/buttons/kinds/ButtonVCStopScan.h"

#include "ui/support/UiTestApplication.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

void enter(QWidget& widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&widget, &event);
}

void leave(QWidget& widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

// Turns a missing image into "(none)", so a failed comparison prints that text instead of
// dereferencing null.
QString imageName(const ImagePtr& image)
{
    return image ? image->name() : QStringLiteral("(none)");
}

}  // namespace

TEST(HoverCustomButtonTest, ImagesFollowThePointer)
{
    tdl::uitest::application();
    std::unique_ptr<ButtonVCArrowLeftRight> arrow(CustomButton::make<ButtonVCArrowLeftRight>(QString()));
    EXPECT_EQ(imageName(arrow->image()), QStringLiteral("btn_arrow_left_norm"));
    EXPECT_EQ(arrow->intrinsicContentSize(), QSize(40, 40));
    arrow->showRightArrow();
    // The leave event puts the button at rest before the normal image is checked; the enter event
    // that follows then shows the change to hover.
    leave(*arrow);
    EXPECT_EQ(imageName(arrow->image()), QStringLiteral("btn_arrow_right_norm"));
    enter(*arrow);
    EXPECT_EQ(imageName(arrow->image()), QStringLiteral("btn_arrow_right_hover"));
    EXPECT_EQ(imageName(arrow->alternateImage()), QStringLiteral("btn_arrow_right_click"));

    // Without its tracking area the button no longer follows the pointer.
    arrow->setTrackingEnable(false);
    leave(*arrow);
    EXPECT_EQ(imageName(arrow->image()), QStringLiteral("btn_arrow_right_hover"));
}

TEST(HoverCustomButtonTest, NoneForTheClickImageClearsTheAlternateImage)
{
    tdl::uitest::application();
    std::unique_ptr<ButtonVCStopScan> stop(CustomButton::make<ButtonVCStopScan>(QString()));
    EXPECT_EQ(imageName(stop->alternateImage()), QStringLiteral("btn_stop_scan_click"));
    stop->setImages(ResourceImage::named(QStringLiteral("btn_stop_scan_hover")),
                    ResourceImage::named(QStringLiteral("btn_stop_scan_norm")), nullptr);
    EXPECT_FALSE(stop->alternateImage());
    // Checked again after entering, since a pointer event may change the images and must not bring
    // the old click image back.
    enter(*stop);
    EXPECT_FALSE(stop->alternateImage());
}

TEST(HoverCustomButtonTest, ADisabledButtonIgnoresThePointer)
{
    tdl::uitest::application();
    std::unique_ptr<ButtonVCStopScan> stop(CustomButton::make<ButtonVCStopScan>(QString()));
    stop->setEnabled(false);
    enter(*stop);
    EXPECT_EQ(imageName(stop->image()), QStringLiteral("btn_stop_scan_norm"));
}
