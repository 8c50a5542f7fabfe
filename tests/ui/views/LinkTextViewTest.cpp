/*
 * Checks how the text views size themselves, where a clicked link goes and what is painted behind
 * the text. The sizing tests compare heights with each other instead of with fixed pixel counts,
 * so they do not depend on the fonts installed. Links are followed through two recorders, a
 * delegate that answers true or false and an opener that only notes the address, so no browser is
 * started. The fixture gets the application before a test builds its widgets.
 */
#include "ui/views/text/LinkTextView.h"
#include "ui/views/markup/MarkupStyleBridge.h"
#include "ui/views/text/LinkTextViewDelegate.h"
#include "ui/views/text/MultilineWordWrapTextField.h"
#include "ui/views/text/UneditableTextView.h"

#include "ui/support/UiTestApplication.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

// Long enough to need more than two lines at 200 pixels and fewer at 400, which the sizing tests
// rely on.
const QString kLong =
    QStringLiteral("Tandrel needs to read your home folder to find the files that take up space. Nothing is changed "
                   "until you choose what to remove.");

AttributedString wrapping(const QString& text)
{
    // The text is prepared before conversion, so markup characters in it would count as text.
    MarkupStyleBridge bridge;
    bridge.setParagraphStyle(ParagraphStyle{}, QString());  // word wrapping
    return bridge.convertString(MarkupStyleBridge::prepareString(text));
}

class RecordingDelegate final : public LinkTextViewDelegate {
public:
    // What the callback returns. With true the click ends at the delegate; with false the
    // container goes on to the opener.
    bool answer = true;
    QList<QUrl> links;
    bool onLinkTextViewClickedOnLink(LinkTextView&, const QUrl& link) override
    {
        links.append(link);
        return answer;
    }
};

struct LinkTextViewTest : ::testing::Test {
    void SetUp() override { tdl::uitest::application(); }
};

}  // namespace

TEST_F(LinkTextViewTest, WrappingTextAsksForTheHeightAtItsWidth)
{
    LinkTextView container;
    container.setText(wrapping(kLong));
    EXPECT_TRUE(container.usePreferredMaxLayoutWidth());
    EXPECT_TRUE(container.hasHeightForWidth());
    // So wide that nothing wraps, which gives the height of a single line to compare with.
    const QSize oneLine = container.textSize(1e9);
    container.resize(200, 10);
    container.show();
    EXPECT_EQ(container.preferredMaxLayoutWidth(), 200);
    const QSize at200 = container.sizeHint();
    EXPECT_LE(at200.width(), 200);
    EXPECT_GT(at200.height(), 2 * oneLine.height());
    EXPECT_EQ(container.heightForWidth(200), at200.height());
    container.resize(400, 10);
    EXPECT_EQ(container.preferredMaxLayoutWidth(), 400);
    EXPECT_LT(container.sizeHint().height(), at200.height());
}

TEST_F(LinkTextViewTest, TextWithoutParagraphStyleKeepsItsOneLineSize)
{
    LinkTextView container;
    container.setText(AttributedString(QStringLiteral("Scanning finished")));
    EXPECT_FALSE(container.hasHeightForWidth());
    const QSize natural = container.sizeHint();
    container.resize(40, 10);
    EXPECT_EQ(container.sizeHint(), natural);

    // A paragraph style alone does not switch wrapping on; its line break mode decides.
    ParagraphStyle clipping;
    clipping.lineBreakMode = LineBreakMode::byTruncatingTail;
    container.setText(AttributedString(kLong, {.paragraphStyle = clipping}));
    EXPECT_FALSE(container.usePreferredMaxLayoutWidth());

    // Set after the long text, so it also shows that no size is left over from before.
    container.setText(AttributedString());
    EXPECT_FALSE(container.usePreferredMaxLayoutWidth());
    EXPECT_EQ(container.sizeHint().width(), 0);
}

TEST_F(LinkTextViewTest, LinksGoToTheDelegateThenOnlyWebAndMailLinksOpen)
{
    LinkTextView container;
    QList<QUrl> opened;
    container.setUrlOpener([&](const QUrl& url) { opened.append(url); });
    // Five links go in and only the https and mailto ones come out, in the order clicked.
    for (const char* link : {"https://example.org/help", "mailto:help@example.org", "file:///etc/passwd",
                             "javascript:alert(1)", "x-scheme:run"})
        container.linkClicked(QUrl(QString::fromLatin1(link)));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));

    // The opener's count tells who handled a click: it stays at 2 while the delegate answers true,
    // becomes 3 when it answers false, and 4 after the test has released the delegate.
    auto delegate = std::make_shared<RecordingDelegate>();
    container.setDelegate(delegate);
    container.linkClicked(QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(delegate->links.size(), 1);
    delegate->answer = false;
    container.linkClicked(QUrl(QStringLiteral("https://example.org/b")));
    EXPECT_EQ(opened.size(), 3);
    delegate.reset();
    container.linkClicked(QUrl(QStringLiteral("https://example.org/c")));
    EXPECT_EQ(opened.size(), 4);
}

TEST_F(LinkTextViewTest, TheTextViewNeverTakesFocusOrSelects)
{
    LinkTextView container;
    EXPECT_EQ(container.textView().focusPolicy(), Qt::NoFocus);
    // With openLinks off, QTextBrowser does not load a clicked link itself.
    EXPECT_FALSE(container.textView().openLinks());
    EXPECT_FALSE(container.textView().textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST_F(LinkTextViewTest, NoBackgroundColourPaintsNothing)
{
    LinkTextView container;
    container.resize(40, 20);
    container.setAttribute(Qt::WA_TranslucentBackground);
    QImage image(container.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren leaves out the window's own background, which would otherwise fill the image
    // and hide the difference. The pixel read is the middle of the 40 x 20 view.
    container.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(20, 10).alpha(), 0);
    container.setBgColor(QColor(Qt::red));
    container.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::red));
}

TEST_F(LinkTextViewTest, WordWrapTextFieldGrowsAsItNarrows)
{
    MultilineWordWrapTextField field(kLong);
    EXPECT_TRUE(field.hasHeightForWidth());
    EXPECT_GT(field.heightForWidth(150), field.heightForWidth(300));
    EXPECT_EQ(field.textFormat(), Qt::PlainText);
}
