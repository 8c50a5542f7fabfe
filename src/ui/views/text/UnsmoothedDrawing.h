#pragma once

#include <QFont>
#include <QPainter>

#include <utility>

namespace tdl::ui {

// Text drawn without font smoothing: a font that renders its glyphs unblended.
inline QFont unsmoothedFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Switches font smoothing off for what the painter draws next; nothing without a painter.
inline void disableFontSmoothing(QPainter* painter)
{
    if (!painter)
        return;
    painter->setRenderHint(QPainter::TextAntialiasing, false);
    painter->setFont(unsmoothedFont(painter->font()));
}

// Runs `draw` between a save and a restore of the painter's state, so
// settings made inside do not reach what is drawn later; without a painter it
// just runs.
template <typename Draw> void withSavedGraphicsState(QPainter* painter, Draw&& draw)
{
    if (painter)
        painter->save();
    std::forward<Draw>(draw)(painter);
    if (painter)
        painter->restore();
}

// For widgets that draw all their text unsmoothed: keeps the widget's font
// unsmoothed whatever font it is given.
template <typename Widget> void keepUnsmoothed(Widget& widget)
{
    if (widget.font().styleStrategy() != QFont::NoAntialias)
        widget.setFont(unsmoothedFont(widget.font()));
}

}  // namespace tdl::ui
