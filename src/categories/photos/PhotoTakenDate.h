#pragma once

#include "platform/api/FileContentReader.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tdl::categories {

// The date one photo was taken. Whatever its extension, the file is read as a
// JPEG first and, when that yields no date, as a HEIF file. The file is opened
// once, as a regular file without following a link (a FIFO or device in a
// photo's place is refused before a byte is read), and closed when the
// loading ends. One thread at a time.
class PhotoTakenDate {
public:
    using Date = std::chrono::system_clock::time_point;

    PhotoTakenDate(std::string url, std::shared_ptr<const platform::FileContentReader> files);

    // True when one of the readings found a date; sets creationDate.
    bool loadFromExif();

    const std::optional<Date>& creationDate() const { return m_creationDate; }
    const std::string& url() const { return m_url; }

private:
    std::string m_url;
    std::shared_ptr<const platform::FileContentReader> m_files;
    std::optional<Date> m_creationDate;
};

}  // namespace tdl::categories
