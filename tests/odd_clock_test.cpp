// SPDX-License-Identifier: MIT
// The whole show on clocks a healthy player never gives, but a starved machine, a failing sound device or a
// capture tool might: every one-shot cue still fires exactly once and in table order, and nothing breaks on
// the way (the ASan and UBSan build runs these too).

#include "core/show_time.h"
#include "platform/globals.h"
#include "support/case_names.h"
#include "support/whole_show.h"
#include "timeline/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace zorvik::testing {
namespace {

// The positions a player reports, frame by frame, up to the show's end.
using Positions = std::vector<int>;

Positions everyMs(int stepMs) {
    Positions positions;
    for (int position = 0; position < showEnd; position += stepMs)
        positions.push_back(position);
    return positions;
}

// 60 frames a second: frame k at k * 1000 / 60 ms.
Positions sixtyPerSecond() {
    Positions positions;
    for (int k = 0; k * 1000 / 60 < showEnd; ++k)
        positions.push_back(k * 1000 / 60);
    return positions;
}

Positions standingStillInEverySpan() {
    Positions positions;
    for (const int position : sixtyPerSecond()) {
        positions.push_back(position);
        for (const Scene& scene : scenes())
            if (const int middle = scene.middleBar() * bar; position <= middle && middle < position + 17)
                positions.insert(positions.end(), 600, position); // 10 s of frames at 60 fps
    }
    return positions;
}

Positions fiveMsBackEveryTenthFrame() {
    Positions positions = sixtyPerSecond();
    for (std::size_t k = 10; k < positions.size(); k += 10)
        positions[k] = positions[k - 1] - 5;
    return positions;
}

struct OddClock {
    const char* name;
    std::function<Positions()> positions;
};

class OddClockTest : public WholeShowTest, public ::testing::WithParamInterface<OddClock> {};

TEST_P(OddClockTest, EveryCueFiresOnceInOrder) {
    const std::vector<int> cueRows = zorvik::cueRows();
    std::vector<int> fired;
    for (const int position : GetParam().positions()) {
        for (const int row : frame(position).list())
            if (std::find(cueRows.begin(), cueRows.end(), row) != cueRows.end())
                fired.push_back(row);
    }
    EXPECT_EQ(fired, cueRows);
    EXPECT_EQ(timeline->cueCounter(), 10 * static_cast<int>(cueRows.size()));
}

INSTANTIATE_TEST_SUITE_P(WholeShow, OddClockTest,
                         ::testing::Values(OddClock{"JumpFromZeroToTheEnd",
                                                    [] {
                                                        return Positions{0, showEnd - 1};
                                                    }},
                                           OddClock{"OneMsFrames", [] { return everyMs(1); }},
                                           OddClock{"TwoSecondFrames", [] { return everyMs(2000); }},
                                           OddClock{"StandingStillTenSecondsInEverySpan",
                                                    standingStillInEverySpan},
                                           OddClock{"FiveMsBackEveryTenthFrame", fiveMsBackEveryTenthFrame}),
                         ByName());

} // namespace
} // namespace zorvik::testing
