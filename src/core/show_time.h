// SPDX-License-Identifier: MIT
#pragma once

// The show's time in bars, written once for the show, its soundtrack, the benchmark and the tests: the
// scenes, their parts, and the bars within them on which the picture changes and the music answers. A part
// is written as its length, so a part put in or taken out moves everything after it, the music's marks
// included; the cue schedule's rows take their bars from here and are checked against the parts when the
// show compiles.

#include <cstddef>
#include <vector>

namespace zorvik {

// The stretches of the show with one scene on screen, in order.
enum class Part { title, litSphere, shards, firstPlane, secondPlane, thirdPlane, gallery, stem, tree, flock };

struct ScenePart {
    Part id;
    const char* scene; // the scene the part belongs to, as a test names it
    const char* part;  // the part, as the benchmark's table labels it
    int bars;          // its length; the last part ends with the music
};

inline constexpr ScenePart sceneParts[] = {
    {Part::title, "Opening", "title", 8},
    {Part::litSphere, "Opening", "lit sphere", 4},
    {Part::shards, "Shards", "shards", 12},
    {Part::firstPlane, "Planes", "first plane", 4},
    {Part::secondPlane, "Planes", "second plane", 4},
    {Part::thirdPlane, "Planes", "third plane", 4},
    {Part::gallery, "Gallery", "gallery", 20},
    {Part::stem, "Stem", "stem", 16},
    {Part::tree, "Tree", "tree", 16},
    {Part::flock, "Flock", "flock", 20},
};
inline constexpr std::size_t scenePartCount = sizeof(sceneParts) / sizeof(sceneParts[0]);

constexpr bool partsInOrder() {
    for (std::size_t i = 0; i < scenePartCount; ++i)
        if (static_cast<std::size_t>(sceneParts[i].id) != i || sceneParts[i].bars <= 0)
            return false;
    return true;
}
static_assert(partsInOrder(), "sceneParts holds every Part once, in the order of the enum, none empty");

// Where the part at this index of sceneParts begins and ends, in bars.
constexpr int partFromBar(std::size_t index) {
    int from = 0;
    for (std::size_t i = 0; i < index; ++i)
        from += sceneParts[i].bars;
    return from;
}
constexpr int partToBar(std::size_t index) {
    return partFromBar(index) + sceneParts[index].bars;
}
constexpr int partStart(Part part) {
    return partFromBar(static_cast<std::size_t>(part));
}
constexpr int partEnd(Part part) {
    return partToBar(static_cast<std::size_t>(part));
}

// The bars the picture changes on within its parts.
inline constexpr int retitleBar = partStart(Part::title) + 2;          // the title's second word
inline constexpr int unfoldTitleBar = partStart(Part::title) + 4;      // the title unfolds
inline constexpr int shrinkTitleBar = partStart(Part::title) + 6;      // and shrinks until it drops
inline constexpr int thirdPictureBar = partStart(Part::litSphere) + 2; // the sphere's third picture
// The sphere breaks further on each of these downbeats; the shards' strokes run from one to the next.
inline constexpr int shatterBars[] = {
    partStart(Part::shards),      partStart(Part::shards) + 2, partStart(Part::shards) + 3,
    partStart(Part::shards) + 4,  partStart(Part::shards) + 6, partStart(Part::shards) + 8,
    partStart(Part::shards) + 10, partEnd(Part::shards),
};
inline constexpr std::size_t shatterBarCount = sizeof(shatterBars) / sizeof(shatterBars[0]);
inline constexpr int treeWordsBar = partStart(Part::tree) + 8;  // the tree's words, in phrases of four bars
inline constexpr int showEndBar = partEnd(Part::flock);         // the music ends
inline constexpr int lastChordBars = 4;                         // the music's last chord rings so long
inline constexpr int lastChordBar = showEndBar - lastChordBars; // from here to the end

// A short sorted list of bars, made when the show compiles.
struct BarList {
    int bars[64] = {};
    std::size_t count = 0;
    constexpr const int* begin() const { return bars; }
    constexpr const int* end() const { return bars + count; }
    constexpr bool contains(int b) const {
        for (std::size_t i = 0; i < count; ++i)
            if (bars[i] == b)
                return true;
        return false;
    }
    constexpr void add(int b) {
        if (contains(b))
            return;
        std::size_t i = count++;
        for (; i > 0 && bars[i - 1] > b; --i)
            bars[i] = bars[i - 1];
        bars[i] = b;
    }
};

constexpr BarList sceneChangeList() {
    BarList list;
    list.add(retitleBar);
    list.add(unfoldTitleBar);
    for (std::size_t i = 1; i < scenePartCount; ++i)
        list.add(partFromBar(i));
    list.add(treeWordsBar);
    return list;
}

constexpr BarList markedList() {
    BarList list = sceneChangeList();
    for (int b : shatterBars)
        list.add(b);
    list.add(thirdPictureBar);
    list.add(lastChordBar);
    list.add(showEndBar);
    return list;
}

// What the music answers: a new scene, a new picture or a new motion starts on each scene change (the
// title's words, every part after the first, the tree's words); the spectrogram marks those, the shatter
// bars, the third picture, the last chord and the end.
inline constexpr BarList sceneChangeBars = sceneChangeList();
inline constexpr BarList markedBars = markedList();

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
