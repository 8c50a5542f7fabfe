// Feeds arbitrary bytes to the EXIF reader: as a JPEG file, and as an EXIF
// block at the start of a file (the HEIF reader's way in).

#include "categories/photos/ExifParser.h"
#include "support/MemoryFileContent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tdl::testsupport::MemoryFileContent file(bytes);
    (void)tdl::categories::ExifParser::create(file);
    // The block ends where the first byte says (the rest of the file when 0).
    const std::uint64_t blockEnd = size > 0 && data[0] != 0 ? data[0] : size;
    (void)tdl::categories::ExifParser::create(file, 0, blockEnd);
    return 0;
}
