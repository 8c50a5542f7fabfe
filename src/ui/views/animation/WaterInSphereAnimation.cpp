/*
 * Reads the sphere's look from a text preset and paints it for a given moment. applyPreset walks
 * the lines in order, stores what it can read and ends in setProgress, which sets the level the
 * water moves to. No per-frame state is stored: paint asks waterLevelAt and waveShiftAt for the
 * level and each wave's roll at the time it is given. The level's move is timed from the last
 * progress change and the roll from attach, so the times handed in should share one clock.
 */
#include "ui/views/animation/WaterInSphereAnimation.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <chrono>
#include <cmath>

namespace tdl::ui {

namespace {

double seconds(foundation::TimePoint from, foundation::TimePoint to)
{
    return std::chrono::duration<double>(to - from).count();
}

// A cursor over text items: next() answers the following one, or none past the end.
class Components {
public:
    explicit Components(QStringList items) : m_items(std::move(items)) {}
    std::optional<QString> next()
    {
        if (m_index >= m_items.size())
            return std::nullopt;
        return m_items[m_index++];
    }

private:
    QStringList m_items;
    qsizetype m_index = 0;
};

std::optional<double> number(const std::optional<QString>& field)
{
    if (!field)
        return std::nullopt;
    bool ok = false;
    const double value = field->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QColor> color(const std::optional<QString>& field)
{
    if (!field)
        return std::nullopt;
    return Palette::colorWithHexString(field->trimmed());
}

QLinearGradient bottomToTop(const QRectF& rect, const QColor& first, double firstAt, const QColor& second,
                            double secondAt)
{
    // In the sphere's coordinates (y up) the first colour sits at the bottom.
    QLinearGradient gradient(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
    gradient.setColorAt(std::clamp(firstAt, 0.0, 1.0), first);
    gradient.setColorAt(std::clamp(secondAt, 0.0, 1.0), second);
    return gradient;
}

}  // namespace

const QString& WaterInSphereAnimation::builtInPreset()
{
    // Line order: radius, sphere colour, inner ring, outer ring, shadow, wave count, wave height,
    // then one row per wave. The count is 2 here, so the lines after the second wave row are never
    // read.
    static const QString preset = QStringLiteral("150\n#d6ebfb\n#ffffff;#ffffff;0;1;3;8;\n#c2cde7;#d6e5ef;0;1;8;4;\n"
                                                 "20;0;\n2\n30\n#60d0fe;#61a2db;0;1;-20;350;20;-1;0.7;0.1;\n"
                                                 "#95c7fd;#4169af;0;1;-30;350;20;1;0.7;0.4;\n\n\nsad");
    return preset;
}

WaterInSphereAnimation::WaterInSphereAnimation()
{
    applyPreset(builtInPreset());
    // A new sphere shows its level at once: there was no water to move from.
    m_levelFrom = m_levelTo;
}

std::optional<WaterInSphereAnimation::Ring> WaterInSphereAnimation::readRing(const QString& row)
{
    Components fields(row.split(QLatin1Char(';')));
    // Declarators are initialised left to right, which keeps the fields in row order; as arguments
    // of one call their order would be unspecified.
    const auto c1 = color(fields.next()), c2 = color(fields.next());
    const auto l1 = number(fields.next()), l2 = number(fields.next());
    const auto gap = number(fields.next()), width = number(fields.next());
    if (!c1 || !c2 || !l1 || !l2 || !gap || !width)
        return std::nullopt;
    return Ring{*c1, *c2, *l1, *l2, *gap, *width};
}

std::optional<WaterInSphereAnimation::Wave> WaterInSphereAnimation::readWave(const QString& row)
{
    Components fields(row.split(QLatin1Char(';')));
    const auto c1 = color(fields.next()), c2 = color(fields.next());
    std::optional<double> v[8];
    // In order: two gradient locations, baseline, wavelength, crest, direction, duration, time
    // offset.
    for (auto& value : v)
        value = number(fields.next());
    if (!c1 || !c2)
        return std::nullopt;
    for (const auto& value : v) {
        if (!value)
            return std::nullopt;
    }
    // A wave that never moves, or has no length, cannot be drawn or rolled.
    if (*v[3] <= 0 || *v[6] <= 0)
        return std::nullopt;
    return Wave{*c1, *c2, *v[0], *v[1], *v[2], *v[3], *v[4], *v[5], *v[6], *v[7]};
}

// Lines take effect as they are read, so a return part-way keeps what was already set: a bad wave
// count still leaves the new radius, colour, rings and shadow in place.
void WaterInSphereAnimation::applyPreset(const QString& preset, foundation::TimePoint now)
{
    Components lines(preset.split(QLatin1Char('\n')));
    const auto radius = number(lines.next());
    if (!radius || *radius <= 0)
        return;
    m_radius = *radius;
    const auto sphere = lines.next();
    if (!sphere)
        return;
    m_sphereColor = color(sphere);
    // The row is used up even when it cannot be read, so later lines stay in step; the ring then
    // keeps its old value.
    if (auto row = lines.next()) {
        if (auto ring = readRing(*row))
            m_innerRing = ring;
    }
    if (auto row = lines.next()) {
        if (auto ring = readRing(*row))
            m_outerRing = ring;
    }
    {
        const auto row = lines.next();
        Components fields(row ? row->split(QLatin1Char(';')) : QStringList());
        const auto shadowRadius = number(fields.next()), shadowOpacity = number(fields.next());
        const bool readable = shadowRadius && shadowOpacity;
        m_shadowRadius = readable ? *shadowRadius : 0;
        m_shadowOpacity = readable ? *shadowOpacity : 0;
    }
    const auto countLine = lines.next();
    bool countOk = false;
    const int count = countLine ? countLine->trimmed().toInt(&countOk) : 0;
    if (!countOk || count < 0 || count > 64)
        return;
    const auto height = number(lines.next());
    if (!height)
        return;
    m_totalWaveHeight = *height;
    m_waves.clear();
    for (int i = 0; i < count; ++i) {
        const auto row = lines.next();
        // An unreadable row keeps its place, so waves and rows stay paired.
        m_waves.push_back(row ? readWave(*row) : std::nullopt);
    }
    // The target depends on the radius and the wave height, so it is worked out again for the same
    // progress once both are set.
    setProgress(m_progress, false, now);
}

void WaterInSphereAnimation::setProgress(float value, bool instantly, foundation::TimePoint now)
{
    m_progress = value < 0 ? 0.0f : value > 1 ? 1.0f : value;
    // NaN fails both comparisons above and comes through the clamp unchanged.
    if (std::isnan(m_progress))
        m_progress = 0;
    const double target = m_progress * (2 * m_radius + m_totalWaveHeight);
    // Reads the old move before the next lines overwrite it, so a change in mid-move goes on from
    // the level now shown. At radius 150 and height 30, progress 0.7 aims at 0.7 x 330 = 231.
    m_levelFrom = instantly ? target : waterLevelAt(now);
    m_levelTo = target;
    m_levelChangedAt = now;
    const int percent = std::min(99, static_cast<int>(std::floor(m_progress * 100.0)));
    m_text = QString::number(percent) + QLatin1Char('%');
}

double WaterInSphereAnimation::waterLevelAt(foundation::TimePoint now) const
{
    const double elapsed = seconds(m_levelChangedAt, now);
    if (elapsed >= 1.0 || m_levelFrom == m_levelTo)
        return m_levelTo;
    // The move lasts exactly one second, so the elapsed seconds serve as the share; a time before
    // the change counts as 0.
    const double share = TimingFunction::defaultTiming().valueAt(std::max(0.0, elapsed));
    return m_levelFrom + (m_levelTo - m_levelFrom) * share;
}

Animation WaterInSphereAnimation::rollingOf(const Wave& wave) const
{
    BasicAnimation rolling;
    rolling.keyPath = QStringLiteral("position");
    rolling.from = QPointF(0, 0);
    // One cycle covers exactly one wavelength, so the jump back at its end lands on an identical
    // outline.
    rolling.to = QPointF(wave.direction > 0 ? wave.wavelength : -wave.wavelength, 0);
    rolling.additive = true;
    rolling.timingFunction = TimingFunction::linear();
    rolling.timing.duration = wave.duration;
    rolling.timing.timeOffset = wave.timeOffset;
    rolling.timing.repeatCount = std::numeric_limits<float>::max();
    return {rolling};
}

double WaterInSphereAnimation::waveShiftAt(const Wave& wave, foundation::TimePoint now) const
{
    if (!m_attachedAt)
        return 0;
    // The first built-in wave has offset 0.1, duration 0.7 and wavelength 350 towards -x, so at
    // the moment of attaching it stands at -350 x 0.1 / 0.7 = -50.
    const auto values = valuesAt(rollingOf(wave), seconds(*m_attachedAt, now));
    const auto found = values.find(QStringLiteral("position"));
    return found == values.end() ? 0 : std::get<QPointF>(found->second).x();
}

void WaterInSphereAnimation::attach(QPointF centre, foundation::TimePoint now)
{
    m_centre = centre;
    m_attachedAt = now;
}

QPainterPath WaterInSphereAnimation::makeWavePath(double x0, double x1, double wavelength, double crest,
                                                  double baseline, double height)
{
    QPainterPath path;
    if (wavelength <= 0)
        return path;
    // Rounds up to whole humps, so the outline may pass x1: from -350 to 650 with wavelength 350
    // gives 3 humps, ending at 700.
    const int n = static_cast<int>(std::ceil((x1 - x0) / wavelength));
    path.moveTo(x0, -height);
    path.lineTo(x0, baseline);
    for (int k = 0; k < n; ++k) {
        const double e = x0 + k * wavelength, f = e + wavelength / 2, g = e + wavelength;
        path.lineTo(e, baseline);
        // Both halves leave and arrive level, as each control point shares the height of its
        // nearer end; humps therefore join without a corner.
        path.cubicTo(e + wavelength / 4, baseline, e + wavelength / 4, baseline + crest, f, baseline + crest);
        path.cubicTo(f + wavelength / 4, baseline + crest, f + wavelength / 4, baseline, g, baseline);
    }
    path.lineTo(x0 + n * wavelength, -height);
    path.lineTo(x0, -height);
    return path;
}

void WaterInSphereAnimation::paint(QPainter& painter, foundation::TimePoint now) const
{
    if (m_radius <= 0)
        return;
    const double r = m_radius, d = 2 * r, h = m_totalWaveHeight + d;
    const double level = waterLevelAt(now);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Into the sphere's coordinates: origin at the bottom left of its square, y up.
    painter.translate(m_centre.x() - r, m_centre.y() + r);
    painter.scale(1, -1);

    const QPointF middle(r, r);
    // Drawn before the clip is set, which would cut them off outside the sphere; the inner ring
    // comes last and covers the outer where they overlap.
    for (const auto& ring : {m_outerRing, m_innerRing}) {
        if (!ring)
            continue;
        const double onRadius = r + ring->gap;
        const QRectF box(middle.x() - onRadius - ring->width, middle.y() - onRadius - ring->width,
                         2 * (onRadius + ring->width), 2 * (onRadius + ring->width));
        painter.setPen(QPen(
            QBrush(bottomToTop(box, ring->firstColor, ring->firstLocation, ring->secondColor, ring->secondLocation)),
            ring->width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(middle, onRadius, onRadius);
    }

    QPainterPath sphere;
    sphere.addEllipse(middle, r, r);
    painter.setClipPath(sphere);
    painter.setPen(Qt::NoPen);
    if (m_sphereColor)
        painter.fillRect(QRectF(0, 0, d, d), *m_sphereColor);
    for (const auto& wave : m_waves) {
        if (!wave)
            continue;
        // The body hangs h below the level: at level 165 with h = 330 it spans -165 to 165, past
        // the sphere's bottom at 0.
        const QRectF body(0, level - h, d, h);
        // A wavelength of spare outline on each side keeps the sphere's width covered while the
        // wave rolls up to one wavelength either way.
        QPainterPath surface =
            makeWavePath(-wave->wavelength, d + wave->wavelength, wave->wavelength, wave->crest, wave->baseline, h);
        surface.translate(waveShiftAt(*wave, now), level);
        QPainterPath water;
        water.addRect(body);
        painter.setBrush(
            bottomToTop(body, wave->firstColor, wave->firstLocation, wave->secondColor, wave->secondLocation));
        // Cutting with the body flattens any crest that would rise above the level.
        painter.drawPath(water.intersected(surface));
    }
    // Ends the flip and the clip; text drawn under them would be mirrored and cut to the sphere.
    painter.restore();

    // The per-cent text: right edge 65 px right of the centre, centred on it
    // vertically, an orange-to-yellow gradient with a crisp dark shadow.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = FontsFactory::fontWithName(FontsFactory::FontName::boldSystem, 60);
    const QFontMetricsF metrics(font);
    const QRectF textBox(m_centre.x() + 65 - 300, m_centre.y() - 35, 300, 70);
    // Spreads ascent and descent evenly about the middle: ascent 58 and descent 14 would put the
    // baseline 22 below it.
    const double baseline = textBox.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    const double width = metrics.horizontalAdvance(m_text);
    QPainterPath glyphs;
    glyphs.addText(QPointF(textBox.right() - width, baseline), font, m_text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 120));
    // The shadow goes first, so the fill covers all but its lower rim.
    painter.drawPath(glyphs.translated(0, 1.5));
    QLinearGradient fill(QPointF(0, textBox.bottom()), QPointF(0, textBox.top()));
    fill.setColorAt(0, Palette::hex(QStringLiteral("f08c1a")));
    fill.setColorAt(1, Palette::hex(QStringLiteral("f7d148")));
    painter.setBrush(fill);
    painter.drawPath(glyphs);
    painter.restore();
}

}  // namespace tdl::ui
