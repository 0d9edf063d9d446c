// SPDX-License-Identifier: MIT
#include "show/show_run.h"

#include "core/frame_clock.h"
#include "platform/device_setup.h"
#include "platform/globals.h"
#include "platform/large_pages.h"
#include "platform/player/wmp3.h"
#include "platform/resources.h"
#include "platform/start_steps.h"
#include "platform/startup.h"
#include "scene/construction.h"
#include "scene/pictures.h"
#include "scene/warm_up.h"
#include "show/frame.h"
#include "show/sound_wait.h"
#include "timeline/show_state.h"
#include "timeline/timeline.h"

#include <cstdint>

namespace zorvik {

namespace {

// More than the start allocates, with room to spare: the heap peaks at about 100 MB.
constexpr std::size_t startHeapReserve = std::size_t{256} << 20;

// The scene of one round and its prepared timeline, on the device the show runs on.
std::unique_ptr<Timeline> buildRound(ShowState& state) {
    // While the black frame and the title are made, and the window is settled.
    startDecodingPictures();
    startStepDone("set-up");
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    startStepDone("black frame");
    const SceneObjects scene = buildScene(smgr, driver, guienv, state.random, state.panelCounter);
    finishDecodingAhead();
    // While the black frame is up: the frame drawn into now is never shown, the show's first one clears it.
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    irr::scene::ISceneNode* const everything[] = {smgr->getRootSceneNode(), scene.roomNode};
    warmUpRenderer(driver, everything, 2);
    startStepDone("warm-up");
    auto timeline = std::make_unique<Timeline>(smgr, scene, state);
    timeline->prepare();
    startStepDone("timeline");
    return timeline;
}

// What the last round left in the engine goes: its nodes, its meshes (the panels' names start again from
// the first) and their GPU buffers, and the textures only the driver still holds (a picture changed in place,
// such as the normal map, is loaded anew; the fonts keep theirs).
void clearRound(StartedShow& show) {
    show.timeline.reset();
    show.state.reset();
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    smgr->clear();
    guienv->clear();
    smgr->getMeshCache()->clear();
    driver->removeAllHardwareBuffers();
    for (irr::u32 i = driver->getTextureCount(); i-- > 0;) {
        irr::video::ITexture* texture = driver->getTextureByIndex(i);
        // A render target (the capture tool draws into one) belongs to whoever made it, not to a round.
        if (texture->getReferenceCount() == 1 && !texture->isRenderTarget())
            driver->removeTexture(texture);
    }
}

std::string startMusic(WMp3& player) {
    const ResourceBytes music = findResource("music.mp3", "MP3");
    constexpr int startBar = 0;
    player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, music.size);
    const std::string openError = player.GetError();
    player.SeekM(static_cast<std::uint32_t>(startBar * bar));
    player.Play();
    if (waitForSound(player, soundWaitMs))
        return "";
    return openError.empty() ? "the sound output played nothing" : openError;
}

} // namespace

StartedShow startShow(const std::function<irr::IrrlichtDevice*()>& makeDevice, irr::IEventReceiver* receiver,
                      WMp3* player, const std::function<void(StartStage)>& reached) {
    const auto report = [&](StartStage stage) {
        if (reached)
            reached(stage);
    };
    StartedShow show;
    useLargePagesForHeap(startHeapReserve);
    show.state = std::make_unique<ShowState>();
    irr::IrrlichtDevice* created = makeDevice();
    if (!created)
        return show;
    show.device = created;
    report(StartStage::deviceReady);
    setUpDevice(created, receiver);
    show.timeline = buildRound(*show.state);
    // The window is full screen with the keyboard before the music starts.
    finishSettlingDemoWindow();
    startStepDone("window settled");
    report(StartStage::sceneReady);
    if (player)
        show.musicError = startMusic(*player);
    return show;
}

void restartShow(StartedShow& show, WMp3* player) {
    clearRound(show);
    show.state = std::make_unique<ShowState>();
    show.timeline = buildRound(*show.state);
    if (player)
        show.musicError = startMusic(*player);
}

void playFrame(Timeline& timeline, FrameClock& clock, int position) {
    clock.advance(position);
    timeline.step(clock.clock, clock.delta);
    drawFrame(device->getSceneManager(), timeline.showState(), clock.clock);
}

} // namespace zorvik
