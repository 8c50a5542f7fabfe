#pragma once

#include "filetree/tree/PhotoDateReader.h"
#include "platform/api/FileContentReader.h"

#include <memory>

namespace tdl::categories {

// The photo-date reader the scanned tree uses: one PhotoTakenDate per call,
// reading the file through `files`. Safe from any thread.
class PhotoDateReaderImpl final : public filetree::PhotoDateReader {
public:
    explicit PhotoDateReaderImpl(std::shared_ptr<const platform::FileContentReader> files);

    std::optional<Date> creationDate(const std::string& path) const override;

private:
    std::shared_ptr<const platform::FileContentReader> m_files;
};

}  // namespace tdl::categories
