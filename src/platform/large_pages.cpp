// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zorvik {
namespace {

constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
// The most the allocator takes for a threshold: anything smaller comes from the heap.
constexpr int largestFromHeap = 32 << 20;

} // namespace

void useLargePagesForHeap(std::size_t reserve) {
    // One heap for all threads (the decoding thread, the renderer's), none returned to the kernel, and each
    // growth of it large enough to hold the whole start, so that it is one range to advise.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largestFromHeap);
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    // Grows the heap by the reserve without touching it, then gives the block back to the heap's free top.
    void* block = std::malloc(largePage);
    // From the page it starts in to the heap's end: the kernel backs the 2 MiB-aligned stretches inside.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(page - 1);
    std::free(block);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace zorvik
