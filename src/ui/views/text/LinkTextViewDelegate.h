#pragma once

class QUrl;

namespace tdl::ui {

class LinkTextView;

// Told about link clicks in a text container; held weakly.
class LinkTextViewDelegate {
public:
    virtual ~LinkTextViewDelegate() = default;
    // True when the delegate handled the click.
    virtual bool onLinkTextViewClickedOnLink(LinkTextView& container, const QUrl& link) = 0;
};

}  // namespace tdl::ui
