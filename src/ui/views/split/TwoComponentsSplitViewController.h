#pragma once

#include "foundation/PreferenceItem.h"
#include "ui/views/split/SplitViewConfigurator.h"
#include "ui/views/split/SplitViewPreferences.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tdl::ui {

class CustomizedSplitView;

// Every two-pane layout: a splitter with two container panes, a layout
// description (orientation, divider, pane limits) and a remembered divider
// position, stored as the first pane's share of the splitter in the user
// defaults. Only a finite share from 0 to 1, measured along the split (widths
// side by side, heights above each other) while the layout is shown and has a
// size, is ever stored; a stored value is clamped to 0..1 when read.
//
// Side by side with minimum widths, the first pane (the list) takes what the
// layout gains or loses, and when the layout is narrower than both minimums
// the second pane (the detail) is folded away until there is room again: the
// list keeps its room longer than the detail. Main thread.
class TwoComponentsSplitViewController final : public QWidget {
    Q_OBJECT
public:
    explicit TwoComponentsSplitViewController(QWidget* parent = nullptr);
    ~TwoComponentsSplitViewController() override;

    CustomizedSplitView& splitView() const { return *m_splitView; }
    QWidget& firstContainerView() const { return *m_firstContainerView; }
    QWidget& secondContainerView() const { return *m_secondContainerView; }
    bool isVertical() const { return m_isVertical; }

    void configure(const SplitViewConfigurator& configurator);
    // Binds the layout to one stored share and moves the divider to it (at
    // once when the layout has its size, else when it first gets one).
    void applyRatioPreference(SplitViewPreferences preference);
    void storeDividerRatio();
    void deactivateAllConstraints();
    // False while the first pane has a fixed size.
    bool isDividerDraggable() const { return !m_fixedFirst; }
    // The second pane is folded away for want of room.
    bool isSecondPaneFolded() const { return m_secondFolded; }
    foundation::PreferenceItem<double>* ratioPreferenceItem() const { return m_ratioPreferenceItem.get(); }

    static const char* keyOf(SplitViewPreferences preference);
    static double defaultRatioOf(SplitViewPreferences preference);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int extentOf(const QWidget& widget) const;
    void applyPendingRatio();
    void foldSecondPaneWhenCramped();

    CustomizedSplitView* m_splitView;
    QWidget* m_firstContainerView;
    QWidget* m_secondContainerView;
    bool m_isVertical = true;
    bool m_fixedFirst = false;
    // Minimum widths side by side (0: no folding) and whether the second pane is folded.
    int m_foldBelow = 0;
    bool m_secondFolded = false;
    std::unique_ptr<foundation::PreferenceItem<double>> m_ratioPreferenceItem;
    std::optional<double> m_pendingRatio;
    bool m_restoring = false;
};

}  // namespace tdl::ui
