#include "ui/views/preview/FilePreviewReader.h"

#include "categories/kinds/MimeKind.h"
#include "foundation/FileSize.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <span>

namespace tdl::ui {

namespace {

using platform::FileContentFailure;

// The opened file as Qt's image reader sees it: random access, never past
// `limit` bytes, so a picture reads only what its decoder asks for.
class BoundedFileDevice final : public QIODevice {
public:
    BoundedFileDevice(platform::OpenedFileContent& file, std::int64_t limit) : m_file(file), m_limit(limit)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_limit; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = m_limit - pos();
        const qint64 wanted = std::min(maxSize, left);
        if (wanted <= 0)
            return 0;
        auto read =
            m_file.readAt(pos(), std::span(reinterpret_cast<std::byte*>(data), static_cast<std::size_t>(wanted)));
        if (!read)
            return -1;
        return static_cast<qint64>(read.value());
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    platform::OpenedFileContent& m_file;
    std::int64_t m_limit;
};

PreviewContent described(QString why)
{
    PreviewContent content;
    content.kind = PreviewContent::Kind::facts;
    content.facts = std::move(why);
    return content;
}

PreviewContent refused(const platform::FileContentError& error)
{
    if (error.reason == FileContentFailure::notRegularFile)
        return described(QStringLiteral("Not a regular file: it is not previewed."));
    if (error.error == ELOOP)
        return described(QStringLiteral("Symbolic link: it is not followed."));
    if (error.error == ENOENT || error.error == ENOTDIR)
        return described(QStringLiteral("The file is no longer there."));
    return described(QStringLiteral("The file cannot be read."));
}

// `bytes` without an incomplete UTF-8 sequence cut at its end.
// The head as text, a sequence cut at its end dropped; none when it holds a
// NUL byte, is not UTF-8 or is mostly control characters: a binary file's
// head shown as text is only noise.
std::optional<QString> textOfHead(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    qsizetype end = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= end; ++back) {
        const auto c = static_cast<unsigned char>(bytes[end - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back for the lead
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back)
            end -= back;
        break;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes.left(end));
    if (decoder.hasError())
        return std::nullopt;
    qsizetype controls = 0;
    for (const QChar c : std::as_const(text))
        if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\r' && c != u'\t' && c != u'\f' &&
            c != u'\v' && c != QChar(0x1B))
            ++controls;
    if (controls * 20 > text.size())
        return std::nullopt;
    return text;
}

bool isRasterFormat(const QByteArray& format)
{
    static const QByteArray kFormats[] = {"png", "jpeg", "jpg", "gif", "bmp", "webp", "tiff", "ico"};
    return std::find(std::begin(kFormats), std::end(kFormats), format.toLower()) != std::end(kFormats);
}

// The picture at `size` pixels fitted into `bound`, never enlarged.
QSize fitted(QSize size, QSize bound)
{
    if (size.width() <= bound.width() && size.height() <= bound.height())
        return size;
    return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

FilePreviewReader::FilePreviewReader(std::shared_ptr<const platform::FileContentReader> files,
                                     std::shared_ptr<foundation::Executor> worker,
                                     std::shared_ptr<foundation::SerialExecutor> mainQueue)
    : m_files(std::move(files)), m_worker(std::move(worker)), m_mainQueue(std::move(mainQueue))
{
    QImageReader::setAllocationLimit(kImageAllocationMiB);
}

bool FilePreviewReader::isM2ts(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && name.substr(dot + 1) == "m2ts";
}

PreviewContent FilePreviewReader::read(const platform::FileContentReader& files, const std::string& path,
                                       QSize imageBound)
{
    // From the scan root holding it, nothing on the way followed.
    auto held = files.openFolderHolding(path);
    if (!held)
        return refused(held.error());
    const platform::ContentFolder& folder = *held.value().folder;
    const std::string& relative = held.value().relative;
    const auto slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // Looked at before it is opened, so a device or FIFO is never opened at
    // all; opening checks again what it opened.
    if (auto status = folder.statRegularFile(relative); !status)
        return refused(status.error());
    auto opened = folder.openRegularFile(relative);
    if (!opened)
        return refused(opened.error());
    platform::OpenedFileContent& file = *opened.value();

    PreviewContent content;
    content.opened = true;
    content.size = file.status().size;
    QByteArray head(static_cast<qsizetype>(std::min(content.size, kTextHeadBytes)), '\0');
    auto got = file.readAt(0, std::as_writable_bytes(std::span(head.data(), static_cast<std::size_t>(head.size()))));
    if (!got)
        return described(QStringLiteral("The file cannot be read."));
    head.resize(static_cast<qsizetype>(got.value()));

    static const QMimeDatabase database;
    const QString fileName = QString::fromStdString(std::string(name));
    const QMimeType type = database.mimeTypeForFileNameAndData(fileName, head);
    // Capitalised as the file information texts name types.
    content.typeName = QString::fromStdString(categories::MimeKind::capitalized(type.comment().toStdString()));

    if (type.name().startsWith(QStringLiteral("image/")) && content.size <= kImageFileBytes) {
        BoundedFileDevice device(file, content.size);
        QImageReader reader(&device);
        reader.setAutoTransform(true);
        // Raster formats only, told from the first bytes: a vector picture
        // may name other files to draw (an SVG image element is opened by its
        // path, even to learn the picture's size), which must never be read.
        const bool raster = isRasterFormat(reader.format());
        const QSize claimed = raster ? reader.size() : QSize();
        // The header's claim is checked before a pixel is allocated.
        if (claimed.isValid() && static_cast<std::int64_t>(claimed.width()) * claimed.height() <= kImagePixels) {
            reader.setScaledSize(fitted(claimed, imageBound));
            QImage image;
            if (reader.read(&image)) {
                if (image.width() > imageBound.width() || image.height() > imageBound.height())
                    image = image.scaled(imageBound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                content.kind = PreviewContent::Kind::image;
                content.image = std::move(image);
                return content;
            }
        }
    } else if (type.inherits(QStringLiteral("text/plain"))) {
        if (auto text = textOfHead(head)) {
            content.kind = PreviewContent::Kind::text;
            content.text = std::move(*text);
            return content;
        }
    }
    content.kind = PreviewContent::Kind::facts;
    content.facts = QStringLiteral("%1\n%2").arg(
        content.typeName, QString::fromStdString(foundation::FileSize::convertToStringFromFileSize(content.size)));
    return content;
}

FilePreviewReader::Channel::Channel(std::shared_ptr<FilePreviewReader> reader) : m_reader(std::move(reader))
{}

FilePreviewReader::Channel::~Channel() = default;

void FilePreviewReader::Channel::clear()
{
    m_state->latest.fetch_add(1);
}

void FilePreviewReader::Channel::read(std::string path, QSize imageBound,
                                      std::function<void(const PreviewContent&)> onMainQueue)
{
    const std::uint64_t number = m_state->latest.fetch_add(1) + 1;
    const std::weak_ptr<State> weak = m_state;
    m_reader->m_worker->async([files = m_reader->m_files, mainQueue = m_reader->m_mainQueue, weak, number,
                               path = std::move(path), imageBound, onMainQueue = std::move(onMainQueue)]() mutable {
        {
            const auto state = weak.lock();
            if (!state || state->latest.load() != number)
                return;  // a later read was asked for before this one began
        }
        PreviewContent content = FilePreviewReader::read(*files, path, imageBound);
        mainQueue->async([weak, number, content = std::move(content), onMainQueue = std::move(onMainQueue)] {
            const auto state = weak.lock();
            if (!state || state->latest.load() != number)
                return;
            onMainQueue(content);
        });
    });
}

}  // namespace tdl::ui
