// SPDX-License-Identifier: MIT
#include "runtime/show_start.h"

#include "runtime/globals.h"
#include "runtime/player/wmp3.h"
#include "runtime/resources.h"
#include "runtime/sound_wait.h"
#include "runtime/startup.h"
#include "scene/construction.h"
#include "scene/warm_up.h"
#include "timeline/timeline.h"

#include <cstdint>

namespace zorvik {

// setUpDevice comes first because it fills the globals device, driver and guienv that the later
// steps read. The black frame goes up before the scene is built, so it is what the window shows
// during that work.
std::unique_ptr<Timeline> buildShow(irr::IrrlichtDevice* created, irr::IEventReceiver* receiver) {
    setUpDevice(created, receiver);
    irr::scene::ISceneManager* smgr = device->getSceneManager();
    drawBlackFrame(smgr);
    createQuadBuffer();
    const SceneObjects scene = buildScene(device, smgr, driver, guienv);
    // While the black frame is up: the frame drawn into now is never shown, the show's first one clears it.
    driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
    irr::scene::ISceneNode* const everything[] = {smgr->getRootSceneNode(), scene.roomNode};
    warmUpRenderer(driver, everything, 2);
    auto timeline = std::make_unique<Timeline>(smgr, scene);
    timeline->prepare();
    return timeline;
}

std::string startMusic(WMp3& player) {
    const ResourceBytes music = findResource("music.mp3", "MP3");
    constexpr int startBar = 0;
    player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, music.size);
    // An error on opening does not stop the attempt. It is kept as the reason to report in case no
    // sound follows, since waitForSound says only whether the position moved within the time
    // limit.
    const std::string openError = player.GetError();
    // The start is counted in bars and turned into a player position; bar 0 gives 0, the beginning
    // of the track.
    player.SeekM(static_cast<std::uint32_t>(startBar * bar));
    player.Play();
    if (waitForSound(player, soundWaitMs))
        return "";
    return openError.empty() ? "the sound output played nothing" : openError;
}

} // namespace zorvik
