#pragma once

#include "ui/pages/preview/PreviewItem.h"
#include "ui/views/preview/FilePreviewReader.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace tdl::platform {
class MimeTypeService;
}

namespace tdl::ui {

// The preview pane's view: the preview area (a picture, the head of a text,
// or the file's large icon), then the file's name and a
// line with its type and size. A file named "*.m2ts" shows only its icon.
// The file is read through the shared preview reader when the pane is on
// screen; an item given earlier is read when it comes on screen. Main thread.
class PreviewPaneView final : public QWidget {
    Q_OBJECT
public:
    PreviewPaneView(std::shared_ptr<FilePreviewReader> reader,
                    std::shared_ptr<const platform::MimeTypeService> mimeTypes, QWidget* parent = nullptr);
    ~PreviewPaneView() override;

    void setPreviewItem(std::shared_ptr<PreviewItem> item);
    const std::shared_ptr<PreviewItem>& previewItem() const { return m_previewItem; }

    // What the preview area shows.
    enum class Shown {
        nothing,  // no item, or its file not read yet
        image,
        text,
        facts,    // the file's icon, and why it is not shown when it could not be read
        fileIcon  // the m2ts rule: the icon alone, nothing read
    };
    Shown shown() const { return m_shown; }
    QLabel* fileNameLabel() const { return m_fileNameLabel; }
    QLabel* fileInfoLabel() const { return m_fileInfoLabel; }
    // The picture's size as decoded (scaled), for a picture.
    QSize imageSize() const { return m_imageSize; }
    QString shownText() const;
    // Why the file is not shown, under its icon; empty for a file that was
    // read but has no preview of its kind.
    QString shownFacts() const;

    // The largest picture the pane decodes, in pixels.
    static QSize imageBound();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateLabels(const PreviewItem* item);
    void showContent(const PreviewContent& content);
    void clearPreview();

    std::shared_ptr<const platform::MimeTypeService> m_mimeTypes;
    FilePreviewReader::Channel m_reads;
    std::shared_ptr<PreviewItem> m_previewItem;
    Shown m_shown = Shown::nothing;
    QSize m_imageSize;
    QStackedWidget* m_previewContainerView = nullptr;
    QLabel* m_imageView = nullptr;  // a picture, or the file's icon
    QPlainTextEdit* m_textView = nullptr;
    QWidget* m_factsView = nullptr;
    QLabel* m_factsIcon = nullptr;
    QLabel* m_factsText = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLabel* m_fileInfoLabel = nullptr;
};

}  // namespace tdl::ui
