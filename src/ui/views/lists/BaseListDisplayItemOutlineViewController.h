#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"
#include "foundation/Executor.h"
#include "ui/views/lists/DisplayListOutlineViewConfig.h"
#include "ui/views/outline/CommonOutlineViewDelegate.h"

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace tdl::ui {

class BaseListDisplayItemOutlineViewControllerDataSource;
class CommonOutlineView;
class DisplayListOutlineViewConfigListener;

// The one controller behind every list: shows a list structure in a
// CommonOutlineView and answers its row questions from the configuration.
// Every structure change reloads the whole outline and expands it; the data
// source says which row to select afterwards. Return ticks through the
// configuration, Space previews or goes to the listener, and a burst of
// selection changes gives the listener one notice 0.1 s after the last one,
// on `mainQueue`'s clock. The data source and listener are not owned and are
// cleared by their owner (the presenter) before it goes. Main thread.
class BaseListDisplayItemOutlineViewController final : public QWidget, public CommonOutlineViewDelegate {
    Q_OBJECT
public:
    explicit BaseListDisplayItemOutlineViewController(std::shared_ptr<foundation::Executor> mainQueue,
                                                      QWidget* parent = nullptr);
    ~BaseListDisplayItemOutlineViewController() override;

    CommonOutlineView* outlineView() const { return m_outlineView; }
    QWidget* noElementsView() const { return m_noElementsView; }
    QLabel* noElementsLabel() const { return m_noElementsLabel; }

    BaseListDisplayItemOutlineViewControllerDataSource* dataSource() const { return m_dataSource; }
    // Selects the new data source's row at once when it gives one.
    void setDataSource(BaseListDisplayItemOutlineViewControllerDataSource* dataSource);
    const std::shared_ptr<displaylists::ListStructureDisplayItem>& structureToDisplay() const
    {
        return m_structureToDisplay;
    }
    // Moves the listener registration, reloads and selects the initial row.
    void setStructureToDisplay(std::shared_ptr<displaylists::ListStructureDisplayItem> structure);
    const std::shared_ptr<DisplayListOutlineViewConfig>& config() const { return m_config; }
    // Before the view is loaded (loadView); then applies hooks 4, 3 and 1.
    void setConfig(std::shared_ptr<DisplayListOutlineViewConfig> config);
    DisplayListOutlineViewConfigListener* listener() const { return m_listener; }
    void setListener(DisplayListOutlineViewConfigListener* listener) { m_listener = listener; }
    // Applies the configuration to the outline view.
    void loadView();

    std::shared_ptr<displaylists::BaseListDisplayItem> selectedItem() const;
    std::shared_ptr<displaylists::BaseListDisplayItem> selectedItemNeighbor() const;
    std::shared_ptr<displaylists::BaseListDisplayItem> parentOfSelectedItem() const;
    void takeFocus();
    void selectInitialRow();
    int prevRowsCount() const { return m_prevRowsCount; }
    void reloadStructure();
    void selectRow(int row);
    void scheduleSelectionNotice();
    void notifyThatSelectionDidChange();
    void listStructureChanged(displaylists::ListStructureDisplayItem& structure);
    void moveToNext();
    void moveToPrevious();

    // ---- CommonOutlineViewDelegate
    CellPainter* cellPainterForItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) override;
    TableRowView* rowViewForItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) override;
    qreal heightOfRowByItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) override;
    bool rowHeightFollowsItemClass() override;
    bool shouldSelectItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) override;
    bool isGroupItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) override;
    void outlineViewSelectionDidChange() override { scheduleSelectionNotice(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Relay;
    void updateNoElementsView();

    std::shared_ptr<foundation::Executor> m_mainQueue;
    CommonOutlineView* m_outlineView;
    QWidget* m_noElementsView;
    QLabel* m_noElementsLabel;
    BaseListDisplayItemOutlineViewControllerDataSource* m_dataSource = nullptr;
    std::shared_ptr<displaylists::ListStructureDisplayItem> m_structureToDisplay;
    std::shared_ptr<DisplayListOutlineViewConfig> m_config;
    DisplayListOutlineViewConfigListener* m_listener = nullptr;
    int m_prevRowsCount = 0;
    // Counts scheduled notices; a delayed notice runs only when it is the latest.
    std::uint64_t m_noticeGeneration = 0;
    std::shared_ptr<Relay> m_relay;
};

}  // namespace tdl::ui
