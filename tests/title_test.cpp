// SPDX-License-Identifier: MIT
// Title lettering: the font from "bigfont.png", the three text nodes, and where they stand once the scene
// is built.

#include "platform/globals.h"
#include "scene/construction.h"
#include "scene/title.h"
#include "support/scene_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvik;
using irr::core::vector3df;
using zorvik::testing::NullSceneTest;
using zorvik::testing::SceneResources;

namespace {

// SColor takes alpha first, so this is a nearly white colour at alpha 200 of 255.
const irr::video::SColor titleColour(200, 255, 255, 250);

// Stands in for the title font and notes every text a billboard lays out with it: a text node asks for the
// kerning of its first letter with no letter before it.
class RecordingFont : public irr::gui::IGUIFontBitmap {
  public:
    // Keeps a plain pointer and takes no reference, so the wrapped font must outlive the recorder.
    // Here it is the engine's built-in font, which the GUI environment holds.
    explicit RecordingFont(irr::gui::IGUIFontBitmap* recorded) : font(recorded) {}

    // Apart from the kerning query, which also takes notes, the overrides only forward, so a
    // billboard lays its letters out with the real font's sizes and sprites. getType needs no
    // override: IGUIFontBitmap already answers EGFT_BITMAP.
    void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position,
              irr::video::SColor color, bool hcenter, bool vcenter,
              const irr::core::rect<irr::s32>* clip) override {
        font->draw(text, position, color, hcenter, vcenter, clip);
    }
    irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override {
        return font->getDimension(text);
    }
    irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 x) const override {
        return font->getCharacterFromPos(text, x);
    }
    void setKerningWidth(irr::s32 kerning) override { font->setKerningWidth(kerning); }
    void setKerningHeight(irr::s32 kerning) override { font->setKerningHeight(kerning); }
    irr::s32 getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const override {
        // thisLetter points into the full string, so at the first letter it reads to the
        // terminator and yields the whole text. Later letters come with a previous one and are
        // passed over: "UND" leaves one entry, not three. The check on thisLetter also keeps a
        // call with two null pointers from building a string out of null.
        if (thisLetter && !previousLetter)
            texts.emplace_back(thisLetter);
        return font->getKerningWidth(thisLetter, previousLetter);
    }
    irr::s32 getKerningHeight() const override { return font->getKerningHeight(); }
    void setInvisibleCharacters(const wchar_t* s) override { font->setInvisibleCharacters(s); }
    irr::gui::IGUISpriteBank* getSpriteBank() const override { return font->getSpriteBank(); }
    irr::u32 getSpriteNoFromChar(const wchar_t* c) const override { return font->getSpriteNoFromChar(c); }

    // Mutable because the engine asks for kerning through a const method. Entries stand in the
    // order the texts were laid out.
    mutable std::vector<std::wstring> texts;

  private:
    irr::gui::IGUIFontBitmap* font;
};

class Title : public NullSceneTest {
  protected:
    void refreshTransforms() {
        // beginScene starts the primitive count anew and endScene files it as the last frame's, so
        // drawAll has to run between the two for the count to be readable afterwards.
        driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        // Drawing also animates the visible nodes, which brings their absolute transforms up to
        // date, and sets up the active camera's view.
        smgr->drawAll();
        driver->endScene();
    }

    irr::core::position2di onScreen(irr::scene::ISceneNode* node) {
        // Projects with the active camera and the node's stored absolute position, so
        // refreshTransforms, and updateHidden for a hidden node, must have run since the last
        // move.
        return smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
            node->getAbsolutePosition());
    }

    int titleTextNodes() {
        irr::core::array<irr::scene::ISceneNode*> found;
        // The search starts at the root and takes in hidden nodes too; a node no longer attached
        // to the tree is not found.
        smgr->getSceneNodesFromType(irr::scene::ESNT_TEXT, found);
        return static_cast<int>(found.size());
    }
};

// Hidden nodes are skipped by the scene's own update; place them as they will stand once shown.
void updateHidden(const SceneObjects& scene) {
    // Each call combines the parent's stored absolute transform with the node's own, so the title
    // must be up to date first: call refreshTransforms before this. The two lines are siblings, so
    // their order does not matter.
    scene.title.second->updateAbsolutePosition();
    scene.title.third->updateAbsolutePosition();
}

