#pragma once

#include <QMargins>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace tdl::ui {

// An image of the application's resources, found by name (":/tandrel/images/
// <name>.svg"). A background image carries its 9-slice margins in the
// "data-slice" attribute of its root ("left top right bottom"); drawn into a
// larger rectangle it keeps its corners and stretches its middle. Main thread.
class ResourceImage {
public:
    // None when the resources have no image of that name.
    static std::shared_ptr<const ResourceImage> named(const QString& name);

    ~ResourceImage();
    const QString& name() const { return m_name; }
    // The natural size in pixels at scale 1.
    QSize size() const { return m_size; }
    const std::optional<QMargins>& slices() const { return m_slices; }

    // Fills `target` with the image: sliced when it has slices, else scaled.
    void draw(QPainter& painter, const QRectF& target) const;
    // The image rendered at `size` for a device pixel ratio.
    QPixmap pixmap(const QSize& size, qreal devicePixelRatio = 1.0) const;

private:
    ResourceImage(QString name, std::unique_ptr<QSvgRenderer> renderer, std::optional<QMargins> slices);

    QString m_name;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QSize m_size;
    std::optional<QMargins> m_slices;
};

using ImagePtr = std::shared_ptr<const ResourceImage>;

}  // namespace tdl::ui
