#include "filetree/tree/NodeMemory.h"

#include <sys/mman.h>

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TDL_NODE_MEMORY_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TDL_NODE_MEMORY_PLAIN 1
#endif
#endif

namespace tdl::filetree {

namespace {

std::atomic<std::size_t> g_reservedBytes{0};

#ifndef TDL_NODE_MEMORY_PLAIN

constexpr std::size_t kAlignment = 8;
constexpr std::size_t kHeaderBytes = 64;
// The largest node carved from a shared chunk; a larger one gets its own.
constexpr std::size_t kLargestShared = NodeMemory::kChunkBytes / 16;
// Added to a chunk's count while its thread still carves from it, so the
// frees of other threads cannot bring it to zero meanwhile.
constexpr std::uint64_t kOwnerHold = std::uint64_t{1} << 48;

struct Chunk {
    std::atomic<std::uint64_t> live{0};
    std::size_t bytes = 0;  // as mapped
};
static_assert(sizeof(Chunk) <= kHeaderBytes);

std::size_t roundUp(std::size_t value, std::size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

// `bytes` (a multiple of the chunk size) at an address aligned to the chunk
// size: one chunk more is mapped and the ends cut off.
Chunk* mapChunk(std::size_t bytes, std::uint64_t live)
{
    const std::size_t span = bytes + NodeMemory::kChunkBytes;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = roundUp(start, NodeMemory::kChunkBytes);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (start + span > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), start + span - (aligned + bytes));
    g_reservedBytes.fetch_add(bytes, std::memory_order_relaxed);
    auto* chunk = new (reinterpret_cast<void*>(aligned)) Chunk;
    chunk->live.store(live, std::memory_order_relaxed);
    chunk->bytes = bytes;
    return chunk;
}

void unmapChunk(Chunk* chunk) noexcept
{
    const std::size_t bytes = chunk->bytes;
    chunk->~Chunk();
    munmap(static_cast<void*>(chunk), bytes);
    g_reservedBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

void drop(Chunk* chunk, std::uint64_t count) noexcept
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        unmapChunk(chunk);
}

// The chunk the thread carves from. Its count of nodes made is kept here,
// without atomics, and settled with the chunk's own count when it retires.
struct CurrentChunk {
    Chunk* chunk = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    std::uint64_t made = 0;

    void retire() noexcept
    {
        if (!chunk)
            return;
        Chunk* retired = chunk;
        const std::uint64_t nodes = made;
        chunk = nullptr;
        next = end = nullptr;
        made = 0;
        drop(retired, kOwnerHold - nodes);
    }
    ~CurrentChunk() { retire(); }
};

thread_local CurrentChunk t_current;

#endif

}  // namespace

void* NodeMemory::allocate(std::size_t bytes)
{
#ifdef TDL_NODE_MEMORY_PLAIN
    return ::operator new(bytes);
#else
    bytes = roundUp(bytes == 0 ? 1 : bytes, kAlignment);
    if (bytes > kLargestShared) {
        Chunk* own = mapChunk(roundUp(kHeaderBytes + bytes, kChunkBytes), 1);
        return reinterpret_cast<char*>(own) + kHeaderBytes;
    }
    CurrentChunk& current = t_current;
    if (!current.chunk || static_cast<std::size_t>(current.end - current.next) < bytes) {
        Chunk* fresh = mapChunk(kChunkBytes, kOwnerHold);
        current.retire();
        current.chunk = fresh;
        current.next = reinterpret_cast<char*>(fresh) + kHeaderBytes;
        current.end = reinterpret_cast<char*>(fresh) + kChunkBytes;
    }
    void* memory = current.next;
    current.next += bytes;
    ++current.made;
    return memory;
#endif
}

void NodeMemory::release(void* memory) noexcept
{
    if (!memory)
        return;
#ifdef TDL_NODE_MEMORY_PLAIN
    ::operator delete(memory);
#else
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    drop(reinterpret_cast<Chunk*>(address & ~(kChunkBytes - 1)), 1);
#endif
}

bool NodeMemory::usesChunks()
{
#ifdef TDL_NODE_MEMORY_PLAIN
    return false;
#else
    return true;
#endif
}

std::size_t NodeMemory::reservedBytes()
{
    return g_reservedBytes.load(std::memory_order_relaxed);
}

void NodeMemory::retireCurrentChunk() noexcept
{
#ifndef TDL_NODE_MEMORY_PLAIN
    t_current.retire();
#endif
}

}  // namespace tdl::filetree
