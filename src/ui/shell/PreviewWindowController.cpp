/*
 * Shows the first of the given files in a small tool window. Each change of files goes through
 * reload, which sets the title at once but starts a read only while the panel is visible.
 * m_content stays empty until something has been shown for the current file, and showPreviewPanel
 * goes by that to decide whether opening must load it.
 */
#include "ui/shell/PreviewWindowController.h"
#include "ui/views/text/VisibleText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace tdl::ui {

namespace {

// The preview window: Space closes it, other keys go to the main window.
class PreviewPanel final : public QWidget {
public:
    std::function<QWidget*()> forward;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape closes the panel too. Hiding keeps the widget and what it shows for the next
        // opening.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        // Without a forward function, or when it returns null, the key gets the default handling.
        if (forward)
            if (QWidget* target = forward()) {
                // sendEvent delivers before it returns, so a copy on the stack lives long enough.
                QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
                QCoreApplication::sendEvent(target, &copy);
                return;
            }
        QWidget::keyPressEvent(event);
    }
};

}  // namespace

PreviewWindowController::PreviewWindowController(std::shared_ptr<FilePreviewReader> reader) : m_reads(std::move(reader))
{
    auto* panel = new PreviewPanel;
    panel->setObjectName(QStringLiteral("previewPanel"));
    panel->setWindowFlag(Qt::Tool);
    panel->setWindowTitle(QStringLiteral("Preview"));
    panel->resize(520, 560);
    auto* layout = new QVBoxLayout(panel);
    m_title = new QLabel;
    // File names and contents may hold markup characters, which a label could otherwise render as
    // rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter);
    m_body = new QLabel;
    m_body->setTextFormat(Qt::PlainText);
    m_body->setAlignment(Qt::AlignCenter);
    m_body->setWordWrap(true);
    m_body->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_title);
    layout->addWidget(m_body, 1);
    m_panel = panel;
}

PreviewWindowController::~PreviewWindowController()
{
    // Null if a parent window has already deleted the panel, and the delete then does nothing.
    delete m_panel.data();
}

void PreviewWindowController::setKeyForwarding(std::function<QWidget*()> focusedWidgetOfMainWindow)
{
    // The cast holds because the constructor is the one place that sets m_panel, and it stores a
    // PreviewPanel.
    static_cast<PreviewPanel*>(m_panel.data())->forward = std::move(focusedWidgetOfMainWindow);
}

void PreviewWindowController::setFileItemByPath(const std::string& path)
{
    setFileItemsByPaths({path});
}

void PreviewWindowController::setFileItemsByPaths(const std::vector<std::string>& paths)
{
    m_items.clear();
    for (const auto& path : paths)
        m_items.emplace_back(path);
    reload();
}

void PreviewWindowController::setTransientParent(QWidget* mainWindow)
{
    m_mainWindow = mainWindow;
    // setParent hides a widget, so it is skipped when the parent is already right. Tool is passed
    // again because the flags given replace the old ones, and without a window flag the panel
    // would be embedded in the main window.
    if (m_panel && mainWindow && m_panel->parentWidget() != mainWindow)
        m_panel->setParent(mainWindow, m_panel->windowFlags() | Qt::Tool);
}

bool PreviewWindowController::isPanelVisible() const
{
    return m_panel && m_panel->isVisible();
}

void PreviewWindowController::showPreviewPanel()
{
    // Works as a toggle: a call while the panel is up hides it.
    if (isPanelVisible()) {
        m_panel->hide();
        return;
    }
    if (!m_placed && m_mainWindow) {
        // Once, over the main window; afterwards it opens where it was left.
        m_placed = true;
        QRect place = m_panel->frameGeometry();
        place.moveCenter(m_mainWindow->frameGeometry().center());
        m_panel->move(place.topLeft());
    }
    m_panel->show();
    m_panel->raise();
    // Comes after show, since reload reads nothing for a hidden panel. Content already shown for
    // the current file is kept.
    if (!m_content)
        reload();
}

void PreviewWindowController::closePanel()
{
    if (isPanelVisible())
        m_panel->hide();
}

void PreviewWindowController::reload()
{
    m_reads.clear();
    // Emptied for a hidden panel too, so that the next opening knows it has to read.
    m_content.reset();
    if (m_items.empty()) {
        m_title->clear();
        m_body->clear();
        return;
    }
    // Further items are kept in m_items but not shown.
    const PreviewFile& item = m_items.front();
    m_title->setText(visibleText(QString::fromStdString(item.previewItemTitle())));
    // Setting a text also drops a pixmap left from the previous file.
    m_body->setText(QString());
    const auto path = item.previewItemPath();
    if (!path) {
        // Stores a content even here, so opening the panel does not reload a file that has nothing
        // to read.
        show(PreviewContent{});
        return;
    }
    // A hidden window reads nothing: the lists hand it every row they move
    // to, and opening it reads the file it holds then.
    if (!isPanelVisible())
        return;
    m_reads.read(*path, imageBound(), [this](const PreviewContent& content) { show(content); });
}

void PreviewWindowController::show(const PreviewContent& content)
{
    m_content = content;
    switch (content.kind) {
    case PreviewContent::Kind::image:
        // Fits the image into 480 by 480 and keeps its proportions: 960 by 240 becomes 480 by 120,
        // and a small 100 by 50 is enlarged to 480 by 240.
        m_body->setPixmap(
            QPixmap::fromImage(content.image.scaled(480, 480, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        break;
    case PreviewContent::Kind::text:
        m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_body->setText(content.text);
        break;
    case PreviewContent::Kind::facts:
    case PreviewContent::Kind::none:
        m_body->setAlignment(Qt::AlignCenter);
        m_body->setText(content.facts);
        break;
    }
}

}  // namespace tdl::ui
