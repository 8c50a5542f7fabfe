#pragma once

#include "foundation/Executor.h"
#include "platform/api/FileContentReader.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tdl::ui {

// What a preview shows of a file, read on a worker: a picture, the head of a
// text, or only the file's facts.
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
    // The readable name of the file's type ("PNG image"), empty when the file
    // could not be opened.
    QString typeName;
    // Whether the file was opened; when not, `facts` says why.
    bool opened = false;
    // Bytes of data of the opened file; 0 when it could not be opened.
    std::int64_t size = 0;
    // For `facts`: the type and size as lines, or why the file is not shown.
    QString facts;
};

// The one reader behind every preview (the page's preview pane and the
// preview window): only a regular file is opened (through the platform's
// content reader, the last component not followed, a FIFO or device refused
// before a byte is read and without blocking), at most the head of a text
// and a bounded picture are read, a picture is decoded under an allocation
// limit and at a scaled size, and nothing is ever run or handed to another
// program. Reads run on the worker; answers come on the main queue.
class FilePreviewReader final {
public:
    // Bytes of a text shown, from its start.
    static constexpr std::int64_t kTextHeadBytes = 16 * 1024;
    // Larger pictures are described, not read.
    static constexpr std::int64_t kImageFileBytes = 64LL * 1024 * 1024;
    // Pixels a picture may claim in its header before it is decoded.
    static constexpr std::int64_t kImagePixels = 64LL * 1024 * 1024;
    // Qt's limit for one decoded image, in MiB.
    static constexpr int kImageAllocationMiB = 256;

    // Sets Qt's image allocation limit (process-wide); make it on the main
    // thread before the first read.
    FilePreviewReader(std::shared_ptr<const platform::FileContentReader> files,
                      std::shared_ptr<foundation::Executor> worker,
                      std::shared_ptr<foundation::SerialExecutor> mainQueue);

    // Reads what the preview shows of the file at `path`, a picture fitted
    // into `imageBound` (never enlarged). Bounded; any thread.
    static PreviewContent read(const platform::FileContentReader& files, const std::string& path, QSize imageBound);

    // Whether the file is one of the MPEG-2 transport streams no preview is
    // made of: its name's extension is exactly "m2ts" (case-sensitive, so
    // "M2TS" and "mts" are previewed). Decided by the path's bytes.
    static bool isM2ts(std::string_view path);

    // The reads of one view. Each read() makes the ones before it stale: a
    // stale read is skipped when the worker reaches it, and its answer is
    // dropped on the main queue, so the answer shown is always that of the
    // last read asked for, whatever order the reads finish in. Destroying the
    // channel or clear() drops every pending answer. Main thread.
    class Channel {
    public:
        explicit Channel(std::shared_ptr<FilePreviewReader> reader);
        ~Channel();
        Channel(const Channel&) = delete;
        Channel& operator=(const Channel&) = delete;

        void read(std::string path, QSize imageBound, std::function<void(const PreviewContent&)> onMainQueue);
        void clear();

    private:
        struct State {
            // The number of the last read asked for. Written on the main
            // thread, and compared there to decide which answer is shown; the
            // worker reads it only to skip work already stale.
            std::atomic<std::uint64_t> latest{0};
        };
        std::shared_ptr<FilePreviewReader> m_reader;
        std::shared_ptr<State> m_state = std::make_shared<State>();
    };

private:
    std::shared_ptr<const platform::FileContentReader> m_files;
    std::shared_ptr<foundation::Executor> m_worker;
    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
};

}  // namespace tdl::ui
