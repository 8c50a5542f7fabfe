#pragma once

#include "ui/shell/ButtonPresenterMode.h"

#include <QWidget>

#include <functional>

namespace tdl::ui {

class ButtonVCArrowLeftRight;
class ButtonVCStartOver;
class ButtonVCStartOverSmall;
class ButtonVCStopScan;
class ButtonVCStopScanSmall;
class ColoredView;

// The bar under the category sidebar: start over or stop (wide while the
// column is expanded, narrow while collapsed), a separator and the
// expand/collapse arrow. The buttons run the closures the coordinator gives;
// the arrow asks for the opposite form through expandStateRequested and
// waits to be told the new form. Main thread.
class ButtonViewController final : public QWidget {
    Q_OBJECT
public:
    explicit ButtonViewController(QWidget* parent = nullptr);

    void setRescanAction(std::function<void()> action) { m_rescanAction = std::move(action); }
    void setStopScanAction(std::function<void()> action) { m_stopScanAction = std::move(action); }
    void setMode(ButtonPresenterMode mode);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);

    ButtonVCStartOver& startOverButton() const { return *m_button; }
    ButtonVCStartOverSmall& smallRefreshButton() const { return *m_smallRefreshButton; }
    ButtonVCStopScan& stopScanButton() const { return *m_stopScanButton; }
    ButtonVCStopScanSmall& smallStopScanButton() const { return *m_smalStopScanButton; }
    ButtonVCArrowLeftRight& expandCollapseButton() const { return *m_expandCollapseButton; }

Q_SIGNALS:
    void expandStateRequested(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateButtons();
    void layoutButtons();

    ButtonVCStartOver* m_button;
    ButtonVCStartOverSmall* m_smallRefreshButton;
    ButtonVCStopScan* m_stopScanButton;
    ButtonVCStopScanSmall* m_smalStopScanButton;
    ButtonVCArrowLeftRight* m_expandCollapseButton;
    ColoredView* m_separator;
    bool m_isScanning = false;
    bool m_isAllButtonsHidden = false;
    bool m_isButtonsEnabled = true;
    bool m_isExpanded = true;
    std::function<void()> m_rescanAction;
    std::function<void()> m_stopScanAction;
};

}  // namespace tdl::ui
