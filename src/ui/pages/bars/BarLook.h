#pragma once

class QAbstractButton;
class QWidget;

namespace tdl::ui {

// The looks the page bars share. Main thread.

// Fills the widget's background with the white of the pages' content views.
void fillWithContentBackground(QWidget& widget);
// The blue of the bars' text buttons ("2467c2", darker "103875" while pressed).
void colourAsLinkButton(QAbstractButton& button);

}  // namespace tdl::ui
