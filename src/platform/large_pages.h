// SPDX-License-Identifier: MIT
#pragma once

// The start touches some 100 MB of fresh memory (pictures, their textures and copies, the renderer's
// buffers). The kernel hands it out a 4 KiB page at a time, one fault each, and on some virtual machines a
// fault costs 10 to 15 µs: most of the start's CPU time went there. Asked for 2 MiB pages instead, the same
// memory comes in a few hundred faults.

#include <cstddef>

namespace zorvik {

// Before any other thread exists: every thread allocates from the main heap, which never gives memory back,
// and the next `reserve` bytes of it are backed by 2 MiB pages where the kernel allows it (its transparent
// huge pages on "madvise" or "always"; on "never" nothing changes but the heap's settings). Allocations the
// size of a texture or a frame come from the heap too instead of mappings of their own.
void useLargePagesForHeap(std::size_t reserve);

} // namespace zorvik
