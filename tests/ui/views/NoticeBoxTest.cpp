#include "ui/views/text/NoticeBox.h"

#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

// The message a failed hand-over (file manager, browser) leaves: over the
// window, without blocking, and a folder's name in it stays plain text.
TEST(NoticeBox, ShowsPlainTextOverTheWindowWithoutWaiting)
{
    tdl::uitest::application();
    QWidget window;
    window.show();
    const QString text = QStringLiteral("No file manager could be opened to show the folder \"/home/<b>ann</b>\".");
    tdl::ui::NoticeBox::show(&window, text);
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), text);
    box->close();
}
