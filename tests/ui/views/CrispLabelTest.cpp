/*
 * Measures font smoothing by counting grey levels in rendered text. A crisp label and an ordinary
 * QLabel share one window, one text and one size, so the difference in levels comes from how each
 * draws its glyphs. A second test works on a bare QPainter and checks that smoothing switched off
 * inside a saved state does not leak out of it.
 */
#include "ui/views/text/CrispLabel.h"
#include "ui/views/text/UnsmoothedDrawing.h"

#include "ui/support/UiTestApplication.h"

#include <QHBoxLayout>
#include <QSet>

#include <gtest/gtest.h>

using namespace tdl::ui;

namespace {

// The number of distinct grey levels of a black-on-white rendering of a widget.
int greyLevels(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Black text on white without smoothing leaves at most two levels, 0 and 255. Smoothed glyph
    // edges add greys in between, so the count rises above two.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QSet<int> levels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            levels.insert(qGray(image.pixel(x, y)));
    return static_cast<int>(levels.size());
}

void blackOnWhite(QLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Window, Qt::white);
    label.setPalette(palette);
    QFont font = label.font();
    font.setPixelSize(18);
    label.setFont(font);
    // The size hint depends on the font, so the resize has to come after setFont.
    label.resize(label.sizeHint());
}

}  // namespace

TEST(CrispLabelTest, DrawsUnsmoothedWhileItsNeighbourStaysSmooth)
{
    tdl::uitest::application();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* sharp = new CrispLabel(QStringLiteral("Removed 12 files"));
    auto* smooth = new QLabel(QStringLiteral("Removed 12 files"));
    layout->addWidget(sharp);
    layout->addWidget(smooth);
    blackOnWhite(*sharp);
    blackOnWhite(*smooth);
    // A font set later is kept unsmoothed too.
    QFont other = sharp->font();
    // The copied font is changed and set again, because the label must apply its strategy on each
    // font change and not only when it is constructed.
    other.setBold(true);
    sharp->setFont(other);
    EXPECT_EQ(sharp->font().styleStrategy(), QFont::NoAntialias);
    EXPECT_LE(greyLevels(*sharp), 2);
    // The plain label is the control: it shows that the text rendering here does smooth, without
    // which the check above would prove little.
    EXPECT_GT(greyLevels(*smooth), 2);
}

TEST(CrispLabelTest, SavedStateRestoresSmoothing)
{
    tdl::uitest::application();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    withSavedGraphicsState(&painter, [](QPainter* p) { disableFontSmoothing(p); });
    EXPECT_TRUE(painter.testRenderHint(QPainter::TextAntialiasing));
    EXPECT_NE(painter.font().styleStrategy(), QFont::NoAntialias);
    bool ran = false;
    // A null painter still gets its callback, which receives the null pointer and so has to cope
    // with it.
    withSavedGraphicsState(nullptr, [&](QPainter* p) { ran = p == nullptr; });
    EXPECT_TRUE(ran);
}
