/*
 * Shows paths as rows, or a text in their place when there are none, and turns clicks and keys
 * into signals. A stacked layout holds both the list and the text, and setPaths picks one of them
 * after filling the list. A selected row is reported by its position: selectedPaths maps positions
 * back onto a vector, so the caller has to pass the same paths in the same order as in the last
 * setPaths. The Remove button's enabled state follows the selection and also decides whether the
 * delete keys work.
 */
#include "ui/shell/settings/ScanPathListView.h"

#include "ui/views/colors/Palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tdl::ui {

namespace {

// A tool tip that shows `text` as it is: tool tips guess rich text, so the
// text goes escaped inside markup of our own.
QString plainToolTip(const QString& text)
{
    // The pre style keeps runs of blanks in a folder name, which rich text would otherwise draw as
    // one.
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

QIcon folderIcon()
{
    // Looked up once, on the first call; the bundled image serves when the theme has no folder
    // icon.
    static const QIcon icon =
        QIcon::fromTheme(QStringLiteral("folder"), QIcon(QStringLiteral(":/tandrel/images/folder.svg")));
    return icon;
}

}  // namespace

ScanPathListView::ScanPathListView(const QString& caption, QWidget* parent)
    : QWidget(parent), m_list(new QListWidget), m_empty(new QLabel), m_add(new QPushButton(QStringLiteral("Add…"))),
      m_remove(new QPushButton(QStringLiteral("Remove")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(caption);
    title->setWordWrap(true);
    layout->addWidget(title);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("folderListFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    // A child widget does not fill its background by default; without this the white palette
    // colour would not show.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    frame->setPalette(white);
    m_stack = new QStackedLayout(frame);
    m_list->setObjectName(QStringLiteral("folderList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setTextElideMode(Qt::ElideMiddle);
    // Rows as wide as the list, so that long paths are elided, not scrolled.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setIconSize({16, 16});
    m_list->setAccessibleName(caption);
    m_list->installEventFilter(this);
    m_stack->addWidget(m_list);
    m_empty->setObjectName(QStringLiteral("emptyFolderListText"));
    // The text may contain a folder path, as the General tab's does, and must not be read as
    // markup.
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMargin(16);
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, Palette::hex(QStringLiteral("5c6066")));
    m_empty->setPalette(grey);
    m_stack->addWidget(m_empty);
    layout->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_add->setObjectName(QStringLiteral("addFolderButton"));
    m_remove->setObjectName(QStringLiteral("removeFolderButton"));
    m_remove->setEnabled(false);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &ScanPathListView::addClicked);
    connect(m_remove, &QPushButton::clicked, this, &ScanPathListView::removeClicked);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ScanPathListView::selectionChanged);
}

void ScanPathListView::setPaths(const std::vector<std::string>& paths)
{
    m_list->clear();
    for (const auto& path : paths) {
        const QString text = QString::fromStdString(path);
        // Item views draw their text as plain text.
        auto* item = new QListWidgetItem(folderIcon(), text, m_list);
        item->setToolTip(plainToolTip(text));
        // The width of 1 keeps a long path from making its row wider than the view, which would
        // defeat the elision; 24 is the row height.
        item->setSizeHint({1, 24});
    }
    m_stack->setCurrentWidget(paths.empty() ? static_cast<QWidget*>(m_empty) : m_list);
    // Called directly, so that Remove is updated even if clearing the list sends no selection
    // signal.
    selectionChanged();
}

void ScanPathListView::setEmptyText(const QString& text)
{
    m_empty->setText(text);
}

bool ScanPathListView::showsEmptyText() const
{
    return m_stack->currentWidget() == m_empty;
}

std::vector<std::size_t> ScanPathListView::selectedRows() const
{
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection model makes no promise of row order: choosing row 4 and then row 1 may give 4,
    // 1, sorted here to 1, 4.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::string> ScanPathListView::selectedPaths(const std::vector<std::string>& paths) const
{
    std::vector<std::string> chosen;
    for (const auto row : selectedRows())
        if (row < paths.size())
            chosen.push_back(paths[row]);
    return chosen;
}

void ScanPathListView::selectRow(std::size_t row)
{
    if (row >= static_cast<std::size_t>(m_list->count()))
        return;
    m_list->clearSelection();
    m_list->setCurrentRow(static_cast<int>(row), QItemSelectionModel::ClearAndSelect);
}

void ScanPathListView::selectionChanged()
{
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
}

bool ScanPathListView::eventFilter(QObject* watched, QEvent* event)
{
    // Both keys act as the Remove button and are swallowed. With nothing selected they go on to
    // the list as usual.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_remove->isEnabled()) {
            Q_EMIT removeClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tdl::ui
