// Feeds arbitrary bytes to the HEIF box reader, which hands the Exif item it
// finds to the EXIF reader.

#include "categories/photos/IsoBmffParser.h"
#include "support/MemoryFileContent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tdl::testsupport::MemoryFileContent file(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)tdl::categories::IsoBmffParser::initWithFile(file);
    return 0;
}