void expectNear(const vector3df& actual, const vector3df& expected) {
    // A small tolerance, because the title's rotation passes through float matrices and need not
    // give whole numbers exactly.
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

} // namespace

TEST_F(Title, TheFontIsTheBitmapFontDrawnInBigfont) {
    const TitleLettering lettering = createTitleLettering(guienv, smgr);
    ASSERT_NE(lettering.font, nullptr);
    EXPECT_NE(lettering.font, guienv->getBuiltInFont());
    // The cast further down to IGUIFontBitmap relies on this type.
    EXPECT_EQ(lettering.font->getType(), irr::gui::EGFT_BITMAP);
    // The environment keeps loaded fonts by name, so asking again gives the same object, not a
    // second copy.
    EXPECT_EQ(lettering.font, guienv->getFont("bigfont.png"));
    // Every capital of the title has a glyph of its own in the fixture font.
    const auto* bitmap = static_cast<irr::gui::IGUIFontBitmap*>(lettering.font);
    EXPECT_NE(bitmap->getSpriteNoFromChar(L"S"), bitmap->getSpriteNoFromChar(L"O"));
    EXPECT_EQ(log.count("font"), 0) << "no font complaints";
}

TEST_F(Title, ThreeTextsOneFontOneColourOnlyTheFirstShown) {
    auto* font = new RecordingFont(static_cast<irr::gui::IGUIFontBitmap*>(guienv->getBuiltInFont()));
    // Registered before the lettering is created, so that the lookup by this name finds the
    // recorder and does not load the picture.
    guienv->addFont("bigfont.png", font);
    // addFont took its own reference; this gives up the one from new, and the environment keeps
    // the recorder alive for the rest of the test.
    font->drop();

    const TitleLettering lettering = createTitleLettering(guienv, smgr);
    EXPECT_EQ(lettering.font, font);
    // Compares order and number as well: a line laid out twice, or in another order, would fail.
    EXPECT_EQ(font->texts, (std::vector<std::wstring>{L"SOLVANE", L"UND", L"MERANTHEA"}));

    struct Expected {
        irr::scene::IBillboardTextSceneNode* node;
        irr::scene::ISceneNode* parent;
        irr::f32 width, height;
        // Relative to the parent, so the offsets of the lower lines run along the title's own Z
        // axis, not the world's.
        vector3df position;
        bool visible;
    } expected[] = {
        {lettering.title.first, smgr->getRootSceneNode(), 6, 2, {0, 0, 0}, true},
        {lettering.title.second, lettering.title.first, 6, 1, {0, 0, -1}, false},
        {lettering.title.third, lettering.title.first, 6, 1, {0, 0, -2}, false},
    };
    for (const Expected& e : expected) {
        ASSERT_NE(e.node, nullptr);
        EXPECT_EQ(e.node->getParent(), e.parent);
        EXPECT_EQ(e.node->getSize(), irr::core::dimension2d<irr::f32>(e.width, e.height));
        EXPECT_EQ(e.node->getPosition(), e.position);
        EXPECT_EQ(e.node->isVisible(), e.visible);
        // -1 is the engine's default ID, so the lettering leaves its nodes unnumbered.
        EXPECT_EQ(e.node->getID(), -1);
        irr::video::SColor top, bottom;
        e.node->getColor(top, bottom);
        EXPECT_EQ(top, titleColour);
        EXPECT_EQ(bottom, titleColour);
    }
}

