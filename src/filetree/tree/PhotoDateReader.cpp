#include "filetree/tree/PhotoDateReader.h"

#include <mutex>

namespace tdl::filetree {

namespace {
std::mutex g_readerLock;
std::shared_ptr<const PhotoDateReader> g_reader;
}  // namespace

void PhotoDateReader::install(std::shared_ptr<const PhotoDateReader> reader)
{
    std::lock_guard lock(g_readerLock);
    g_reader = std::move(reader);
}

std::shared_ptr<const PhotoDateReader> PhotoDateReader::installed()
{
    std::lock_guard lock(g_readerLock);
    return g_reader;
}

}  // namespace tdl::filetree
