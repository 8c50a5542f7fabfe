/*
 * Checks small display widgets through what they report and what they paint. The badge is placed
 * in a 500 px wide row and fed counts as text, then its strings, colours, width and right edge are
 * read back. The coloured views are rendered into a transparent image, so a painted pixel can be
 * told from an untouched one. The alerts are built but not shown, and their labels and buttons are
 * inspected directly.
 */
#include "ui/views/small/ColoredDupView.h"
#include "ui/views/small/ColoredAlert.h"
#include "ui/views/small/ColoredView.h"
#include "ui/views/small/SeparatorView.h"

#include "ui/support/UiTestApplication.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tdl::ui;

TEST(ColoredDupViewTest, SelectedOfAllBadge)
{
    tdl::uitest::application();
    QWidget row;
    row.resize(500, 30);
    auto* badge = new ColoredDupView(&row);

    // A selected count of "0" is dropped altogether, so the total stands alone and carries no
    // padding space.
    badge->setSelectedDupsAllDups(QStringLiteral("0"), QStringLiteral("4"));
    EXPECT_FALSE(badge->selectedDuplicatesString());
    EXPECT_EQ(badge->duplicatesString().text, QStringLiteral("4"));
    EXPECT_EQ(badge->duplicatesString().color.name(), QStringLiteral("#46576c"));
    // QRect::right() is left + width - 1, so 1 is added to get the real edge. It should lie near
    // 490, which is 10 px inside the 500 px row.
    EXPECT_NEAR(badge->geometry().right() + 1, 500 - 10, 1);

    // With everything selected the count keeps the neutral colour of the total; the partial
    // selection below, 2 of 4, turns it blue.
    badge->setSelectedDupsAllDups(QStringLiteral("4"), QStringLiteral("4"));
    EXPECT_EQ(badge->selectedDuplicatesString()->text, QStringLiteral(" 4"));
    EXPECT_EQ(badge->selectedDuplicatesString()->color.name(), QStringLiteral("#46576c"));
    EXPECT_EQ(badge->duplicatesString().text, QStringLiteral("4 "));

    badge->setSelectedDupsAllDups(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_EQ(badge->selectedDuplicatesString()->color.name(), QStringLiteral("#3371c6"));
    const qreal narrow = badge->calculatedWidth();
    badge->setSelectedDupsAllDups(QStringLiteral("2"), QStringLiteral("14"));
    EXPECT_GT(badge->calculatedWidth(), narrow);
    // The wider badge must grow to the left: its right edge stays 10 px from the row's end.
    EXPECT_NEAR(badge->geometry().right() + 1, 500 - 10, 1);
}

TEST(ColoredDupViewTest, ColouredViewsPaintOnlyWithAColour)
{
    tdl::uitest::application();
    ColoredView view;
    view.resize(10, 10);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves out the widget's default background, so
    // alpha 0 means the view itself painted nothing.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
    view.setBackgroundColor(QColor(Qt::blue));
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(SeparatorView().backgroundColor()->name(), QStringLiteral("#eaebf1"));
}

TEST(ColoredDupViewTest, AlertsShowTheirTextLiterally)
{
    tdl::uitest::application();
    // The alert comes back without an owner, so the test holds it in a unique_ptr. With no button
    // text given, it ends up with a single "OK".
    std::unique_ptr<QMessageBox> alert(ColoredAlert::coloredAlert(QStringLiteral("Remove <b>x</b>?"), std::nullopt,
                                                                  QStringLiteral("100% of <i>it</i> %@")));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("100% of <i>it</i> %@"));
    // Plain text format keeps QLabel from guessing that a file name with tags in it is rich text.
    for (auto* label : alert->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    ASSERT_EQ(alert->buttons().size(), 1);
    EXPECT_EQ(alert->buttons()[0]->text(), QStringLiteral("OK"));
    std::unique_ptr<QMessageBox> three(ColoredAlert::coloredAlert(QStringLiteral("m"), QStringLiteral("Yes"),
                                                                  QStringLiteral("No"), QStringLiteral("Later"),
                                                                  QStringLiteral("i")));
    EXPECT_EQ(three->buttons().size(), 3);
}
