#include "ui/views/text/UneditableTextView.h"

namespace tdl::ui {

UneditableTextView::UneditableTextView(QWidget* parent) : QTextBrowser(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Links answer the mouse; text cannot be selected, so dragging shows nothing.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
}

}  // namespace tdl::ui
