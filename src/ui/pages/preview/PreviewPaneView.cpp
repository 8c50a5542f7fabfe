/*
 * Shows one file at a time in a stack of five pages, above a name line and a type and size line.
 * setPreviewItem fills the labels at once, then either shows the icon of an m2ts file or blanks
 * the area and, if the pane is visible and the item has a path, requests the content. The answer
 * reaches showContent, which picks the page and records it in m_shown. showEvent relies on that
 * field to tell whether a stored item still has to be read, and the text getters use it to ignore
 * leftovers in hidden widgets.
 */
#include "ui/pages/preview/PreviewPaneView.h"
#include "ui/views/text/VisibleText.h"

#include "categories/kinds/MimeKind.h"
#include "foundation/FileSize.h"
#include "platform/api/MimeTypeService.h"
#include "ui/views/cells/FileIconCache.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/Palette.h"
#include "ui/views/fonts/FontsFactory.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tdl::ui {

namespace {

constexpr int kIconSize = 128;

// These values are the indexes of the stacked widget's pages, so they must follow the order of the
// addWidget calls in the constructor. The casts to PictureView also depend on picturePage being
// that widget.
enum Page {
    blankPage = 0,
    picturePage,
    textPage,
    factsPage,
    iconPage
};

// A one-line plain-text label that shortens its text in the middle when it
// does not fit, so a long file name never widens the pane.
class ElidingLabel final : public QLabel {
public:
    ElidingLabel()
    {
        setTextFormat(Qt::PlainText);
        // Ignored makes the layout disregard the text's width, so the label takes whatever width
        // the pane has; the height stays at the size hint.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        // Only the painted text is shortened, and afresh at each paint, so it follows a resize
        // while text() still returns the whole string.
        painter.drawText(contentsRect(), int(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

// A picture drawn as large as it fits, centred, never enlarged.
class PictureView final : public QWidget {
public:
    void setImage(QImage image)
    {
        m_image = std::move(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_image.isNull())
            return;
        // Divides by the pixel ratio to get the size in widget units: a 1024x512 image with a
        // ratio of 2 counts as 512x256.
        QSize size = m_image.size() / m_image.devicePixelRatio();
        // Shrinks only when a side is too long. An image of 1024x512 in a 512x512 view becomes
        // 512x256 and is drawn at (0, 128); one of 100x100 keeps its size.
        if (size.width() > width() || size.height() > height())
            size.scale(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
};

// A type from the name alone: the pane never reads the disk on the main
// thread, and its rows are files, so the only question MimeKind would ask of
// the file system (is it a folder) has no answer here.
class NameOnlyAttributes final : public platform::FileAttributeReader {
public:
    // Each query gets a fixed empty answer, so a type lookup that asks for attributes causes no
    // file access through this reader.
    std::optional<platform::FileStatus> status(const std::string&) const override { return std::nullopt; }
    std::vector<std::string> extendedAttributeNames(const std::string&) const override { return {}; }
    bool hasExtendedAttribute(const std::string&, const std::string&) const override { return false; }
    std::optional<platform::InodeFlags> inodeFlags(const std::string&) const override { return std::nullopt; }
    std::optional<platform::FileSystemSpace> fileSystemSpace(const std::string&) const override { return std::nullopt; }
};

QLabel* colouredLabel(QLabel* label, const char* hex, qreal size)
{
    // A QLabel detects rich text by default; plain text keeps markup in a file name or message
    // from being interpreted.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    // WindowText is the role that ElidingLabel reads in its own paintEvent, so the colour works
    // for both kinds of label.
    palette.setColor(QPalette::WindowText, Palette::hex(QString::fromLatin1(hex)));
    label->setPalette(palette);
    label->setFont(FontsFactory::fontWithName(FontsFactory::FontName::helveticaNeue, size));
    return label;
}

}  // namespace

QSize PreviewPaneView::imageBound()
{
    return {1024, 1024};
}

PreviewPaneView::PreviewPaneView(std::shared_ptr<FilePreviewReader> reader,
                                 std::shared_ptr<const platform::MimeTypeService> mimeTypes, QWidget* parent)
    : QWidget(parent), m_mimeTypes(std::move(mimeTypes)), m_reads(std::move(reader))
{
    setObjectName(QStringLiteral("PreviewPaneView"));
    // Without this a child widget does not fill itself with its palette's Window colour, and the
    // background set below would not show.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, AppColors::contentBackground());
    setPalette(background);

    m_previewContainerView = new QStackedWidget;
    // The empty widget becomes index 0, the blank page that clearPreview returns to.
    m_previewContainerView->addWidget(new QWidget);
    auto* picture = new PictureView;
    m_previewContainerView->addWidget(picture);
    m_textView = new QPlainTextEdit;
    m_textView->setReadOnly(true);
    m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setFont(QFont(QStringLiteral("monospace"), 9));
    // Text can still be selected with the mouse, but a click does not take the keyboard focus away
    // from another widget.
    m_textView->setFocusPolicy(Qt::NoFocus);
    m_textView->document()->setDocumentMargin(10);
    QPalette paper = m_textView->palette();
    paper.setColor(QPalette::Base, Palette::hex(QStringLiteral("F7F7F9")));
    paper.setColor(QPalette::Text, Palette::hex(QStringLiteral("363636")));
    m_textView->setPalette(paper);
    m_previewContainerView->addWidget(m_textView);

    m_factsView = new QWidget;
    auto* factsLayout = new QVBoxLayout(m_factsView);
    // This stretch and the equal one at the end keep the icon and its message together at
    // mid-height.
    factsLayout->addStretch(1);
    m_factsIcon = new QLabel;
    m_factsIcon->setAlignment(Qt::AlignCenter);
    m_factsText = colouredLabel(new QLabel, "484848", 12);
    m_factsText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_factsText->setWordWrap(true);
    factsLayout->addWidget(m_factsIcon);
    factsLayout->addWidget(m_factsText);
    factsLayout->addStretch(1);
    m_previewContainerView->addWidget(m_factsView);

    m_imageView = new QLabel;
    m_imageView->setAlignment(Qt::AlignCenter);
    m_previewContainerView->addWidget(m_imageView);

    m_fileNameLabel = colouredLabel(new ElidingLabel, "363636", 13);
    m_fileInfoLabel = colouredLabel(new ElidingLabel, "484848", 11);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->setSpacing(4);
    // The stretch factor gives spare height to the preview area; the two labels have a fixed
    // height.
    layout->addWidget(m_previewContainerView, 1);
    layout->addSpacing(6);
    layout->addWidget(m_fileNameLabel);
    layout->addWidget(m_fileInfoLabel);

    // The same state that updateLabels gives for a null item, so a new pane looks like one with no
    // selection.
    m_fileNameLabel->setText(QStringLiteral("-"));
    m_fileInfoLabel->setText(QString());
}

PreviewPaneView::~PreviewPaneView() = default;

void PreviewPaneView::setPreviewItem(std::shared_ptr<PreviewItem> item)
{
    // Stored before any early return, because showEvent takes the item from here when the pane
    // appears later.
    m_previewItem = std::move(item);
    updateLabels(m_previewItem.get());
    if (m_previewItem && FilePreviewReader::isM2ts(m_previewItem->previewItemURL())) {
        // Clears the channel used for the previous item, since this branch shows an icon and
        // starts no read of its own.
        m_reads.clear();
        m_imageView->setPixmap(FileIconCache::shared()
                                   .iconForPath(QString::fromStdString(m_previewItem->previewItemURL()))
                                   .pixmap(kIconSize));
        m_previewContainerView->setCurrentIndex(iconPage);
        // Set even while the pane is hidden: a state other than nothing tells showEvent that no
        // work is left.
        m_shown = Shown::fileIcon;
        return;
    }
    // Runs before the checks below, so the previous file's preview does not stay above the new
    // file's name when no read starts.
    clearPreview();
    // Off screen the file is not read: showEvent applies the item later.
    if (!isVisible() || !m_previewItem || m_previewItem->previewItemURL().empty())
        return;
    // m_shown remains nothing until the answer arrives, so a pane hidden and shown again in the
    // meantime sends the request again.
    m_reads.read(m_previewItem->previewItemURL(), imageBound(),
                 [this](const PreviewContent& content) { showContent(content); });
}

void PreviewPaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Content already on display is kept when the pane reappears. Qt marks a widget visible before
    // it sends this event, so the visibility check in setPreviewItem passes.
    if (m_previewItem && m_shown == Shown::nothing)
        setPreviewItem(m_previewItem);
}

void PreviewPaneView::clearPreview()
{
    m_reads.clear();
    // Replacing the image with a null one releases the pane's hold on the old picture, and
    // PictureView then paints nothing.
    static_cast<PictureView*>(m_previewContainerView->widget(picturePage))->setImage(QImage());
    m_textView->clear();
    m_imageSize = QSize();
    m_previewContainerView->setCurrentIndex(blankPage);
    m_shown = Shown::nothing;
}

void PreviewPaneView::showContent(const PreviewContent& content)
{
    switch (content.kind) {
    case PreviewContent::Kind::image:
        static_cast<PictureView*>(m_previewContainerView->widget(picturePage))->setImage(content.image);
        // The decoded size in pixels, not the size at which PictureView paints it.
        m_imageSize = content.image.size();
        m_previewContainerView->setCurrentIndex(picturePage);
        m_shown = Shown::image;
        return;
    case PreviewContent::Kind::text:
        m_textView->setPlainText(content.text);
        m_previewContainerView->setCurrentIndex(textPage);
        m_shown = Shown::text;
        return;
    case PreviewContent::Kind::facts:
    // Both kinds leave the switch and share the icon page below; they differ only in whether a
    // message appears under the icon.
    case PreviewContent::Kind::none: break;
    }
    const QString path = m_previewItem ? QString::fromStdString(m_previewItem->previewItemURL()) : QString();
    m_factsIcon->setPixmap(FileIconCache::shared().iconForPath(path).pixmap(kIconSize));
    // The name, type and size of a file without a preview are in the labels
    // below; the icon stands alone unless the file could not be read.
    m_factsText->setText(content.opened ? QString() : content.facts);
    m_previewContainerView->setCurrentIndex(factsPage);
    m_shown = Shown::facts;
}

void PreviewPaneView::updateLabels(const PreviewItem* item)
{
    if (!item) {
        m_fileNameLabel->setText(QStringLiteral("-"));
        m_fileInfoLabel->setText(QString());
        return;
    }
    // The title goes through visibleText before display; the item itself keeps the original
    // string.
    m_fileNameLabel->setText(visibleText(QString::fromStdString(item->title())));
    const std::string size = foundation::FileSize::convertToStringFromFileSize(item->size());
    // The type is derived from the path, so an item without one gets its size alone.
    if (item->previewItemURL().empty()) {
        m_fileInfoLabel->setText(QString::fromStdString(size));
        return;
    }
    // The reader has no state, so one instance serves all calls and panes.
    static const NameOnlyAttributes nameOnly;
    const categories::MimeKind type(item->previewItemURL(), *m_mimeTypes, nameOnly);
    m_fileInfoLabel->setText(QString::fromStdString(type.userReadableDescription() + " - " + size));
}

QString PreviewPaneView::shownText() const
{
    // The state decides, not the widget: the m2ts branch leaves earlier text in the hidden text
    // view.
    return m_shown == Shown::text ? m_textView->toPlainText() : QString();
}

QString PreviewPaneView::shownFacts() const
{
    // clearPreview does not empty this label, so an old message may remain in it while another
    // page is shown.
    return m_shown == Shown::facts ? m_factsText->text() : QString();
}

}  // namespace tdl::ui
