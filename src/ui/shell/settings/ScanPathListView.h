#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedLayout;

namespace tdl::ui {

// A framed list of folders with Add and Remove buttons under it, as the
// folders-to-scan and the downloads tabs show them: one row per folder with
// a folder icon and its path as plain text, elided in the middle, the whole
// path as tool tip. Several rows can be selected; Remove (or Delete) is
// enabled while one is. An empty list shows `emptyText` in its place. The
// view only shows and reports; its tab changes the settings. Main thread.
class ScanPathListView final : public QWidget {
    Q_OBJECT
public:
    ScanPathListView(const QString& caption, QWidget* parent = nullptr);

    // Shows the paths in their order; the selection is cleared.
    void setPaths(const std::vector<std::string>& paths);
    void setEmptyText(const QString& text);
    // The selected rows, ascending.
    std::vector<std::size_t> selectedRows() const;
    // The entries of `paths` (the list shown) at the selected rows, in order.
    std::vector<std::string> selectedPaths(const std::vector<std::string>& paths) const;
    // Selects that row alone; a row past the end changes nothing.
    void selectRow(std::size_t row);

    QListWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QLabel* emptyLabel() const { return m_empty; }
    // The empty text stands where the list would be.
    bool showsEmptyText() const;

Q_SIGNALS:
    void addClicked();
    void removeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();

    QListWidget* m_list;
    QLabel* m_empty;
    QStackedLayout* m_stack;
    QPushButton* m_add;
    QPushButton* m_remove;
};

}  // namespace tdl::ui
