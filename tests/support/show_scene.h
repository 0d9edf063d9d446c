// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"
#include "support/scene_resources.h"
#include "timeline/timeline.h"

#include <irrlicht.h>

#include <memory>
#include <string>

namespace zorvik::testing {

// The engine's built-in bitmap font with one addition: it remembers every character a text node asks it
// for, which is how a test sees what a billboard text node was told to show (the engine offers no getter).
class RecordingFont : public irr::gui::IGUIFontBitmap {
  public:
    explicit RecordingFont(irr::gui::IGUIFontBitmap* inner);
    ~RecordingFont() override;

    // The characters asked for since the last call.
    std::wstring takeTyped();

    irr::gui::IGUISpriteBank* getSpriteBank() const override;
    irr::u32 getSpriteNoFromChar(const wchar_t* c) const override;
    void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position,
              irr::video::SColor color, bool hcenter, bool vcenter,
              const irr::core::rect<irr::s32>* clip) override;
    irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override;
    irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 pixelX) const override;
    void setKerningWidth(irr::s32 kerning) override;
    void setKerningHeight(irr::s32 kerning) override;
    irr::s32 getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const override;
    irr::s32 getKerningHeight() const override;
    void setInvisibleCharacters(const wchar_t* s) override;

  private:
    irr::gui::IGUIFontBitmap* inner;
    mutable std::wstring typed;
};

// Keeps a node alive, so that its address cannot be reused by a newer node while a test asks whether it
// is still in the scene.
class Held {
  public:
    explicit Held(irr::scene::ISceneNode* held) : node(held) { node->grab(); }
    ~Held() { node->drop(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    irr::scene::ISceneNode* get() const { return node; }

  private:
    irr::scene::ISceneNode* node;
};

// A NULL device holding the opening scene built by scene construction itself, on the stand-in pictures and
// with the title font recording what it types, and a prepared timeline on it.
class ShowSceneTest : public NullSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One timeline step; the engine timer follows the clock so that animators see the same time.
    RowsRun stepAt(int clock, int frameDelta = 0);

    // Frames every frameMs from the clock after `from` up to and including `to`, each with its frame delta.
    void runFrames(int from, int to, int frameMs);

    const CueContext& state() const { return timeline->state(); }

    SceneObjects scene;
    RecordingFont* font = nullptr;
    std::unique_ptr<Timeline> timeline;
};

} // namespace zorvik::testing
