#pragma once

#include <QSplitter>

namespace tdl::ui {

// A splitter whose divider can be made zero-thick.
class CustomizedSplitView final : public QSplitter {
    Q_OBJECT
public:
    explicit CustomizedSplitView(QWidget* parent = nullptr);

    bool shouldHideDivider() const { return m_shouldHideDivider; }
    void setShouldHideDivider(bool hide);
    int dividerThickness() const { return handleWidth(); }
    // Moves the divider as a drag would, within the panes' limits.
    void setDividerPosition(int position) { moveSplitter(position, 1); }

private:
    bool m_shouldHideDivider = false;
    int m_normalThickness;
};

}  // namespace tdl::ui
