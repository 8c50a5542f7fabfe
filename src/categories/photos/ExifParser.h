#pragma once

// Reads the date a photo was taken (the EXIF tag DateTimeOriginal) from the
// EXIF block of a JPEG file, or from an EXIF block at a known place in any
// file (the HEIF reader finds that place). A reading either yields the date or
// nothing; nothing is reported.
//
//     if (auto exif = ExifParser::create(file))         // a JPEG
//         date = exif->creationDate();
//
// Every read is bounded: IFDs by the file's size, values by their block (the
// APP1 segment of a JPEG, the Exif item of a HEIF file) and the file's size;
// positions are 64-bit and checked for overflow. The file is read through
// `readAt` only, so one open file may be read by several readings in turn;
// a reading shares nothing with others and runs on the calling thread.

#include "platform/api/FileContentReader.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tdl::categories {

class ExifParser {
public:
    using Date = std::chrono::system_clock::time_point;

    // The JPEG reading: the block of the first APP1 segment that holds "Exif"
    // among the APPn segments right after the start of image.
    static std::optional<ExifParser> create(platform::OpenedFileContent& file);
    // The block whose TIFF header starts at `tiffHeaderPosition` and which
    // ends at `blockEnd` (exclusive; clipped to the file's size).
    static std::optional<ExifParser> create(platform::OpenedFileContent& file, std::uint64_t tiffHeaderPosition,
                                            std::uint64_t blockEnd);

    // Whole seconds; the text's calendar time taken as local time.
    Date creationDate() const { return m_creationDate; }

    // "YYYY:MM:DD HH:MM:SS" (what follows the seconds is ignored) in the POSIX
    // locale, as local calendar time with daylight saving decided by the system.
    static std::optional<Date> parseDateTime(const std::string& text);

private:
    explicit ExifParser(Date creationDate) : m_creationDate(creationDate) {}

    Date m_creationDate;
};

}  // namespace tdl::categories
