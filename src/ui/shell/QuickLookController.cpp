/*
 * Shows the first of the given files in a small tool window, a title above a body that holds a
 * picture, the head of a text or a few facts. Setting paths calls reload, which posts readPreview
 * to the worker; the result travels back over the main queue to show. The generation counter and
 * the alive token, both checked on the main queue, drop answers that arrive after a newer reload
 * or after destruction. The worker task uses its own copies of path, queue and token and touches
 * no member.
 */
#include "ui/shell/QuickLookController.h"

#include "foundation/FileSize.h"

#include <QBuffer>
#include <QByteArray>
#include <QEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::ui {

namespace {

// Bounds both the bytes read before the type is known and the text shown.
constexpr std::size_t kTextHead = 16 * 1024;
constexpr std::int64_t kImageBytes = 64LL * 1024 * 1024;
// Limits the memory of the decoded picture, in the MiB QImageReader expects, since a small
// compressed file can unpack to a huge image.
constexpr int kImageAllocationMiB = 256;

// The preview window: Space closes it, other keys go to the main window.
class PreviewPanel final : public QWidget {
public:
    std::function<QWidget*()> forward;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        if (forward)
            if (QWidget* target = forward()) {
                // sendEvent delivers at once and takes no ownership, so an event on the stack is
                // enough. The original stays accepted and does not travel further.
                QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
                QCoreApplication::sendEvent(target, &copy);
                return;
            }
        QWidget::keyPressEvent(event);
    }
};

QString factsOf(const struct stat& info, const QString& kind)
{
    return QStringLiteral("%1\n%2").arg(
        kind, QString::fromStdString(foundation::FileSize::convertToStringFromFileSize(info.st_size)));
}

}  // namespace

