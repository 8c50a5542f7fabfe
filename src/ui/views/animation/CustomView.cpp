/*
 * Paints a round plate with a soft shadow and three coloured arcs that sweep around it in a loop.
 * m_looks holds each layer's look at rest; addUntitled1Animation adds keyframe groups, notes the
 * start time and starts a ticker that only asks for repaints. Each paint copies the resting look,
 * lays the values for the elapsed time over it and draws the result. The picture thus depends on
 * the clock and not on the number of ticks, so a late tick skips ahead instead of slowing the
 * sweep.
 */
#include "ui/views/animation/CustomView.h"

#include "ui/views/animation/QCMethod.h"

#include <QPainter>
#include <QRadialGradient>

#include <chrono>
#include <cmath>

namespace tdl::ui {

namespace {

// Seconds in one loop. Every keyframe track uses it, so all of them wrap at the same moment.
constexpr double kCycle = 1.41;

// The four layers' squares on the canvas; all centred on (200, 200).
QRectF frameOf(const QString& id)
{
    if (id == QLatin1String("bgoval"))
        return {52, 52, 296, 296};
    if (id == QLatin1String("Big"))
        return {63, 63, 274, 274};
    if (id == QLatin1String("Middle"))
        return {74, 74, 252, 252};
    // Meant for Centersmall, but any unknown name gets this square too.
    return {84, 84, 232, 232};
}

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

Animation keyframes(const char* keyPath, std::vector<AnimationValue> values, std::vector<double> keyTimes,
                    bool eased = false)
{
    KeyframeAnimation a;
    a.keyPath = QString::fromLatin1(keyPath);
    a.values = std::move(values);
    a.keyTimes = std::move(keyTimes);
    // One curve for each gap between neighbouring values: four values have three gaps. An eased
    // track needs at least one value, because size() - 1 is unsigned and would wrap on an empty
    // list.
    if (eased)
        a.timingFunctions.assign(a.values.size() - 1, TimingFunction(0.25, 0.1, 0.25, 1.0));
    a.timing.duration = kCycle;
    a.timing.repeatCount = AnimationTiming::forever;
    return {a};
}

void apply(CustomView::LayerLook& look, const QString& keyPath, const AnimationValue& value)
{
    // The value's type picks the branch, then the key path picks the field. A key path not listed
    // for that type leaves the look unchanged, so a newly animated property needs a line here as
    // well.
    if (const double* d = std::get_if<double>(&value)) {
        if (keyPath == QLatin1String("strokeStart"))
            look.strokeStart = *d;
        else if (keyPath == QLatin1String("strokeEnd"))
            look.strokeEnd = *d;
        else if (keyPath == QLatin1String("transform.rotation.z"))
            look.rotation = *d;
        else if (keyPath == QLatin1String("lineWidth"))
            look.lineWidth = *d;
        else if (keyPath == QLatin1String("shadowOpacity"))
            look.shadowOpacity = *d;
    } else if (const QColor* c = std::get_if<QColor>(&value)) {
        if (keyPath == QLatin1String("strokeColor"))
            look.strokeColor = *c;
    }
}

}  // namespace

// The ticker is made from m_clock because the clock parameter has been moved from by then, so
// m_clock must be declared before m_frameTicker. A 16 ms period gives about 62 repaint requests a
// second.
CustomView::CustomView(std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_frameTicker(m_clock->makeTicker(std::chrono::milliseconds(16), [this] { update(); }))
{
    // Fills in all four looks before the first paint, which fetches them with at() and would throw
    // on a missing one.
    resetLayerPropertiesForLayerIdentifiers(std::nullopt);
}

CustomView::~CustomView() = default;

const QStringList& CustomView::layerIdentifiers()
{
    // These names are the keys of m_looks, and the arcs' names also key m_animations. frameOf, the
    // reset and paintEvent spell them out again, so a rename has to reach all of those places.
    static const QStringList ids{QStringLiteral("bgoval"), QStringLiteral("Big"), QStringLiteral("Middle"),
                                 QStringLiteral("Centersmall")};
    return ids;
}

void CustomView::resetLayerPropertiesForLayerIdentifiers(const std::optional<QStringList>& identifiers)
{
    // No list means every layer, while an empty list means none; unknown names match nothing. A
    // wanted layer's look is replaced whole, and running animations go on over the new one.
    const auto wanted = [&](const char* id) { return !identifiers || identifiers->contains(QLatin1String(id)); };
    if (wanted("bgoval")) {
        LayerLook look;
        look.fillColor = rgba(0.984, 0.984, 0.984, 1);
        look.strokeColor = rgba(0.675, 0.727, 0.829, 0.28);
        look.shadowColor = rgba(0.643, 0.679, 0.768, 0.714);
        look.shadowOpacity = 0.56;
        look.shadowOffset = 5;
        look.shadowRadius = 20;
        m_looks[QStringLiteral("bgoval")] = look;
    }
    // At rest the arcs are invisible: their colours have no alpha.
    if (wanted("Big")) {
        LayerLook look;
        look.roundCap = true;
        look.strokeColor = rgba(0.227, 0.508, 0.799, 0);
        look.lineWidth = 10;
        m_looks[QStringLiteral("Big")] = look;
    }
    if (wanted("Middle")) {
        LayerLook look;
        look.roundCap = true;
        look.strokeColor = rgba(0.374, 0.738, 0.894, 0);
        look.lineWidth = 8;
        m_looks[QStringLiteral("Middle")] = look;
    }
    if (wanted("Centersmall")) {
        LayerLook look;
        look.roundCap = true;
        look.opacity = 0.57;
        look.strokeColor = rgba(0.483, 0.812, 1, 0);
        look.lineWidth = 7;
        m_looks[QStringLiteral("Centersmall")] = look;
    }
    update();
}

std::map<QString, Animation> CustomView::untitled1Animations()
{
    // One group for each arc; the plate has none and keeps its resting look. Key times are
    // fractions of the loop: 0.279 is reached after 0.279 * 1.41, about 0.39 seconds. The closing
    // rotation makes the end of a loop meet its start. Big begins with the arc from 0.98 to 1,
    // seen at about 83 to 90 degrees, and ends with 0 to 0.02, which is 90 to 97 degrees turned
    // back by 7.
    std::map<QString, Animation> groups;
    groups.emplace(QStringLiteral("Big"),
                   QCMethod::groupAnimations(
                       {
                           keyframes("strokeStart", {0.98, 0.8, 0.2, 0.0}, {0, 0.279, 0.73, 1}, true),
                           keyframes("strokeEnd", {1.0, 0.95, 0.8, 0.6, 0.4, 0.02}, {0, 0.067, 0.415, 0.618, 0.732, 1}),
                           keyframes("transform.rotation.z", {0.0, 0.0, -0.12217304763960307}, {0, 0.732, 1}),
                           keyframes("lineWidth", {15.0, 10.0, 6.0, 7.0, 12.0, 9.0}, {0, 0.271, 0.56, 0.84, 0.991, 1}),
                           keyframes("shadowOpacity", {0.16, 0.32, 0.17}, {}),
                           keyframes("strokeColor",
                                     {rgba(0.227, 0.508, 0.799, 1), rgba(0, 0.513, 0.8, 0.485),
                                      rgba(0, 0.513, 0.8, 0.725), rgba(0.225, 0.51, 0.799, 1)},
                                     {0, 0.288, 0.721, 1}),
                       },
                       FillMode::forwards));
    groups.emplace(QStringLiteral("Middle"),
                   QCMethod::groupAnimations(
                       {
                           keyframes("strokeStart", {0.985, 0.25, 0.1, 0.0}, {0, 0.56, 0.79, 1}, true),
                           keyframes("strokeEnd", {1.0, 0.95, 0.5, 0.035, 0.015}, {0, 0.204, 0.601, 0.96, 1}),
                           keyframes("transform.rotation.z", {0.0, 0.0, -0.12217304763960307}, {0, 0.906, 1}),
                           keyframes("lineWidth", {8.0, 5.0, 5.0, 6.0, 8.0}, {0, 0.171, 0.486, 0.84, 1}),
                           keyframes("strokeColor",
                                     {rgba(0.374, 0.738, 0.894, 1), rgba(0.497, 0.791, 0.869, 0.699),
                                      rgba(0.376, 0.739, 0.894, 1), rgba(0.376, 0.739, 0.894, 1)},
                                     {0, 0.317, 0.56, 1}),
                       },
                       FillMode::forwards));
    groups.emplace(QStringLiteral("Centersmall"),
                   QCMethod::groupAnimations(
                       {
                           keyframes("strokeStart", {0.96, 0.2, 0.0}, {0, 0.462, 1}, true),
                           keyframes("strokeEnd", {1.0, 0.95, 0.8, 0.5, 0.2, 0.04}, {0, 0.067, 0.171, 0.462, 0.906, 1}),
                           keyframes("transform.rotation.z", {0.0, 0.0, -0.24434609527920614}, {0, 0.906, 1}),
                           keyframes("lineWidth", {7.0, 3.0, 5.0, 7.0}, {0, 0.343, 0.826, 1}),
                           keyframes("strokeColor",
                                     {rgba(0.482, 0.813, 1, 1), rgba(0.639, 0.841, 0.848, 1), rgba(0.482, 0.813, 1, 1),
                                      rgba(0.482, 0.813, 1, 1)},
                                     {0, 0.317, 0.618, 1}),
                       },
                       FillMode::forwards));
    return groups;
}

void CustomView::addUntitled1Animation()
{
    // Calling this during a run starts the loop over, since both the groups and the start time are
    // replaced.
    m_animations = untitled1Animations();
    m_startedAt = m_clock->now();
    m_frameTicker->start();
    update();
}

void CustomView::removeAllAnimations()
{
    m_animations.clear();
    // Without a start time presentationLook returns the resting look. The update below is needed
    // to show it, as the stopped ticker asks for no more repaints.
    m_startedAt.reset();
    m_frameTicker->stop();
    update();
}

CustomView::LayerLook CustomView::lookAt(const QString& identifier, double seconds) const
{
    // A copy, so the animated values last for this one result and m_looks keeps the resting state.
    // Properties without a track, such as the round caps, come through as they are. An unknown
    // identifier makes at() throw.
    LayerLook look = m_looks.at(identifier);
    if (auto animation = m_animations.find(identifier); animation != m_animations.end()) {
        for (const auto& [keyPath, value] : valuesAt(animation->second, seconds))
            apply(look, keyPath, value);
    }
    return look;
}

CustomView::LayerLook CustomView::presentationLook(const QString& identifier) const
{
    if (!m_startedAt)
        return m_looks.at(identifier);
    const double seconds = std::chrono::duration<double>(m_clock->now() - *m_startedAt).count();
    return lookAt(identifier, seconds);
}

void CustomView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const LayerLook plate = presentationLook(QStringLiteral("bgoval"));
    const QRectF plateRect = frameOf(QStringLiteral("bgoval"));
    // The plate's soft shadow: a radial fade around the plate, moved down.
    const double radius = plateRect.width() / 2;
    const QPointF shadowCentre = plateRect.center() + QPointF(0, plate.shadowOffset);
    QRadialGradient shadow(shadowCentre, radius + plate.shadowRadius);
    QColor dark = plate.shadowColor;
    // The two opacities multiply: 0.714 * 0.56 gives an alpha of about 0.4.
    dark.setAlphaF(static_cast<float>(dark.alphaF() * plate.shadowOpacity));
    QColor clear = dark;
    clear.setAlpha(0);
    // Gradient stops are fractions of the outer radius. With a plate radius of 148 and a shadow
    // radius of 20 this is 128 / 168, about 0.76: full shade up to 128, then a fade to nothing at
    // 168.
    const double inner = (radius - plate.shadowRadius) / (radius + plate.shadowRadius);
    shadow.setColorAt(0, dark);
    shadow.setColorAt(inner, dark);
    shadow.setColorAt(1, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    // Drawn before the plate, which then covers the middle and leaves the soft rim showing, more
    // of it below than above.
    painter.drawEllipse(shadowCentre, radius + plate.shadowRadius, radius + plate.shadowRadius);
    painter.setBrush(plate.fillColor.value_or(Qt::transparent));
    painter.setPen(QPen(plate.strokeColor, plate.lineWidth));
    painter.drawEllipse(plateRect);

    for (const char* id : {"Big", "Middle", "Centersmall"}) {
        const QString name = QString::fromLatin1(id);
        const LayerLook look = presentationLook(name);
        // Skips arcs with nothing to show. A negative span would also make drawArc run the other
        // way round.
        if (look.strokeEnd <= look.strokeStart || look.strokeColor.alpha() == 0)
            continue;
        const QRectF square = frameOf(name);
        // Paired with the restore below, so that one arc's opacity, shift and rotation do not
        // carry over to the next.
        painter.save();
        painter.setOpacity(look.opacity);
        // Puts the origin at the circle's centre, so the rotation turns the arc about its own
        // middle.
        painter.translate(square.center());
        // The look holds radians and QPainter takes degrees, clockwise when positive: -0.122
        // becomes +7, a small clockwise turn.
        painter.rotate(-look.rotation * 180.0 / M_PI);
        const QRectF circle(-square.width() / 2, -square.height() / 2, square.width(), square.height());
        // The path starts at the top and runs counter-clockwise as seen.
        const int start = static_cast<int>(std::lround((90 + 360 * look.strokeStart) * 16));
        // Qt measures arcs in sixteenths of a degree, from three o'clock and counter-clockwise,
        // hence the 90 and the 16 above. For a stroke from 0.2 to 0.8 the start is (90 + 72) * 16
        // = 2592 and the span 216 * 16 = 3456.
        const int span = static_cast<int>(std::lround(360 * (look.strokeEnd - look.strokeStart) * 16));
        if (look.shadowOpacity > 0) {
            // Imitates a blur with three strokes, each wider than the last by the shadow radius
            // and each with a third of the opacity. They overlap most along the arc's line, so the
            // shade is darkest there and thins outwards. The arc itself comes afterwards, on top.
            for (int ring = 0; ring < 3; ++ring) {
                QColor shade = look.shadowColor;
                shade.setAlphaF(static_cast<float>(look.shadowOpacity / 3));
                QPen pen(shade, look.lineWidth + ring * look.shadowRadius, Qt::SolidLine, Qt::RoundCap);
                painter.setPen(pen);
                painter.drawArc(circle.translated(0, look.shadowOffset), start, span);
            }
        }
        painter.setPen(
            QPen(look.strokeColor, look.lineWidth, Qt::SolidLine, look.roundCap ? Qt::RoundCap : Qt::FlatCap));
        painter.drawArc(circle, start, span);
        painter.restore();
    }
}

}  // namespace tdl::ui
