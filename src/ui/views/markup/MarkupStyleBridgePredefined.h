#pragma once

#include "ui/views/markup/MarkupStyleBridge.h"

namespace tdl::ui {

// Ready-made bridges and paragraph styles. Main thread.
class MarkupStyleBridgePredefined {
public:
    MarkupStyleBridgePredefined() = delete;

    // The default paragraph style without tightening before truncation.
    static ParagraphStyle defaultParagraph();
    // The folder-access screen's text: centred, truncating the tail, in the
    // welcome text colour at 18 px, "b" in bold. Made on first read.
    static MarkupStyleBridge& grandAccessMarkupStyleBridge();
    static void setGrandAccessMarkupStyleBridge(const MarkupStyleBridge& bridge);
};

}  // namespace tdl::ui
