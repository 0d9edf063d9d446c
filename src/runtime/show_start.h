// SPDX-License-Identifier: MIT
#pragma once

// The start of the show shared by the demo and the tools that run it: the scene on a freshly made device,
// then the music.

#include <irrlicht.h>

#include <memory>
#include <string>

namespace zorvik {

class Timeline;
class WMp3;

// On a device just made: the engine set-up with that receiver, one black frame, the shared quad, the scene
// and its timeline, prepared for the player.
std::unique_ptr<Timeline> buildShow(irr::IrrlichtDevice* created, irr::IEventReceiver* receiver);

// Opens the embedded track in the player from bar 0 and plays it until sound comes out. Empty once the
// music plays; otherwise why it does not, after waiting soundWaitMs.
std::string startMusic(WMp3& player);

} // namespace zorvik
