#pragma once

class QUrl;

namespace tdl::ui {

class BXTextViewContainer;

// Told about link clicks in a text container; held weakly.
class BXTextViewContainerDelegate {
public:
    virtual ~BXTextViewContainerDelegate() = default;
    // True when the delegate handled the click.
    virtual bool onBXTextViewContainerClickedOnLink(BXTextViewContainer& container, const QUrl& link) = 0;
};

}  // namespace tdl::ui
