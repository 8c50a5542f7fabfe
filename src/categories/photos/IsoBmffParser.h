#pragma once

// Reads the date a HEIF photo was taken: finds the Exif item through the
// file's 'meta' box ('iinf' entries and 'iloc' locations) and reads the EXIF
// block there with ExifParser. Only box headers and metadata are read; every
// box is bounded by its parent and the file, and nothing past the end of the
// file is read. Runs on the calling thread; shares nothing.
//
//     if (auto heif = IsoBmffParser::initWithFile(file))
//         date = heif->creationDate();

#include "platform/api/FileContentReader.h"

#include <chrono>
#include <optional>

namespace tdl::categories {

class IsoBmffParser {
public:
    using Date = std::chrono::system_clock::time_point;

    // Nothing unless the first box is 'ftyp' or 'sinf' and the Exif item
    // holds a date.
    static std::optional<IsoBmffParser> initWithFile(platform::OpenedFileContent& file);

    Date creationDate() const { return m_creationDate; }

private:
    explicit IsoBmffParser(Date creationDate) : m_creationDate(creationDate) {}

    Date m_creationDate;
};

}  // namespace tdl::categories