QuickLookController::QuickLookController(std::shared_ptr<foundation::SerialExecutor> worker,
                                         std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_worker(std::move(worker)), m_mainQueue(std::move(mainQueue))
{
    // The panel has no parent, so the destructor must delete it; the labels become its children
    // through the layout.
    auto* panel = new PreviewPanel;
    panel->setObjectName(QStringLiteral("previewPanel"));
    panel->setWindowFlag(Qt::Tool);
    panel->setWindowTitle(QStringLiteral("Preview"));
    panel->resize(520, 560);
    auto* layout = new QVBoxLayout(panel);
    m_title = new QLabel;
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

QuickLookController::~QuickLookController()
{
    // Expiring the token makes pending answers return before they touch this object. That relies
    // on the destructor running on the same thread as the main queue.
    m_alive.reset();
    delete m_panel.data();
}

void QuickLookController::setKeyForwarding(std::function<QWidget*()> focusedWidgetOfMainWindow)
{
    // The cast holds because the constructor stores a PreviewPanel here and nothing else is ever
    // assigned; the panel must still exist.
    static_cast<PreviewPanel*>(m_panel.data())->forward = std::move(focusedWidgetOfMainWindow);
}

void QuickLookController::setFileItemByPath(const std::string& path)
{
    setFileItemsByPaths({path});
}

void QuickLookController::setFileItemsByPaths(const std::vector<std::string>& paths)
{
    m_items.clear();
    for (const auto& path : paths)
        m_items.emplace_back(path);
    reload();
}

bool QuickLookController::isPanelVisible() const
{
    return m_panel && m_panel->isVisible();
}

void QuickLookController::showPreviewPanel()
{
    if (isPanelVisible()) {
        m_panel->hide();
        return;
    }
    m_panel->show();
    m_panel->raise();
}

void QuickLookController::closePanel()
{
    if (isPanelVisible())
        m_panel->hide();
}

void QuickLookController::reload()
{
    // Raised even for an empty list, so an answer still on its way for the former file is dropped.
    // For example, file A is read as 1 and file B as 2; A's late answer carries 1, differs from 2
    // and is ignored.
    const auto generation = ++m_generation;
    m_content.reset();
    if (m_items.empty()) {
        m_title->clear();
        m_body->clear();
        return;
    }
    const FileQLItem& item = m_items.front();
    m_title->setText(QString::fromStdString(item.previewItemTitle()));
    // Clears the former file's text or picture at once, so it does not stand under the new title
    // during the read.
    m_body->setText(QString());
    const auto path = item.previewItemPath();
    if (!path) {
        show(PreviewContent{});
        return;
    }
    // The queue is captured as a shared pointer, so the worker can still post its answer when the
    // controller is gone.
    m_worker->async([path = *path, generation, alive = std::weak_ptr<bool>(m_alive), queue = m_mainQueue, this] {
        PreviewContent content = readPreview(path);
        queue->async([content = std::move(content), generation, alive, this] {
            // The token is tested first because reading m_generation already needs a living
            // object.
            if (alive.expired() || generation != m_generation)
                return;
            show(content);
        });
    });
}

void QuickLookController::show(const PreviewContent& content)
{
    m_content = content;
    switch (content.kind) {
    case PreviewContent::Kind::image:
        // The scaled copy is for display only; m_content keeps the picture as decoded. 1200 by 600
        // pixels become 480 by 240, and a 100 by 50 picture is enlarged to the same size.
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

PreviewContent QuickLookController::readPreview(const std::string& path)
{
    PreviewContent content;
    struct stat info {};
    // lstat describes a link itself rather than its target, which lets the next check recognise
    // links.
    if (::lstat(path.c_str(), &info) != 0) {
        content.kind = PreviewContent::Kind::facts;
        content.facts = QStringLiteral("The file is no longer there.");
        return content;
    }
    if (!S_ISREG(info.st_mode)) {
        content.kind = PreviewContent::Kind::facts;
        content.facts = S_ISLNK(info.st_mode) ? QStringLiteral("Symbolic link")
            : S_ISDIR(info.st_mode)           ? QStringLiteral("Folder")
                                              : QStringLiteral("Special file");
        return content;
    }
    // Not a FIFO or a device by now: O_NONBLOCK keeps a swapped-in FIFO from
    // blocking the open, O_NOFOLLOW a swapped-in link from being followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat opened {};
    // fstat looks at the object really opened, which may differ from the one lstat saw if the path
    // was replaced in between.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        content.kind = PreviewContent::Kind::facts;
        content.facts = QStringLiteral("The file cannot be read.");
        return content;
    }
    // Taken from the open descriptor; the reads stop at this size even if the file grows
    // meanwhile.
    const std::int64_t size = opened.st_size;
    // The head first; the rest only for a picture, and only up to the bound.
    QByteArray bytes;
    // The limit is a total, not an amount to add: reading resumes at the descriptor's offset,
    // which matches the bytes already held. For a picture of 40000 bytes the first call reads
    // 16384 and the second the remaining 23616.
    const auto readUpTo = [&](std::size_t limit) {
        const auto start = static_cast<std::size_t>(bytes.size());
        if (limit <= start)
            return;
        bytes.resize(static_cast<qsizetype>(limit));
        std::size_t got = start;
        while (got < limit) {
            const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
            // End of file and an error both end the loop; the bytes read so far are kept and the
            // resize below trims the unused rest.
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(static_cast<qsizetype>(got));
    };
    readUpTo(static_cast<std::size_t>(std::min<std::int64_t>(size, kTextHead)));
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(QString::fromStdString(path), bytes);
    if (type.name().startsWith(QStringLiteral("image/")) && size <= kImageBytes)
        readUpTo(static_cast<std::size_t>(size));
    ::close(fd);
    // A picture that is too large or fails to decode falls through to the checks below. A type
    // that also counts as text, such as SVG, can then appear as text.
    if (type.name().startsWith(QStringLiteral("image/")) && size <= kImageBytes) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // This is a static setting for the whole process, not for this reader alone, and it must
        // be in place before the read.
        QImageReader::setAllocationLimit(kImageAllocationMiB);
        QImage image;
        if (reader.read(&image)) {
            content.kind = PreviewContent::Kind::image;
            content.image = image;
            return content;
        }
    }
    // Types derived from plain text, such as source code, match too.
    if (type.inherits(QStringLiteral("text/plain"))) {
        content.kind = PreviewContent::Kind::text;
        // The cut matters when a failed picture has left the whole file in the buffer. If it
        // splits a UTF-8 character, a replacement character ends the text.
        content.text = QString::fromUtf8(bytes.left(static_cast<qsizetype>(kTextHead)));
        return content;
    }
    content.kind = PreviewContent::Kind::facts;
    content.facts = factsOf(opened, type.comment());
    return content;
}

}  // namespace tdl::ui
