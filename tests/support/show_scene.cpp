// SPDX-License-Identifier: MIT
#include "support/show_scene.h"

#include "platform/globals.h"
#include "scene/construction.h"
#include "scene/title.h"

namespace zorvik::testing {

using irr::core::dimension2d;
using irr::video::SColor;

// Builds the opening scene on a null device with a font that forwards its work to the built-in one
// while noting each character looked up. Setup registers that font, constructs the scene, freezes
// the engine timer at zero and prepares the timeline. Tests then step the clock by hand and read
// what was typed in between. The wrapper holds a reference to the inner font for as long as it
// lives.
RecordingFont::RecordingFont(irr::gui::IGUIFontBitmap* font) : inner(font) {
    inner->grab();
}

RecordingFont::~RecordingFont() {
    inner->drop();
}

std::wstring RecordingFont::takeTyped() {
    std::wstring result;
    // Swapping with an empty string hands over the record and clears it in one go, so no character
    // is reported twice.
    result.swap(typed);
    return result;
}

irr::gui::IGUISpriteBank* RecordingFont::getSpriteBank() const {
    return inner->getSpriteBank();
}

irr::u32 RecordingFont::getSpriteNoFromChar(const wchar_t* c) const {
    // The lookup is const in the engine's interface, which is why the record is mutable.
    typed += *c;
    return inner->getSpriteNoFromChar(c);
}

void RecordingFont::draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position,
                         SColor color, bool hcenter, bool vcenter, const irr::core::rect<irr::s32>* clip) {
    inner->draw(text, position, color, hcenter, vcenter, clip);
}

dimension2d<irr::u32> RecordingFont::getDimension(const wchar_t* text) const {
    return inner->getDimension(text);
}

irr::s32 RecordingFont::getCharacterFromPos(const wchar_t* text, irr::s32 pixelX) const {
    return inner->getCharacterFromPos(text, pixelX);
}

void RecordingFont::setKerningWidth(irr::s32 kerning) {
    inner->setKerningWidth(kerning);
}
void RecordingFont::setKerningHeight(irr::s32 kerning) {
    inner->setKerningHeight(kerning);
}

irr::s32 RecordingFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const {
    return inner->getKerningWidth(thisLetter, previousLetter);
}

irr::s32 RecordingFont::getKerningHeight() const {
    return inner->getKerningHeight();
}
void RecordingFont::setInvisibleCharacters(const wchar_t* s) {
    inner->setInvisibleCharacters(s);
}

void ShowSceneTest::SetUp() {
    NullSceneTest::SetUp();
    irr::gui::IGUIEnvironment* gui = nullDevice->getGUIEnvironment();
    // Registered under the title font's name before construction asks for it, so every text node the show
    // makes types through it.
    font = new RecordingFont(static_cast<irr::gui::IGUIFontBitmap*>(gui->getBuiltInFont()));
    gui->addFont(titleFontName, font);
    scene = buildScene(smgr, nullDevice->getVideoDriver(), gui);
    ASSERT_EQ(scene.titleFont, font);

    nullDevice->getTimer()->stop();
    nullDevice->getTimer()->setTime(0);

    timeline = std::make_unique<Timeline>(smgr, scene);
    timeline->prepare();
    // Throws away what construction and preparation typed, so that a test's first takeTyped holds
    // only its own steps.
    font->takeTyped();
}

void ShowSceneTest::TearDown() {
    // The timeline was built on the scene manager and scene, so it goes before the base class
    // takes the device down.
    timeline.reset();
    // Gives up the reference that new created; font is still null if setup stopped before making
    // it.
    if (font)
        font->drop();
    NullSceneTest::TearDown();
}

RowsRun ShowSceneTest::stepAt(int clock, int frameDelta) {
    nullDevice->getTimer()->setTime(static_cast<irr::u32>(clock));
    return timeline->step(clock, frameDelta);
}

void ShowSceneTest::runFrames(int from, int to, int frameMs) {
    // Steps only on whole frames: from 0 to 100 with 40 ms frames it runs at 40 and 80, and not at
    // 100. frameMs must be positive or the loop does not advance.
    for (int clock = from + frameMs; clock <= to; clock += frameMs)
        stepAt(clock, frameMs);
}

} // namespace zorvik::testing
