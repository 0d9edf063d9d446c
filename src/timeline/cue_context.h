// SPDX-License-Identifier: MIT
#pragma once

// What every row of the schedule works on: the frame's clock, the run's show state, the scene objects handed
// over by scene construction, and what the cues have made and must remember. A handle is none (null) while
// its node is not in the scene; no row ever calls a removed node.

#include "scene/scene_objects.h"

#include <irrlicht.h>

#include <vector>

namespace zorvik {

struct ShowState;

// The shattering sphere. The shard mesh is made before the music starts; the rest appears when the shards
// begin.
struct ShardState {
    irr::scene::IMesh* mesh = nullptr; // one reference held by the timeline
    irr::scene::IMeshSceneNode* node = nullptr;
    irr::scene::IMeshBuffer* buffer = nullptr; // the shard mesh's own buffer, rewritten in place
    irr::video::S3DVertex* vertices = nullptr;
    irr::u32 vertexCount = 0;
    std::vector<irr::core::vector3df> rest;       // vertex positions as they were when the shards began
    std::vector<irr::core::vector3df> directions; // one per triangle, shared by its three vertices
};

// The picture planes: the swinging handle holds the first plane, and the third one from the third plane's
// start.
struct PlaneState {
    irr::scene::IAnimatedMeshSceneNode* swinging = nullptr;
    irr::scene::IAnimatedMeshSceneNode* stepping = nullptr;
};

// The stem scene's light, which rides with the camera. The late scenes' words need no handle of their own:
// they live in the title node's, which has been free since the title dropped.
struct LateSceneState {
    irr::scene::ILightSceneNode* cameraLight = nullptr;
};

struct CueContext {
    irr::scene::ISceneManager* smgr = nullptr;
    ShowState* show = nullptr; // the run's, made by the show's start; outlives the timeline
    SceneObjects scene;

    // This frame's music clock and frame delta (ms); every row of one evaluation sees the same values.
    int clock = 0;
    int frameDelta = 0;

    // The title's size once the title words are shown; the lettering shrinks from it.
    irr::core::dimension2d<irr::f32> titleSize{0.0f, 0.0f};

    ShardState shards;
    PlaneState planes;
    LateSceneState late;
};

} // namespace zorvik
