#pragma once

#include "ui/shell/PreviewFile.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/preview/FilePreviewReader.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace tdl::ui {

// The application's own preview window (a tool window beside the main
// window): the files the lists hand in, one at a time, read by the preview
// reader it shares with the pages' preview pane (bounded, nothing followed, a
// link, FIFO, device or folder described and never opened for reading). An
// answer for a file that is no longer the current one is dropped. It never
// runs or opens the file elsewhere. Main thread.
class PreviewWindowController final : public PreviewWindowAccess {
public:
    explicit PreviewWindowController(std::shared_ptr<FilePreviewReader> reader);
    ~PreviewWindowController() override;

    void setFileItemByPath(const std::string& path) override;
    void setFileItemsByPaths(const std::vector<std::string>& paths);
    const std::vector<PreviewFile>& items() const { return m_items; }
    // Opens the window when it is hidden (reading its file), closes it when
    // it is shown.
    void showPreviewPanel();
    // The lists' way to it: the same as showPreviewPanel.
    void togglePreviewPanel() override { showPreviewPanel(); }
    bool isPanelVisible() const;
    void closePanel();
    QWidget* panel() const { return m_panel; }
    // The current file's content, once read.
    const std::optional<PreviewContent>& content() const { return m_content; }
    // Keys other than Space go to the main window's focused widget.
    void setKeyForwarding(std::function<QWidget*()> focusedWidgetOfMainWindow);
    // The window the panel belongs to: it stays above it (a transient tool
    // window), first opens centred over it, and keeps where the user moved it.
    void setTransientParent(QWidget* mainWindow);

    // The largest picture the window decodes, in pixels.
    static QSize imageBound() { return {1024, 1024}; }

private:
    void reload();
    void show(const PreviewContent& content);

    FilePreviewReader::Channel m_reads;
    std::vector<PreviewFile> m_items;
    std::optional<PreviewContent> m_content;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_mainWindow;
    bool m_placed = false;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
};

}  // namespace tdl::ui
