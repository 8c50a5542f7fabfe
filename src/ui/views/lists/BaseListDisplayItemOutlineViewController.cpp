/*
 * Drives one list pane. A structure comes in through setStructureToDisplay(), fills the outline
 * view, and the outline view then asks back through the delegate methods, which pass its questions
 * on to the configuration. Both a new structure and a change notice from the current one go
 * through reloadStructure(), which asks the data source for the row to select. Selection changes
 * travel the other way: they are collected by scheduleSelectionNotice() and reach the listener as
 * one delayed call. setConfig() has to come before loadView(), because loadView() applies the
 * configuration it finds at that moment.
 */
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"

#include "ui/views/threads/MainThread.h"

#include "ui/views/lists/BaseListDisplayItemOutlineViewControllerDataSource.h"
#include "ui/views/lists/DisplayListOutlineViewConfigListener.h"
#include "ui/views/outline/CellPainter.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <chrono>

namespace tdl::ui {

using displaylists::BaseListDisplayItem;
using displaylists::ListStructureDisplayItem;

// The controller's face towards objects that hold it weakly: the structure's
// listener list and the outline view's events delegate. Dies with the
// controller, so late calls find nothing.
class BaseListDisplayItemOutlineViewController::Relay final : public displaylists::ListStructureDisplayItemListener,
                                                              public MoveEventsProtocol {
public:
    explicit Relay(BaseListDisplayItemOutlineViewController& owner) : m_owner(owner) {}
    void listStructureChanged(ListStructureDisplayItem& structure) override { m_owner.listStructureChanged(structure); }
    void moveToNext() override { m_owner.moveToNext(); }
    void moveToPrevious() override { m_owner.moveToPrevious(); }
    // Lets a delayed notice that has locked the relay reach the controller's generation counter.
    BaseListDisplayItemOutlineViewController& owner() { return m_owner; }

private:
    BaseListDisplayItemOutlineViewController& m_owner;
};

BaseListDisplayItemOutlineViewController::BaseListDisplayItemOutlineViewController(
    std::shared_ptr<foundation::Executor> mainQueue, QWidget* parent)
    : QWidget(parent), m_mainQueue(std::move(mainQueue)), m_outlineView(new CommonOutlineView(this)),
      m_noElementsView(new QWidget(this)), m_noElementsLabel(new QLabel(m_noElementsView)),
      m_config(std::make_shared<DisplayListOutlineViewConfig>()), m_relay(std::make_shared<Relay>(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the outline view is in the layout. The empty-list view is a sibling laid over it, so
    // its geometry is set by hand.
    layout->addWidget(m_outlineView);
    m_outlineView->setOutlineDelegate(this);
    m_outlineView->setTypeSelectEnabled(false);
    m_outlineView->setEventsDelegate(std::static_pointer_cast<MoveEventsProtocol>(m_relay));

    // The empty-list text is the configuration's, shown as it is written.
    m_noElementsLabel->setTextFormat(Qt::PlainText);
    m_noElementsLabel->setAlignment(Qt::AlignCenter);
    m_noElementsLabel->setWordWrap(true);
    auto* emptyLayout = new QVBoxLayout(m_noElementsView);
    emptyLayout->addWidget(m_noElementsLabel);
    // Without a filled background the outline view underneath would show through around the text.
    m_noElementsView->setAutoFillBackground(true);
    m_noElementsView->hide();
}

BaseListDisplayItemOutlineViewController::~BaseListDisplayItemOutlineViewController()
{
    // The outline view is a child widget, deleted by the QWidget base after this class's own
    // members are gone, so it must lose its delegate first.
    m_outlineView->setOutlineDelegate(nullptr);
    if (m_structureToDisplay)
        m_structureToDisplay->listeners().remove(m_relay.get());
}

void BaseListDisplayItemOutlineViewController::setConfig(std::shared_ptr<DisplayListOutlineViewConfig> config)
{
    // A null configuration becomes a default one. m_config is therefore never null, which the
    // other methods rely on when they use it unchecked.
    m_config = config ? std::move(config) : std::make_shared<DisplayListOutlineViewConfig>();
}

void BaseListDisplayItemOutlineViewController::loadView()
{
    m_config->configure(*m_outlineView);
    if (const auto& text = m_config->emptyListText())
        m_noElementsLabel->setText(*text);
    // Written after configure(), so this colour replaces a Base colour set there. The palette is
    // copied first to keep its other roles.
    if (const auto color = m_config->backgroundColor()) {
        QPalette palette = m_outlineView->palette();
        palette.setColor(QPalette::Base, *color);
        m_outlineView->setPalette(palette);
    }
}

void BaseListDisplayItemOutlineViewController::setDataSource(
    BaseListDisplayItemOutlineViewControllerDataSource* dataSource)
{
    // Null only clears the pointer; later reloads then select no row by themselves.
    m_dataSource = dataSource;
    if (m_dataSource) {
        const int row = m_dataSource->rowToSelect(m_outlineView, *this);
        if (row >= 0)
            selectRow(row);
    }
}

void BaseListDisplayItemOutlineViewController::setStructureToDisplay(
    std::shared_ptr<ListStructureDisplayItem> structure)
{
    // The relay must leave the old structure's list while the pointer to that structure is still
    // held. A null new structure is allowed and just leaves the relay unregistered.
    if (m_structureToDisplay)
        m_structureToDisplay->listeners().remove(m_relay.get());
    m_structureToDisplay = std::move(structure);
    if (m_structureToDisplay)
        m_structureToDisplay->listeners().add(
            std::static_pointer_cast<displaylists::ListStructureDisplayItemListener>(m_relay));
    // Read again for each structure and before the reload, so it overrides an indentation that
    // configure() has set.
    m_outlineView->setIndentationPerLevel(m_config->indentationPerLevel());
    reloadStructure();
    // reloadStructure() has already asked the data source, but only this call falls back to the
    // first selectable row.
    selectInitialRow();
}

void BaseListDisplayItemOutlineViewController::reloadStructure()
{
    // Must come first: the row count, the empty-list view and the data source's row numbers below
    // all refer to the rebuilt rows.
    m_outlineView->reloadData(m_structureToDisplay.get());
    updateNoElementsView();
    const int rootRows = m_outlineView->flatModel().numberOfRootRows();
    // Going from 3 root rows to 0 tells the listener at once, without the 0.1 s delay; going from
    // 0 to 0 tells it nothing. The old count is therefore replaced only after this test.
    if (rootRows == 0 && m_prevRowsCount != 0 && m_listener)
        m_listener->outlineSelectionDidChange();  // the selection vanished with the rows
    m_prevRowsCount = rootRows;
    if (m_dataSource) {
        const int row = m_dataSource->rowToSelect(m_outlineView, *this);
        if (row >= 0)
            selectRow(row);
    }
}

void BaseListDisplayItemOutlineViewController::updateNoElementsView()
{
    if (!m_config->emptyListText())
        return;
    m_noElementsLabel->setText(*m_config->emptyListText());
    // A pane with no structure yet does not count as empty, so the text appears only once a
    // structure without root rows is set.
    const bool empty = m_structureToDisplay && m_outlineView->flatModel().numberOfRootRows() == 0;
    if (empty) {
        m_noElementsView->setGeometry(rect());
        m_noElementsView->show();
        // The outline view is a sibling covering the same area, so the text has to be brought to
        // the front.
        m_noElementsView->raise();
    } else {
        m_noElementsView->hide();
    }
}

void BaseListDisplayItemOutlineViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_noElementsView->setGeometry(rect());
}

void BaseListDisplayItemOutlineViewController::selectInitialRow()
{
    if (m_dataSource) {
        const int row = m_dataSource->rowToSelect(m_outlineView, *this);
        if (row >= 0) {
            selectRow(row);
            return;
        }
    }
    // Without a row from the data source, the first row that the configuration accepts is taken.
    // If row 0 is a heading it refuses and row 1 is accepted, row 1 is selected; if none is
    // accepted, the selection is left as it is.
    for (int row = 0; row < m_outlineView->numberOfRows(); ++row) {
        auto item = m_outlineView->itemAtRow(row);
        if (item && m_config->shouldSelectItem(item, *m_outlineView)) {
            selectRow(row);
            return;
        }
    }
}

void BaseListDisplayItemOutlineViewController::selectRow(int row)
{
    m_outlineView->selectRow(row);
    m_outlineView->scrollRowToVisible(row);
}

std::shared_ptr<BaseListDisplayItem> BaseListDisplayItemOutlineViewController::selectedItem() const
{
    return m_outlineView->itemAtRow(m_outlineView->selectedRow());
}

std::shared_ptr<BaseListDisplayItem> BaseListDisplayItemOutlineViewController::selectedItemNeighbor() const
{
    const int row = m_outlineView->selectedRow();
    // Prefers the row above: row 5 gives row 4, while row 0 gives row 1. With no selection (-1) it
    // asks for row 0.
    return m_outlineView->itemAtRow(row >= 1 ? row - 1 : row + 1);
}

std::shared_ptr<BaseListDisplayItem> BaseListDisplayItemOutlineViewController::parentOfSelectedItem() const
{
    auto item = selectedItem();
    return item ? m_outlineView->parentForItem(item.get()) : nullptr;
}

void BaseListDisplayItemOutlineViewController::takeFocus()
{
    if (window() && m_outlineView->isVisible())
        m_outlineView->setFocus(Qt::OtherFocusReason);
}

void BaseListDisplayItemOutlineViewController::scheduleSelectionNotice()
{
    // Each call makes the earlier pending notices stale. Changes at 0, 40 and 80 ms take
    // generations 1, 2 and 3; the callbacks at 100 and 140 ms see 3 and do nothing, and the one at
    // 180 ms tells the listener.
    const std::uint64_t generation = ++m_noticeGeneration;
    if (!m_mainQueue)
        return;
    // The controller may be deleted during the delay, so the callback holds the relay weakly
    // instead of capturing `this`.
    std::weak_ptr<Relay> relay = m_relay;
    m_mainQueue->asyncAfter(std::chrono::milliseconds(100), [relay, generation] {
        if (auto alive = relay.lock()) {
            if (alive->owner().m_noticeGeneration == generation)
                alive->owner().notifyThatSelectionDidChange();
        }
    });
}

void BaseListDisplayItemOutlineViewController::notifyThatSelectionDidChange()
{
    if (m_listener)
        m_listener->outlineSelectionDidChange();
}

void BaseListDisplayItemOutlineViewController::listStructureChanged(ListStructureDisplayItem& structure)
{
    assertMainThread("BaseListDisplayItemOutlineViewController::listStructureChanged");
    // A notice from a structure that is no longer displayed must not reload the current one.
    if (&structure != m_structureToDisplay.get())
        return;
    reloadStructure();
    // Only a reload that leaves no row selected falls back to the initial row, so an existing
    // selection is not moved.
    if (m_outlineView->selectedRow() < 0)
        selectInitialRow();
}

void BaseListDisplayItemOutlineViewController::moveToNext()
{
    if (m_listener)
        m_listener->moveToNext();
}

void BaseListDisplayItemOutlineViewController::moveToPrevious()
{
    if (m_listener)
        m_listener->moveToPrevious();
}

void BaseListDisplayItemOutlineViewController::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The item is null when no row is selected; the configuration has to cope with that. The
        // key is accepted either way, so it does not go on to the parent widget.
        m_config->enterKeyPressed(selectedItem());
        event->accept();
        return;
    case Qt::Key_Space:
        if (m_config->forwardsSpaceKeyToListener()) {
            if (m_listener)
                m_listener->spaceKeyPressed();
        } else {
            m_config->showPreview(selectedItem());
        }
        event->accept();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

CellPainter* BaseListDisplayItemOutlineViewController::cellPainterForItem(
    const std::shared_ptr<BaseListDisplayItem>& item)
{
    // Null items are stopped here and for row views, whereas heights, selectability and group
    // questions pass them on to the configuration.
    return item ? m_config->view(item, *m_outlineView) : nullptr;
}

TableRowView* BaseListDisplayItemOutlineViewController::rowViewForItem(const std::shared_ptr<BaseListDisplayItem>& item)
{
    return item ? m_config->rowView(item, *m_outlineView) : nullptr;
}

qreal BaseListDisplayItemOutlineViewController::heightOfRowByItem(const std::shared_ptr<BaseListDisplayItem>& item)
{
    return m_config->heightOfRow(item);
}

bool BaseListDisplayItemOutlineViewController::rowHeightFollowsItemClass()
{
    return m_config->heightFollowsItemClass();
}

bool BaseListDisplayItemOutlineViewController::shouldSelectItem(const std::shared_ptr<BaseListDisplayItem>& item)
{
    return m_config->shouldSelectItem(item, *m_outlineView);
}

bool BaseListDisplayItemOutlineViewController::isGroupItem(const std::shared_ptr<BaseListDisplayItem>& item)
{
    return m_config->isGroupItem(item);
}

}  // namespace tdl::ui
