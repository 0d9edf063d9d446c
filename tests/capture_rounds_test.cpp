// SPDX-License-Identifier: MIT
// Rounds of the show as --loop plays them, replayed by the capture tool's offline show on synthetic clocks:
// every round starts from what the first did, so its stills match the first round's and the engine holds as
// much at the start of each. The time per frame of each round is printed beside them.

#include "offline_show.h"

#include "platform/globals.h"
#include "support/whole_show.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zorvik::testing {
namespace {

// What the engine holds when a round starts.
struct EngineCounts {
    irr::u32 textures = 0;
    irr::u32 sceneNodes = 0;
    irr::u32 meshes = 0;
    bool operator==(const EngineCounts& other) const {
        return textures == other.textures && sceneNodes == other.sceneNodes && meshes == other.meshes;
    }
};

irr::u32 nodesUnder(const irr::scene::ISceneNode* node) {
    irr::u32 count = 1;
    for (const irr::scene::ISceneNode* child : node->getChildren())
        count += nodesUnder(child);
    return count;
}

EngineCounts engineCounts() {
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    return {driver->getTextureCount(), nodesUnder(smgr->getRootSceneNode()),
            smgr->getMeshCache()->getMeshCount()};
}

// The title over the sphere, the gallery's room (drawn from the random sequence), the tree (the sequence and
// sidx) and the flock.
const int stillClocks[] = {10650, 81650, 149100, 165067};

struct Round {
    EngineCounts atStart;
    std::vector<Picture> stills;
    double msPerFrame = 0.0;
};

TEST(CaptureRounds, TheThirdRoundShowsWhatTheFirstDidFromAsMuchAsItHad) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display with OpenGL (scripts/test runs the tests under xvfb-run)";
    constexpr int width = 160;
    constexpr int height = 90;
    constexpr int frameMs = 50; // 20 frames a second keeps three whole rounds short
    std::string error;
    const std::unique_ptr<OfflineShow> show =
        OfflineShow::open({width, height}, UnreadFrames::skipPixels, error);
    ASSERT_NE(show, nullptr) << error;

    std::vector<Round> rounds(3);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        if (r > 0)
            show->nextRound();
        Round& round = rounds[r];
        round.atStart = engineCounts();
        const auto started = std::chrono::steady_clock::now();
        int frames = 0;
        std::size_t next = 0;
        for (int clock = 0; clock < showEnd; clock += frameMs, ++frames) {
            const bool still = next < std::size(stillClocks) && clock + frameMs > stillClocks[next];
            Picture picture(width, height);
            ASSERT_TRUE(show->draw(clock, still ? &picture : nullptr)) << "the window went away";
            if (still) {
                round.stills.push_back(std::move(picture));
                ++next;
            }
        }
        round.msPerFrame =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() /
            frames;
        std::printf("round %zu: %u textures, %u scene nodes, %u meshes at its start; %.2f ms a frame\n",
                    r + 1, round.atStart.textures, round.atStart.sceneNodes, round.atStart.meshes,
                    round.msPerFrame);
    }

    for (std::size_t r = 1; r < rounds.size(); ++r)
        EXPECT_TRUE(rounds[r].atStart == rounds[0].atStart) << "round " << r + 1;
    ASSERT_EQ(rounds[2].stills.size(), std::size(stillClocks));
    for (std::size_t k = 0; k < std::size(stillClocks); ++k)
        EXPECT_TRUE(rounds[2].stills[k].rgba == rounds[0].stills[k].rgba)
            << "the still at " << stillClocks[k] << " ms";
}

} // namespace
} // namespace zorvik::testing
