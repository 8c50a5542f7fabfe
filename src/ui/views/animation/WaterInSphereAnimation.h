#pragma once

#include "foundation/Executor.h"
#include "ui/views/animation/LayerAnimation.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace tdl::ui {

// A progress indicator drawn as a sphere that fills with water up to the
// progress: waves roll sideways without end on the surface, two gradient rings
// surround the sphere, and the progress shows in per cent. Every geometric
// and colour parameter comes from a text preset (one is built in). Not a
// widget: a host paints it at the centre it was attached at, with the time
// of its clock. Geometry is in the sphere's own coordinates: pixels, origin at
// the bottom left of the sphere's square, y growing upward. Main thread.
class WaterInSphereAnimation {
public:
    struct Ring {
        QColor firstColor, secondColor;
        double firstLocation = 0, secondLocation = 1;
        // From the sphere's edge to the ring's centre line, and the ring's width.
        double gap = 0, width = 0;
    };
    struct Wave {
        QColor firstColor, secondColor;
        double firstLocation = 0, secondLocation = 1;
        // Troughs relative to the water level, the wavelength (also the
        // distance of one cycle) and the crest height above the troughs.
        double baseline = 0, wavelength = 0, crest = 0;
        // Above 0 rolls towards +x, else towards -x.
        double direction = 0;
        double duration = 0, timeOffset = 0;
    };

    WaterInSphereAnimation();

    static const QString& builtInPreset();
    // Applies a preset. Missing or unreadable lines change what the format
    // says and nothing more; a wave count that is not a whole number of 0 or
    // more, or a bad height line, keeps the old waves and level.
    void applyPreset(const QString& preset, foundation::TimePoint now = {});

    float progress() const { return m_progress; }
    // Clamps to 0..1; the water moves over one second unless `instantly`, the text at once.
    void setProgress(float value, bool instantly, foundation::TimePoint now);
    // "0%" to "99%": full progress shows 99%.
    const QString& text() const { return m_text; }

    // The rolling restarts whenever the sphere is shown again.
    void attach(QPointF centre, foundation::TimePoint now);
    void detach() { m_attachedAt.reset(); }
    bool isAttached() const { return m_attachedAt.has_value(); }
    QPointF centre() const { return m_centre; }

    double radius() const { return m_radius; }
    double totalWaveHeight() const { return m_totalWaveHeight; }
    std::optional<QColor> sphereColor() const { return m_sphereColor; }
    const std::optional<Ring>& innerRing() const { return m_innerRing; }
    const std::optional<Ring>& outerRing() const { return m_outerRing; }
    // One entry per wave the count line asked for; none for a row that could not be read.
    const std::vector<std::optional<Wave>>& waves() const { return m_waves; }
    double shadowRadius() const { return m_shadowRadius; }
    double shadowOpacity() const { return m_shadowOpacity; }

    // The top of every water body (p x (2r + T)), moving to a new progress.
    double waterLevelAt(foundation::TimePoint now) const;
    // The troughs and crests of a wave at a water level.
    std::pair<double, double> troughAndCrest(const Wave& wave, double level) const
    {
        return {level + wave.baseline, level + wave.baseline + wave.crest};
    }
    // How far a wave has rolled along x at a time, 0 up to a wavelength.
    double waveShiftAt(const Wave& wave, foundation::TimePoint now) const;
    // One wave outline from x0 to x1: humps of wavelength L and crest height A
    // over the baseline b, enclosing everything below down to -H.
    static QPainterPath makeWavePath(double x0, double x1, double wavelength, double crest, double baseline,
                                     double height);

    void paint(QPainter& painter, foundation::TimePoint now) const;

private:
    static std::optional<Ring> readRing(const QString& row);
    static std::optional<Wave> readWave(const QString& row);
    Animation rollingOf(const Wave& wave) const;

    double m_radius = 0;
    std::optional<QColor> m_sphereColor;
    std::optional<Ring> m_innerRing;
    std::optional<Ring> m_outerRing;
    double m_shadowRadius = 0;
    double m_shadowOpacity = 0;
    std::vector<std::optional<Wave>> m_waves;
    float m_progress = 0.5f;
    double m_totalWaveHeight = 30;
    QString m_text;
    double m_levelFrom = 0;
    double m_levelTo = 0;
    foundation::TimePoint m_levelChangedAt{};
    std::optional<foundation::TimePoint> m_attachedAt;
    QPointF m_centre;
};

}  // namespace tdl::ui
