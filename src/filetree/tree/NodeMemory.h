#pragma once

// Memory for the nodes of the scanned tree (FileSystemItem and its
// subclasses, each with its name inline).
//
// A scan makes millions of small nodes on its worker threads and a rescan
// frees them all at once. From the general allocator that leaves the freed
// nodes scattered through the arenas of threads that no longer exist, and the
// resident memory climbs from scan to scan. Here each thread carves its nodes
// from a chunk of its own (kChunkBytes, aligned to its size, so a node finds
// its chunk from its address: no per-node cost). A chunk counts its living
// nodes; it goes back to the system whole once all of them were freed and its
// thread has moved on to a new chunk or ended. Freed room inside a chunk that
// still holds nodes is not reused: the trees are freed whole, by a rescan.
//
// Threads: allocate() from any thread (each uses its own chunk, no lock);
// release() from any thread (one atomic step on the chunk's count).
//
// Under AddressSanitizer every node is an allocation of its own, so a use
// after free or an overrun of a node is still reported.

#include <cstddef>
#include <cstdint>

namespace tdl::filetree {

class NodeMemory {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

    // `bytes` of memory aligned to 8 (more than a chunk's room gets a chunk of its own).
    static void* allocate(std::size_t bytes);
    // Memory from allocate(), once.
    static void release(void* memory) noexcept;

    // False under AddressSanitizer (no chunks: reservedBytes() stays 0).
    static bool usesChunks();
    // Bytes of the chunks now held from the system (process-wide).
    static std::size_t reservedBytes();
    // Ends the calling thread's current chunk now, as its end would: a thread
    // that stays (a test's, the main thread) lets its last chunk go.
    static void retireCurrentChunk() noexcept;
};

}  // namespace tdl::filetree
