// SPDX-License-Identifier: MIT
#include "support/show_scene.h"

#include "runtime/globals.h"

namespace zorvik::testing {

using irr::f32;
using irr::core::dimension2d;
using irr::core::vector3df;
using irr::video::SColor;

RecordingFont::RecordingFont(irr::gui::IGUIFontBitmap* font) : inner(font) {
    inner->grab();
}

RecordingFont::~RecordingFont() {
    inner->drop();
}

std::wstring RecordingFont::takeTyped() {
    std::wstring result;
    result.swap(typed);
    return result;
}

irr::gui::IGUISpriteBank* RecordingFont::getSpriteBank() const {
    return inner->getSpriteBank();
}

irr::u32 RecordingFont::getSpriteNoFromChar(const wchar_t* c) const {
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
    NullDeviceTest::SetUp();
    irr::video::IVideoDriver* video = nullDevice->getVideoDriver();
    irr::scene::ISceneNode* root = smgr->getRootSceneNode();

    scene.camera = smgr->addCameraSceneNode(nullptr, vector3df(0, -40, 0), vector3df(0, 0, 0), -1);
    scene.camera->setUpVector(vector3df(1, 0, 0));
    scene.camera->setAspectRatio(aspectRatio);

    auto* builtIn = static_cast<irr::gui::IGUIFontBitmap*>(nullDevice->getGUIEnvironment()->getBuiltInFont());
    font = new RecordingFont(builtIn);
    scene.titleFont = font;
    const SColor white(200, 255, 255, 250);
    scene.titleNode = smgr->addBillboardTextSceneNode(font, L"SOLVANE", root, dimension2d<f32>(6, 2),
                                                      vector3df(0, 0, 0), -1, white, white);
    scene.secondTitleNode = smgr->addBillboardTextSceneNode(
        font, L"UND", scene.titleNode, dimension2d<f32>(6, 1), vector3df(0, 0, -1), -1, white, white);
    scene.thirdTitleNode = smgr->addBillboardTextSceneNode(
        font, L"MERANTHEA", scene.titleNode, dimension2d<f32>(6, 1), vector3df(0, 0, -2), -1, white, white);
    scene.secondTitleNode->setVisible(false);
    scene.thirdTitleNode->setVisible(false);

    sphereMesh = smgr->addSphereMesh("sphere1", 5.0f, 32, 32);
    ballMesh = smgr->addSphereMesh("spheremol", 5.0f, 5, 5);

    auto picture = [&](const char* name) { return video->addTexture(dimension2d<irr::u32>(1, 1), name); };
    PictureTextures& p = scene.pictures;
    p.jb1 = picture("jb1.jpg");
    p.jb2 = picture("jb2.jpg");
    p.jb3 = picture("jb3.jpg");
    p.jb4 = picture("jb4.png");
    p.jb5 = picture("jb5.jpg");
    p.jb6 = picture("jb6.jpg");
    p.jb7 = picture("jb7.jpg");
    p.jb8 = picture("jb8.jpg");
    p.jb10 = picture("jb10.jpg");
    p.jb13 = picture("jb13.jpg");
    p.jb12 = picture("jb12.JPG");
    p.astzeug1 = picture("astzeug1.JPG");

    // Detached and holding one extra reference, as the room comes from scene construction.
    scene.roomNode = smgr->addEmptySceneNode(nullptr, -1);
    scene.roomNode->grab();
    scene.roomNode->remove();

    scene.skyDome = smgr->addSkyDomeSceneNode(p.jb1, 40, 80, 1.0f, 50.0f, 1000.0f, root, -1);
    scene.titleNode->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);

    scene.rotationAnimator = smgr->createRotationAnimator(vector3df(0.8f, 0.0f, 0.8f));
    scene.litSphere = smgr->addAnimatedMeshSceneNode(sphereMesh, nullptr, -1, vector3df(0, 0, 0),
                                                     vector3df(0, 0, 0), vector3df(1, 1, 1), false);
    scene.litSphere->setMaterialType(irr::video::EMT_SOLID); // no shader programs on the NULL device
    scene.litSphere->setMaterialTexture(0, p.jb1);
    scene.litSphere->setMaterialTexture(1, picture("rockwall_height.bmp"));
    scene.litSphere->addAnimator(
        scene.rotationAnimator); // the record keeps its own reference, as the show's does

    scene.skyDome->setRotation(vector3df(0, 90, 0));
    scene.titleNode->setRotation(vector3df(0, 90, 0));
    scene.titleNode->setPosition(vector3df(0, -37, 0));

    nullDevice->getTimer()->stop();
    nullDevice->getTimer()->setTime(0);

    timeline = std::make_unique<Timeline>(smgr, scene);
    timeline->prepare();
    font->takeTyped();
}

void ShowSceneTest::TearDown() {
    if (timeline && timeline->state().scene.roomNode) // still waiting for the gallery walk
        timeline->state().scene.roomNode->drop();
    timeline.reset();
    if (scene.rotationAnimator)
        scene.rotationAnimator->drop();
    if (font)
        font->drop();
    NullDeviceTest::TearDown();
}

RowsRun ShowSceneTest::stepAt(int clock, int frameDelta) {
    nullDevice->getTimer()->setTime(static_cast<irr::u32>(clock));
    return timeline->step(clock, frameDelta);
}

void ShowSceneTest::runFrames(int from, int to, int frameMs) {
    for (int clock = from + frameMs; clock <= to; clock += frameMs)
        stepAt(clock, frameMs);
}

} // namespace zorvik::testing
