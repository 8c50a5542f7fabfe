/*
 * Passes the process-wide reader through to foundation::ProcessWide; both functions must name the
 * same const type, since each template argument makes a separate class.
 */
#include "filetree/tree/PhotoDateReader.h"

#include "foundation/ProcessWide.h"

namespace tdl::filetree {

void PhotoDateReader::install(std::shared_ptr<const PhotoDateReader> reader)
{
    foundation::ProcessWide<const PhotoDateReader>::install(std::move(reader));
}

std::shared_ptr<const PhotoDateReader> PhotoDateReader::installed()
{
    return foundation::ProcessWide<const PhotoDateReader>::shared();
}

}  // namespace tdl::filetree
