// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace zorvik {
namespace {

constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
// The most the allocator takes for a threshold: anything smaller comes from the heap.
constexpr int largestFromHeap = 32 << 20;
// The allocator's own padding of each growth of the heap.
constexpr int usualTopPad = 128 << 10;

// A limit on the process's data or address space: the reserve, untouched as it is, counts against both.
bool memoryLimited() {
    for (const int resource : {RLIMIT_DATA, RLIMIT_AS}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            return true;
    }
    return false;
}

} // namespace

void useLargePagesForHeap(std::size_t reserve) {
    // One heap for all threads (the decoding thread, the renderer's), none returned to the kernel, and each
    // growth of it large enough to hold the whole start, so that it is one range to advise.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largestFromHeap);
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    // Under a limit the reserve would take memory the show may need: the heap grows as the allocator
    // grows it, so that the show runs wherever it would without large pages.
    if (memoryLimited())
        return;
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    // Grows the heap by the reserve without touching it, then gives the block back to the heap's free top.
    void* block = std::malloc(largePage);
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    // The heap could not grow by the reserve (the system refused that much): no reserve, no advice, and
    // later growths padded as usual.
    if (!block || address >= heapEnd) {
        mallopt(M_TOP_PAD, usualTopPad);
        return;
    }
    // From the page it starts in to the heap's end: the kernel backs the 2 MiB-aligned stretches inside.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = address & ~(page - 1);
    const std::uintptr_t to = heapEnd & ~(page - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace zorvik
