// SPDX-License-Identifier: MIT
#include "core/show_time.h"
#include "core/word_tables.h"
#include "platform/globals.h"
#include "support/show_scene.h"
#include "timeline/schedule.h"
#include "timeline/words.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvik::testing {
namespace {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;

struct WordAt {
    int clock;
    int entry;
};

// The gallery grid is 1768 ms long and 250 ms late: a grid of 1775 ms, or no offset, moves these edges.
TEST(GalleryWordIndex, FollowsTheWordBarGrid) {
    const WordAt cases[] = {
        {partStart(Part::gallery) * bar, 0},   // t = 63650: line 0 began 2 ms before bar 36
        {64560, 0},                            // t mod 1768 = 662: still the first word
        {64561, 1},                            // 663: the line's second word
        {64781, 1},                            // 883
        {64782, 2},                            // 884: the third word, for four eighths
        {65665, 2},                            // the last millisecond of line 0
        {65666, 3},                            // line 1
        {63900 + 5304, 9},                     // line 3, first syllable
        {63900 + 5967, 10},                    // second syllable, one eighth
        {70969, 11},                           // the last millisecond of the 7072 ms cycle
        {70970, 0},                            // the cycle starts over
        {partEnd(Part::gallery) * bar - 1, 0}, // the window's last millisecond: line 0 again, 141 ms in
    };
    for (const WordAt& c : cases)
        EXPECT_EQ(galleryWordIndex(c.clock), c.entry) << "at " << c.clock;
}

struct EighthAt {
    int clock;
    int eighth;
};

// The phrase's eighths are bar / 8.0 = 221.875 ms: dividing by the integer 221 moves the edges below.
TEST(PhraseEighth, DividesTheBarExactly) {
    const int phraseStart = treeWordsBar * bar + 75;
    const EighthAt cases[] = {
        {phraseStart + 1, 0},
        {phraseStart + 221, 0},
        {phraseStart + 222, 1},
        {phraseStart + 6877, 30},
        {phraseStart + 6878, 30},
        {phraseStart + 6879, 31},
        {phraseStart + 7099, 31},
        {(treeWordsBar + 4) * bar + 75, 0}, // the phrase again four bars on
        {partEnd(Part::tree) * bar - 1, 31},
    };
    for (const EighthAt& c : cases)
        EXPECT_EQ(phraseEighth(c.clock), c.eighth) << "at " << c.clock;
    EXPECT_EQ(treeWordIndex(phraseStart + 6877), 15);
    EXPECT_EQ(treeWordIndex(phraseStart + 1), 0);
    EXPECT_EQ(treeWordIndex(phraseStart + 3550), 9); // half-way: the quick first syllable
}

// The words arrive on the title font, which tells what the billboards were told to show.
class WordWindowTest : public ShowSceneTest {
  protected:
    std::wstring shownAt(int clock, int frameDelta = 0) {
        font->takeTyped();
        stepAt(clock, frameDelta);
        return font->takeTyped();
    }

    irr::scene::IBillboardTextSceneNode* words() const { return state().scene.title.first; }
    irr::scene::ICameraSceneNode* camera() const { return state().scene.camera; }
};

TEST_F(WordWindowTest, GalleryWordsChangeOnTheGridAndFloatAheadOfTheWalkingCamera) {
    stepAt(partStart(Part::gallery) * bar - 1);
    // The cue's billboard starts with the first word and the window sets it again in the same frame.
    EXPECT_EQ(shownAt(partStart(Part::gallery) * bar), std::wstring(firstWordTable[0]) + firstWordTable[0]);
    ASSERT_NE(words(), nullptr);
    EXPECT_EQ(words()->getSize(), (dimension2d<f32>(5.0f, 1.5f))); // not the cue's 10 x 3
    EXPECT_EQ(words()->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    const vector3df start(-roomWidth / 3, 0.0f, -roomDepth / 2);
    EXPECT_EQ(camera()->getPosition(), start); // no frame delta on this frame
    EXPECT_EQ(words()->getPosition(), start + vector3df(0.0f, 3.85f, 7.0f));

    EXPECT_EQ(shownAt(64561, 661), firstWordTable[1]);
    EXPECT_EQ(shownAt(64782, 221), firstWordTable[2]);
    EXPECT_EQ(shownAt(65666, 884), firstWordTable[3]);

    // The words are placed before the camera moves, so they trail it by this frame's step.
    const vector3df before = camera()->getPosition();
    stepAt(65666 + 250, 250);
    EXPECT_EQ(words()->getPosition(), before + vector3df(0.0f, 3.85f, 7.0f));
    EXPECT_EQ(camera()->getPosition(), before + vector3df(0.5f, 0.0f, 0.0f));
}

TEST_F(WordWindowTest, CloseWordsStartWithNowForOneFrameThenFollowThePhrase) {
    stepAt(142074);
    ASSERT_EQ(words(), nullptr); // cleared away with the stem scene

    EXPECT_EQ(shownAt(142075), L"Now");
    ASSERT_NE(words(), nullptr);
    EXPECT_EQ(words()->getSize(), (dimension2d<f32>(1.0f, 0.4f)));

    EXPECT_EQ(shownAt(142076, 1), secondWordTable[0]);
    EXPECT_EQ(shownAt(142075 + 6877, 6876), secondWordTable[15]);

    // 0.8 units from the circling camera towards its target.
    const vector3df eye = camera()->getPosition();
    vector3df view = camera()->getTarget() - eye;
    view.normalize();
    EXPECT_TRUE((words()->getPosition() - (eye + view * 0.8f)).getLength() < 1e-5f);
}

TEST_F(WordWindowTest, NeitherWindowRunsOnItsClosingBar) {
    stepAt(partEnd(Part::gallery) * bar - 1);
    EXPECT_FALSE(stepAt(partEnd(Part::gallery) * bar).contains(rowOf(showGalleryWords)));
    stepAt(partEnd(Part::tree) * bar - 1);
    const vector3df last = words()->getPosition();
    font->takeTyped();
    EXPECT_FALSE(stepAt(partEnd(Part::tree) * bar).contains(rowOf(showTreeWords)));
    EXPECT_EQ(font->takeTyped(), L"");

    // The close words stay where and as they were last set, in the flock scene too.
    stepAt(partEnd(Part::tree) * bar + 1000, 1000);
    EXPECT_TRUE(inScene(words()));
    EXPECT_EQ(words()->getPosition(), last);
    EXPECT_EQ(font->takeTyped(), L"");
}

} // namespace
} // namespace zorvik::testing
