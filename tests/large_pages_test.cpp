// SPDX-License-Identifier: MIT
// The heap the start sets up: a block the size of a texture or a frame comes from the part of the heap the
// kernel was asked to back with 2 MiB pages, not from a mapping of its own.

#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace zorvik {
namespace {

// The flags the kernel lists for the mapping that holds address, empty when none holds it.
std::string flagsOfMappingAt(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

TEST(LargePages, TextureSizedBlocksComeFromTheAdvisedHeap) {
    if (access("/sys/kernel/mm/transparent_hugepage/enabled", F_OK) != 0)
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    useLargePagesForHeap(std::size_t{64} << 20);
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{8} << 20}) {
        void* block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        const std::string flags = flagsOfMappingAt(reinterpret_cast<std::uintptr_t>(block));
        EXPECT_NE(flags.find(" hg"), std::string::npos) << size << " bytes: " << flags;
        EXPECT_LE(reinterpret_cast<std::uintptr_t>(block), reinterpret_cast<std::uintptr_t>(sbrk(0)))
            << size << " bytes lie outside the heap";
        std::free(block);
    }
}

} // namespace
} // namespace zorvik
