/*
 * Puts two buttons with a text view between them in one window and moves the focus with key
 * presses alone. The steps depend on each other: each key press starts from the widget the
 * previous one left focused.
 */
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/kinds/CancelButton.h"
#include "ui/views/buttons/kinds/ConfirmButton.h"
#include "ui/views/markup/MarkupStyleBridge.h"
#include "ui/views/text/LinkTextView.h"
#include "ui/views/toolbar/ToolbarView.h"

#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tdl::ui;

// Tab walks the kit's controls forwards and Shift-Tab walks them back; the
// text view in between never takes the focus.
TEST(KeyboardFocusTest, TabGoesForwardAndBacktabGoesBack)
{
    tdl::uitest::application();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* cancel = CustomButton::make<CancelButton>(QStringLiteral("Cancel"));
    auto* text = new LinkTextView;
    text->setText(MarkupStyleBridge().convertString(QStringLiteral("Read the <a>help</a>")));
    auto* confirm = CustomButton::make<ConfirmButton>(QStringLiteral("Confirm"));
    layout->addWidget(cancel);
    layout->addWidget(text);
    layout->addWidget(confirm);
    window.show();
    // Qt reports a focus widget only for the active window, so activation comes before setFocus.
    QApplication::setActiveWindow(&window);
    cancel->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), cancel);

    // Keys go to the window handle, which exists once the window is shown, and Qt passes them to
    // the focused widget.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), confirm);
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    // Going back from the first button wraps round to the last one, hence confirm.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), confirm);
}
