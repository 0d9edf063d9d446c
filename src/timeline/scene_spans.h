// SPDX-License-Identifier: MIT
#pragma once

// The stretches of the show with one scene on screen, in bars. The benchmark counts its frames by part,
// the tests stop the show in the middle of every scene, and the schedule checks that each part after the
// first begins on one of its cues.

#include <cstddef>
#include <vector>

namespace zorvik {

struct ScenePart {
    const char* scene; // the scene the part belongs to, as a test names it
    const char* part;  // the part, as the benchmark's table labels it
    int fromBar;
    int toBar; // the next part's fromBar; the last part ends with the music
};

// In order, each part beginning where the one before ends.
inline constexpr ScenePart sceneParts[] = {
    {"Opening", "title", 0, 8},        {"Opening", "lit sphere", 8, 12},   {"Shards", "shards", 12, 24},
    {"Planes", "first plane", 24, 28}, {"Planes", "second plane", 28, 32}, {"Planes", "third plane", 32, 36},
    {"Gallery", "gallery", 36, 56},    {"Stem", "stem", 56, 72},           {"Tree", "tree", 72, 88},
    {"Flock", "flock", 88, 108},
};
inline constexpr std::size_t scenePartCount = sizeof(sceneParts) / sizeof(sceneParts[0]);

// A whole scene: from its first part's start to its last part's end.
struct Scene {
    const char* name;
    int fromBar;
    int toBar;
    int middleBar() const { return (fromBar + toBar) / 2; }
};

// The scenes in order, one for each run of parts with the same scene.
std::vector<Scene> scenes();

} // namespace zorvik
