#pragma once

#include "foundation/Executor.h"
#include "ui/views/animation/LayerAnimation.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace tdl::ui {

// The busy indicator of the scanning screen: a soft round plate with three
// concentric arcs that grow, shrink, turn and change width and colour in a
// 1.41 s cycle, drawn on a fixed 400 x 400 canvas at the view's top left.
// Time comes from a clock, so tests step it; the clock's ticker repaints while
// the animation runs. Main thread.
class CustomView final : public QWidget {
    Q_OBJECT
public:
    // The look of one layer; an animation overrides some of it while it runs.
    struct LayerLook {
        std::optional<QColor> fillColor;
        QColor strokeColor = Qt::transparent;
        double lineWidth = 1;
        double opacity = 1;
        double strokeStart = 0;
        double strokeEnd = 1;
        // Radians, counter-clockwise as seen.
        double rotation = 0;
        double shadowOpacity = 0;
        QColor shadowColor = Qt::black;
        // Pixels down the screen.
        double shadowOffset = 3;
        double shadowRadius = 3;
        bool roundCap = false;
    };

    explicit CustomView(std::shared_ptr<foundation::Clock> clock, QWidget* parent = nullptr);
    ~CustomView() override;

    // The layers: "bgoval", "Big", "Middle", "Centersmall".
    static const QStringList& layerIdentifiers();
    // Restyles the named layers (all for none) to their look at rest.
    void resetLayerPropertiesForLayerIdentifiers(const std::optional<QStringList>& identifiers);
    void addUntitled1Animation();
    void removeAllAnimations();
    bool isAnimating() const { return m_startedAt.has_value(); }

    // The look of a layer at the clock's time (its look at rest when nothing runs).
    LayerLook presentationLook(const QString& identifier) const;
    // The look at `seconds` into the busy animation.
    LayerLook lookAt(const QString& identifier, double seconds) const;
    // The arcs' animations, keyed by layer, as the busy animation adds them.
    static std::map<QString, Animation> untitled1Animations();

    QSize sizeHint() const override { return {400, 400}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<foundation::Clock> m_clock;
    std::map<QString, LayerLook> m_looks;
    std::map<QString, Animation> m_animations;
    std::optional<foundation::TimePoint> m_startedAt;
    std::unique_ptr<foundation::Ticker> m_frameTicker;
};

}  // namespace tdl::ui
