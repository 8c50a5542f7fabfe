#pragma once

#include "ui/views/toolbar/ToolbarItem.h"

#include <QPainterPath>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QToolButton;

namespace tdl::ui {

class ToolbarViewDelegate;

// The tab band of the settings window: one icon-above-title button per item,
// 80 x 60 px, 10 px apart from the left, resting on the band's bottom edge;
// the chosen tab is drawn as a raised tab joining the band's baseline. Each
// button's tag is its index. The delegate (held weakly) is told every
// selection. Main thread.
class ToolbarView final : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarView(QWidget* parent = nullptr);
    ~ToolbarView() override;

    std::shared_ptr<ToolbarViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ToolbarViewDelegate>& delegate) { m_delegate = delegate; }

    const std::optional<std::vector<ToolbarItem>>& items() const { return m_items; }
    // Rebuilds the buttons and selects the first one.
    void setItems(std::optional<std::vector<ToolbarItem>> items);
    // An index past the last button changes nothing.
    void selectTab(std::size_t index);

    const std::vector<QToolButton*>& buttons() const { return m_buttons; }
    QToolButton* selectedButton() const { return m_selectedButton; }
    // The outline of the selected tab, in the view's coordinates.
    QPainterPath tabOutline() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildButtons();
    void tabAction(QToolButton* sender);
    void select(QToolButton* button);
    void placeButtons();

    std::weak_ptr<ToolbarViewDelegate> m_delegate;
    std::optional<std::vector<ToolbarItem>> m_items;
    std::vector<QToolButton*> m_buttons;
    QToolButton* m_selectedButton = nullptr;
};

}  // namespace tdl::ui
