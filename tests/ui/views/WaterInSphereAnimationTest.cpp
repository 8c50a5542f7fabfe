/*
 * Tests the geometry and timing of a sphere partly filled with rolling waves, its text preset
 * format, and the view that hosts it. Times are passed in as arguments, so levels and wave shifts
 * can be checked at exact moments without waiting. Progress sets a target level that is reached at
 * once or over one second; waves roll from the moment of attach. The last test shows the host
 * attaching on show and detaching on hide.
 */
#include "ui/views/animation/WaterInSphereAnimation.h"
#include "foundation/ManualExecutor.h"
#include "ui/views/animation/ScanProgressAnimatingView.h"

#include "ui/support/UiTestApplication.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tdl::ui;
using tdl::foundation::TimePoint;

namespace {

// Builds a time from seconds, fractions included, so that tests can name moments such as 10.5.
TimePoint at(double seconds)
{
    return TimePoint(std::chrono::duration_cast<tdl::foundation::Duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace

TEST(WaterInSphereAnimationTest, BuiltInPresetAndTheLevelAtHalf)
{
    WaterInSphereAnimation sphere;
    EXPECT_EQ(sphere.radius(), 150);
    EXPECT_EQ(sphere.totalWaveHeight(), 30);
    EXPECT_EQ(sphere.text(), QStringLiteral("50%"));
    ASSERT_EQ(sphere.waves().size(), 2u);
    const double level = sphere.waterLevelAt(at(5));
    // The full range is the diameter plus the total wave height, 2 * 150 + 30 = 330, and half of
    // it is 165.
    EXPECT_EQ(level, 165);
    const auto [trough1, crest1] = sphere.troughAndCrest(*sphere.waves()[0], level);
    const auto [trough2, crest2] = sphere.troughAndCrest(*sphere.waves()[1], level);
    // Both waves span 20 from trough to crest. The first has its crest at the level itself, the
    // second lies 10 lower.
    EXPECT_EQ(trough1, 145);
    EXPECT_EQ(crest1, 165);
    EXPECT_EQ(trough2, 135);
    EXPECT_EQ(crest2, 155);
    EXPECT_EQ(sphere.innerRing()->width, 8);
    EXPECT_EQ(sphere.outerRing()->firstColor.name(), QStringLiteral("#c2cde7"));
    EXPECT_EQ(sphere.shadowOpacity(), 0);
}

TEST(WaterInSphereAnimationTest, ProgressTexts)
{
    WaterInSphereAnimation sphere;
    // Percentages are cut off, not rounded, and stop at 99 even for full progress: 0.999 and 1
    // both read "99%". Values outside 0 to 1 are clamped before they are kept, so -3 becomes 0 and
    // 7 becomes 1.
    const struct {
        float value;
        float stored;
        const char* text;
    } cases[] = {{1.0f, 1.0f, "99%"}, {0.999f, 0.999f, "99%"}, {0.005f, 0.005f, "0%"},
                 {-3, 0, "0%"},       {7, 1, "99%"},           {0.25f, 0.25f, "25%"}};
    for (const auto& c : cases) {
        sphere.setProgress(c.value, true, at(0));
        EXPECT_EQ(sphere.progress(), c.stored);
        EXPECT_EQ(sphere.text(), QString::fromLatin1(c.text));
    }
}

TEST(WaterInSphereAnimationTest, LevelMovesOverOneSecondUnlessInstant)
{
    WaterInSphereAnimation sphere;
    sphere.setProgress(0, true, at(10));
    EXPECT_EQ(sphere.waterLevelAt(at(10)), 0);
    sphere.setProgress(1, false, at(10));
    // An animated change starts from the old level: at the very moment of the call the water has
    // not moved.
    EXPECT_EQ(sphere.waterLevelAt(at(10)), 0);
    const double mid = sphere.waterLevelAt(at(10.5));
    // Halfway through, just the bounds are checked, so the shape of the curve between start and
    // end is left open.
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 330);
    EXPECT_EQ(sphere.waterLevelAt(at(11)), 330);
}

TEST(WaterInSphereAnimationTest, WavesRollOneWavelengthPerCycleFromTheirOffset)
{
    WaterInSphereAnimation sphere;
    const auto& first = *sphere.waves()[0];
    const auto& second = *sphere.waves()[1];
    EXPECT_EQ(sphere.waveShiftAt(first, at(3)), 0);  // not shown: no rolling
    sphere.attach(QPointF(200, 200), at(3));
    // Wave 1 starts 0.1 s into its cycle and rolls towards -x; wave 2 starts at 0.4 s towards +x.
    EXPECT_NEAR(sphere.waveShiftAt(first, at(3)), -350 * 0.1 / 0.7, 1e-6);
    // A cycle lasts 0.7 s and covers one wavelength of 350, so 0.4 s is a shift of 200 and the 0.1
    // s above one of 50.
    EXPECT_NEAR(sphere.waveShiftAt(second, at(3)), 350 * 0.4 / 0.7, 1e-6);
    EXPECT_NEAR(sphere.waveShiftAt(first, at(3.35)), -350 * 0.45 / 0.7, 1e-6);
    // After 100 whole cycles the shift is the same again, so it does not grow with the time shown.
    EXPECT_NEAR(sphere.waveShiftAt(second, at(3 + 0.7 * 100)), sphere.waveShiftAt(second, at(3)), 1e-6);
}

TEST(WaterInSphereAnimationTest, WavePath)
{
    const QPainterPath path = WaterInSphereAnimation::makeWavePath(-350, 650, 350, 20, -20, 330);
    // In this path y grows upwards. QRectF calls its smallest y "top", so top() is the deep end of
    // the water and bottom() the crest.
    const QRectF bounds = path.boundingRect();
    EXPECT_NEAR(bounds.left(), -350, 1e-9);
    // The path consists of whole humps, so it may overshoot the requested end: here it reaches 700
    // instead of 650.
    EXPECT_NEAR(bounds.right(), -350 + 3 * 350, 1e-9);  // ceil(1000 / 350) = 3 humps
    EXPECT_NEAR(bounds.top(), -330, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 0, 1e-9);            // crest: baseline -20 plus 20
    // The first hump runs from -350 to 0, with its crest in the middle at -175 and a trough near
    // its left end.
    EXPECT_TRUE(path.contains(QPointF(-175, -10)));   // under the first crest
    EXPECT_FALSE(path.contains(QPointF(-340, -10)));  // above the trough
    // A zero wavelength cannot divide the width into humps, so the path stays empty.
    EXPECT_TRUE(WaterInSphereAnimation::makeWavePath(0, 100, 0, 20, -20, 330).isEmpty());
}

TEST(WaterInSphereAnimationTest, BrokenPresetLines)
{
    WaterInSphereAnimation sphere;
    // No waves at all: sphere and rings only, text and level applied.
    sphere.applyPreset(
        QStringLiteral("100\n#d6ebfb\n#ffffff;#ffffff;0;1;3;8;\n#c2cde7;#d6e5ef;0;1;8;4;\n20;0;\n0\n30"));
    EXPECT_EQ(sphere.radius(), 100);
    EXPECT_TRUE(sphere.waves().empty());
    // Half of the range for the new radius: 0.5 * (2 * 100 + 30) = 115.
    EXPECT_EQ(sphere.waterLevelAt(at(100)), 0.5 * 230);

    // A wave count has to be a whole number, zero or more. With any of these the two built-in
    // waves stay, yet the radius 120 from the first line still takes effect.
    for (const char* count : {"two", "-1", "1.5"}) {
        SCOPED_TRACE(count);
        WaterInSphereAnimation kept;
        kept.applyPreset(QStringLiteral("120\n#d6ebfb\n\n\n\n%1\n30\n").arg(QString::fromLatin1(count)));
        EXPECT_EQ(kept.waves().size(), 2u);
        EXPECT_EQ(kept.radius(), 120);
    }

    WaterInSphereAnimation unchanged;
    unchanged.applyPreset(QStringLiteral("big\n#fff"));
    // A first line that is no number leaves the built-in radius of 150.
    EXPECT_EQ(unchanged.radius(), 150);

    // A bad colour length or a field that is no number leaves that wave blank; the others are built.
    WaterInSphereAnimation partly;
    partly.applyPreset(QStringLiteral("150\n#d6ebfb\n#ffffff;#fffff;0;1;3;8;\n\n20;x;\n3\n30\n"
                                      "#60d0fe;#61a2d;0;1;-20;350;20;-1;0.7;0.1;\n"
                                      "#60d0fe;#61a2db;0;1;-20;350;20;-1;0.7;0.1;\n"
                                      "#60d0fe;#61a2db;0;1;-20;0;20;-1;0.7;0.1;"));
    // A wave that cannot be built keeps its place as a null entry, so code that walks the waves
    // has to test each one before use.
    ASSERT_EQ(partly.waves().size(), 3u);
    // Its second colour, "#61a2d", has five digits, which is no valid length.
    EXPECT_FALSE(partly.waves()[0]);
    EXPECT_TRUE(partly.waves()[1]);
    EXPECT_FALSE(partly.waves()[2]);                                              // no wavelength
    EXPECT_EQ(partly.innerRing()->firstColor.name(), QStringLiteral("#ffffff"));  // kept from before
    EXPECT_EQ(partly.shadowRadius(), 0);
}

TEST(WaterInSphereAnimationTest, HostAttachesWhileShown)
{
    tdl::uitest::application();
    auto clock = std::make_shared<tdl::foundation::FakeClock>();
    ScanProgressAnimatingView view(clock);
    view.resize(400, 300);
    EXPECT_FALSE(view.animation().isAttached());
    view.show();
    EXPECT_TRUE(view.animation().isAttached());
    // The sphere is centred in the view: half of 400 by 300.
    EXPECT_EQ(view.animation().centre(), QPointF(200, 150));
    const QImage frame = view.grab().toImage();
    // The sphere of radius 150 spans the full height at x 200. It is half full, so y 290 lies in
    // the water and y 10 above it.
    EXPECT_NE(frame.pixelColor(200, 290), frame.pixelColor(200, 10));  // water at the bottom of the sphere
    view.hide();
    EXPECT_FALSE(view.animation().isAttached());
}
