// SPDX-License-Identifier: MIT
#pragma once

// A run of the show, shared by the demo and the tools that replay it: its start (a fresh show state, a
// freshly made device, the scene on it, then the music), its next round, and each frame a player's position
// asks for.

#include "timeline/show_state.h"

#include <irrlicht.h>

#include <functional>
#include <memory>
#include <string>

namespace zorvik {

class Timeline;
class WMp3;
class FrameClock;

// The stages of the start, each reported once it is done.
enum class StartStage { deviceReady, sceneReady };

struct StartedShow {
    irr::IrrlichtDevice* device = nullptr; // the one makeDevice made; null when it made none
    std::unique_ptr<ShowState> state;      // everything the run changes; outlives the timeline
    std::unique_ptr<Timeline> timeline;    // null when makeDevice made no device
    std::string musicError; // why the music does not play; empty when it does, or without player
};

// Makes the run's show state (its random generator seeded); makes the device with makeDevice; sets the engine
// up on it with that receiver, draws one black frame and builds the scene and its timeline, prepared for the
// player; then, given a player, opens the embedded track from bar 0 and plays it until sound comes out,
// waiting at most soundWaitMs. reached, when given, hears of each stage as it ends (before the music starts).
StartedShow startShow(const std::function<irr::IrrlichtDevice*()>& makeDevice, irr::IEventReceiver* receiver,
                      WMp3* player, const std::function<void(StartStage)>& reached = {});

// The next round of a show startShow started, on its device: the last round's scene, meshes, pictures and
// show state give way to new ones, made as at the start (from the first black frame on), and the music, given
// a player, starts again from bar 0 as it did then.
void restartShow(StartedShow& show, WMp3* player);

// One frame at the player's position: the clock advanced, the timeline stepped, the frame drawn.
void playFrame(Timeline& timeline, FrameClock& clock, int position);

} // namespace zorvik
