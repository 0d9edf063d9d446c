// SPDX-License-Identifier: MIT
// The folders of src/ are layers: a file includes its own folder or a folder below it, never one above, so
// that the floor builds and tests without the show and a change at the top cannot leak downwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// From the floor up; folders on the same step do not include each other.
const std::map<std::string, int> layerOf = {
    {"core", -1}, {"platform", 0}, {"growth", 1}, {"scene", 1}, {"timeline", 2}, {"show", 3},
};

TEST(Layers, EveryIncludeOfSrcPointsDownOrWithinItsFolder) {
    const fs::path src = fs::path(ZORVIK_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    // The pure core takes Irrlicht's header-only maths types at most: no engine interface, window or sound.
    const std::regex engine(R"(^\s*#\s*include\s*<(irrlicht\.h|I[A-Z]\w*\.h|X11/|GL/|alsa/|mad\.h))");
    // Only the platform layer talks to a system: the layers above build unchanged for Linux and Windows.
    const std::regex system(
        R"(^\s*#\s*include\s*<(windows\.h|mmsystem\.h|shellapi\.h|X11/|alsa/|GL/glx|unistd\.h|sys/|csignal|)"
        R"(signal\.h|malloc\.h|strings\.h|fcntl\.h|dlfcn\.h|pthread\.h))");
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        const auto own = layerOf.find(folder);
        ASSERT_NE(own, layerOf.end()) << "src/" << folder << " has no place in the layers of this test";
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            EXPECT_FALSE(folder == "core" && std::regex_search(line, engine))
                << "src/" << relative.string() << ":" << number << " takes the engine into the pure core";
            EXPECT_FALSE(folder != "platform" && std::regex_search(line, system))
                << "src/" << relative.string() << ":" << number << " talks to the system above the platform";
            if (!std::regex_search(line, match, include) || match[1] == folder)
                continue;
            const auto target = layerOf.find(match[1]);
            ASSERT_NE(target, layerOf.end()) << "src/" << relative.string() << ":" << number << " includes "
                                             << match[1] << "/, which is no layer";
            EXPECT_LT(target->second, own->second)
                << "src/" << relative.string() << ":" << number << " includes " << match[1]
                << "/, which is not below " << folder << "/";
        }
        ++files;
    }
    EXPECT_GT(files, 0) << "no sources under " << src;
}

} // namespace