TEST_F(Title, OnceBuiltTheTitleStandsBeforeTheCameraWithTheOtherWordsBelowIt) {
    const SceneObjects scene = buildScene(smgr, driver, guienv, showState.random, showState.panelCounter);
    // The order matters: this places the visible title, and updateHidden then builds on its
    // transform.
    refreshTransforms();
    updateHidden(scene);

    EXPECT_EQ(scene.title.first->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    expectNear(scene.title.first->getAbsolutePosition(), {0, -37, 0});
    // The line's own offset is (0, 0, -1), yet it stands at -1 on X: the built scene has turned
    // the title so that its local -Z points along the world's -X.
    expectNear(scene.title.second->getAbsolutePosition(), {-1, -37, 0});
    expectNear(scene.title.third->getAbsolutePosition(), {-2, -37, 0});

    // Screen up is +x: one and two units lower on screen, straight below.
    const irr::core::position2di title = onScreen(scene.title.first);
    const irr::core::position2di second = onScreen(scene.title.second);
    const irr::core::position2di third = onScreen(scene.title.third);
    const irr::core::dimension2d<irr::u32> screen = driver->getScreenSize();
    EXPECT_NEAR(title.X, static_cast<irr::s32>(screen.Width / 2), 1);
    EXPECT_NEAR(title.Y, static_cast<irr::s32>(screen.Height / 2), 1);
    EXPECT_NEAR(second.X, title.X, 1);
    EXPECT_NEAR(third.X, title.X, 1);
    // Pixel rows count downward, so a line lower on screen has the larger Y.
    EXPECT_GT(second.Y, title.Y);
    EXPECT_NEAR(third.Y - second.Y, second.Y - title.Y, 1);
}

TEST_F(Title, TheOtherWordsMoveAndLeaveWithTheTitle) {
    const SceneObjects scene = buildScene(smgr, driver, guienv, showState.random, showState.panelCounter);
    // The offsets are kept from the new place: X is 5 - 1 = 4 for the second line and 5 - 2 = 3
    // for the third, with Y and Z as the title's.
    scene.title.first->setPosition(vector3df(5, -30, 2));
    refreshTransforms();
    updateHidden(scene);
    expectNear(scene.title.second->getAbsolutePosition(), {4, -30, 2});
    expectNear(scene.title.third->getAbsolutePosition(), {3, -30, 2});

    EXPECT_EQ(titleTextNodes(), 3);
    // Takes the whole subtree out of the scene, so the pointers to all three lines must not be
    // used after this.
    scene.title.first->remove();
    EXPECT_EQ(titleTextNodes(), 0);
}

// The engine draws a text node under a drawn parent even while the node is hidden: a hidden line must hold
// no letters, or it draws whatever memory its letters were given.
TEST_F(Title, OnlyTheShownLinesDrawLetters) {
    const TitleLettering lettering = createTitleLettering(guienv, smgr);
    // Billboard text is turned toward the active camera and draws nothing without one; the
    // lettering alone brings none.
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    const auto trianglesDrawn = [&] {
        refreshTransforms();
        // Reads the count of the last finished frame, which is why each call draws a new one
        // first.
        return driver->getPrimitiveCountDrawn();
    };
    EXPECT_EQ(trianglesDrawn(), 2 * 7u) << "\"SOLVANE\" alone";
    showLowerTitleLines(lettering.title.second, lettering.title.third);
    EXPECT_TRUE(lettering.title.second->isVisible());
    EXPECT_TRUE(lettering.title.third->isVisible());
    // Two triangles to a letter: 7 + 3 + 9 = 19 letters make 38 triangles, against 14 for the
    // title alone.
    EXPECT_EQ(trianglesDrawn(), 2 * (7 + 3 + 9u)) << "with \"UND\" and \"MERANTHEA\"";
    hideTitleLine(lettering.title.first);
    EXPECT_FALSE(lettering.title.first->isVisible());
    // The engine does not descend into a hidden node, so hiding the parent is enough to silence
    // its children.
    EXPECT_EQ(trianglesDrawn(), 0u) << "the lines below are hidden with the title";
}

TEST_F(Title, WithoutItsPictureTheTitleFallsBackOnTheEnginesOwnFont) {
    SceneResources withoutFont(device, {"BIGFONT.PNG"});
    // Must come before the lettering is created, since that is when the font is asked for.
    withoutFont.install();
    const TitleLettering lettering = createTitleLettering(guienv, smgr);
    EXPECT_EQ(lettering.font, guienv->getBuiltInFont());
    ASSERT_NE(lettering.title.first, nullptr);
    // Exactly one complaint: the missing picture is reported, and the lettering is still built.
    EXPECT_EQ(log.count("Could not load font"), 1);
}
