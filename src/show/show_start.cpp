// SPDX-License-Identifier: MIT
#include "show/show_start.h"

#include "core/frame_clock.h"
#include "platform/demo_random.h"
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
#include "timeline/timeline.h"

#include <cstdint>

namespace zorvik {

namespace {

// More than the start allocates, with room to spare: the heap peaks at about 100 MB.
constexpr std::size_t startHeapReserve = std::size_t{256} << 20;

std::unique_ptr<Timeline> buildShow(irr::IrrlichtDevice* created, irr::IEventReceiver* receiver) {
    setUpDevice(created, receiver);
    // While the black frame and the title are made, and the window is settled.
    startDecodingPictures();
    startStepDone("set-up");
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    createQuadBuffer();
    startStepDone("black frame");
    const SceneObjects scene = buildScene(smgr, driver, guienv);
    finishDecodingAhead();
    // While the black frame is up: the frame drawn into now is never shown, the show's first one clears it.
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    irr::scene::ISceneNode* const everything[] = {smgr->getRootSceneNode(), scene.roomNode};
    warmUpRenderer(driver, everything, 2);
    startStepDone("warm-up");
    auto timeline = std::make_unique<Timeline>(smgr, scene);
    timeline->prepare();
    startStepDone("timeline");
    // The window is full screen with the keyboard before the music starts.
    finishSettlingDemoWindow();
    startStepDone("window settled");
    return timeline;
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
    seedDemoRandom(showSeed);
    irr::IrrlichtDevice* created = makeDevice();
    if (!created)
        return show;
    show.device = created;
    report(StartStage::deviceReady);
    show.timeline = buildShow(created, receiver);
    report(StartStage::sceneReady);
    if (player)
        show.musicError = startMusic(*player);
    return show;
}

void playFrame(Timeline& timeline, FrameClock& clock, int position) {
    clock.advance(position);
    timeline.step(clock.clock, clock.delta);
    drawFrame(device->getSceneManager(), clock.clock);
}

} // namespace zorvik
