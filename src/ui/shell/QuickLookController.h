#pragma once

#include "foundation/Executor.h"
#include "ui/shell/FileQLItem.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace tdl::ui {

// What the preview shows of a file, read on a worker: a picture, the head of
// a text, or only the file's facts.
struct PreviewContent {
    enum class Kind {
        none,
        image,
        text,
        facts
    };
    Kind kind = Kind::none;
    QImage image;
    QString text;
    QString facts;  // kind, size
};

// The application's own preview window (a tool window beside the main
// window): the files the lists hand in, one at a time. The file is read on a
// worker with every read bounded and nothing followed: a link, a FIFO, a
// device or a folder is described, never opened for reading; a picture is
// decoded under an allocation limit; a text shows its first 16 KiB. An answer
// for a file that is no longer the current one is dropped. It never runs or
// opens the file elsewhere. Main thread, except the reads.
class QuickLookController final {
public:
    QuickLookController(std::shared_ptr<foundation::SerialExecutor> worker,
                        std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~QuickLookController();

    void setFileItemByPath(const std::string& path);
    void setFileItemsByPaths(const std::vector<std::string>& paths);
    const std::vector<FileQLItem>& items() const { return m_items; }
    // Opens the window when it is hidden, closes it when it is shown.
    void showPreviewPanel();
    bool isPanelVisible() const;
    void closePanel();
    QWidget* panel() const { return m_panel; }
    // The current file's content, once read.
    const std::optional<PreviewContent>& content() const { return m_content; }
    // Keys other than Space go to the main window's focused widget.
    void setKeyForwarding(std::function<QWidget*()> focusedWidgetOfMainWindow);

    // Reads what the preview shows of a file. Bounded, follows no link. Any thread.
    static PreviewContent readPreview(const std::string& path);

private:
    void reload();
    void show(const PreviewContent& content);

    std::shared_ptr<foundation::SerialExecutor> m_worker;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    std::vector<FileQLItem> m_items;
    std::optional<PreviewContent> m_content;
    std::uint64_t m_generation = 0;
    QPointer<QWidget> m_panel;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tdl::ui
