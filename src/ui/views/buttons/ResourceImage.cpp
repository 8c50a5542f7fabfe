/*
 * Loads SVG images from the application's resources and paints them. named() parses a name once
 * and shares the result through a cache without a lock; draw() either scales the whole image or
 * splits it into nine pieces, and both ways get their pixels from pixmap(), which renders the SVG
 * anew on each call.
 */
#include "ui/views/buttons/ResourceImage.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

// Stays outside the namespace because Q_INIT_RESOURCE declares an external function, which would
// otherwise belong to tdl::ui.
static void initKitResources()
{
    // The resources live in a static library; nothing else references them,
    // so they are registered by hand before the first lookup.
    Q_INIT_RESOURCE(kit);
}

namespace tdl::ui {

namespace {

constexpr qint64 kMaxImageBytes = 256 * 1024;

std::optional<QMargins> slicesOf(const QByteArray& svg)
{
    static const QRegularExpression slice(QStringLiteral(R"re(data-slice="(\d+) (\d+) (\d+) (\d+)")re"));
    // Only the first 1024 bytes are searched, so the attribute has to stand near the start. The
    // numbers follow QMargins order: "8 6 8 7" gives left 8, top 6, right 8, bottom 7.
    const auto match = slice.match(QString::fromUtf8(svg.left(1024)));
    if (!match.hasMatch())
        return std::nullopt;
    return QMargins(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                    match.captured(4).toInt());
}

}  // namespace

// m_size reads m_renderer, not the moved-from parameter, and so relies on m_renderer being
// declared before it.
ResourceImage::ResourceImage(QString name, std::unique_ptr<QSvgRenderer> renderer, std::optional<QMargins> slices)
    : m_name(std::move(name)), m_renderer(std::move(renderer)), m_size(m_renderer->defaultSize()), m_slices(slices)
{}

// Defined here, where QSvgRenderer is a complete type, as the unique_ptr needs to delete it.
ResourceImage::~ResourceImage() = default;

std::shared_ptr<const ResourceImage> ResourceImage::named(const QString& name)
{
    static bool registered = (initKitResources(), true);
    (void)registered;
    static QHash<QString, std::shared_ptr<const ResourceImage>> loaded;
    if (auto found = loaded.constFind(name); found != loaded.cend())
        return *found;
    std::shared_ptr<const ResourceImage> image;
    QFile file(QStringLiteral(":/tandrel/images/%1.svg").arg(name));
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.read(kMaxImageBytes);
        auto renderer = std::make_unique<QSvgRenderer>(data);
        // The constructor is private, so make_shared could not call it.
        if (renderer->isValid())
            image.reset(new ResourceImage(name, std::move(renderer), slicesOf(data)));
    }
    // Missing names are remembered too: every lookup of one answers none.
    loaded.insert(name, image);
    return image;
}

QPixmap ResourceImage::pixmap(const QSize& size, qreal devicePixelRatio) const
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    // Set after painting, so that the painter above works in raw pixels: 20x10 at ratio 2 is
    // painted as 40x20, then counts as 20x10 again.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void ResourceImage::draw(QPainter& painter, const QRectF& target) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (!m_slices) {
        painter.drawPixmap(target, pixmap(target.size().toSize(), ratio), QRectF());
        return;
    }
    const QPixmap source = pixmap(m_size, ratio);
    const QMargins m = *m_slices;
    const QRectF r = target;
    const qreal sw = m_size.width(), sh = m_size.height();
    // Nine pieces: corners as they are, edges stretched one way, the middle both.
    const qreal xs[] = {0, static_cast<qreal>(m.left()), sw - m.right(), sw};
    const qreal ys[] = {0, static_cast<qreal>(m.top()), sh - m.bottom(), sh};
    // Margins are capped at half the target so opposite corners never overlap. With side margins
    // of 10, a 100 px target from x = 0 is cut at 10 and 90; a 12 px one gets 6 and 6, and its
    // empty middle is skipped below.
    const qreal left = qMin<qreal>(m.left(), r.width() / 2), right = qMin<qreal>(m.right(), r.width() / 2);
    const qreal top = qMin<qreal>(m.top(), r.height() / 2), bottom = qMin<qreal>(m.bottom(), r.height() / 2);
    const qreal xt[] = {r.left(), r.left() + left, r.right() - right, r.right()};
    const qreal yt[] = {r.top(), r.top() + top, r.bottom() - bottom, r.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF to(QPointF(xt[col], yt[row]), QPointF(xt[col + 1], yt[row + 1]));
            // Source rectangles count the pixmap's device pixels, hence the ratio; target
            // rectangles stay in logical units.
            const QRectF from(QPointF(xs[col] * ratio, ys[row] * ratio),
                              QPointF(xs[col + 1] * ratio, ys[row + 1] * ratio));
            if (to.width() > 0 && to.height() > 0 && from.width() > 0 && from.height() > 0)
                painter.drawPixmap(to, source, from);
        }
    }
}

}  // namespace tdl::ui
