// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"

#include <irrlicht.h>

namespace zorvik {

// The name the title font is asked for: the embedded picture it is drawn in.
constexpr const char* titleFontName = "bigfont.png";

struct TitleLettering {
    irr::gui::IGUIFont* font = nullptr;
    TitleNodes title;
};

// The title font (the bitmap font drawn in the embedded "bigfont.png") and the three camera-facing title
// texts: "SOLVANE" shown; "UND" and "MERANTHEA" placed under it as its children but hidden, so they follow
// the title node wherever it goes and leave with it.
TitleLettering createTitleLettering(irr::gui::IGUIEnvironment* guienv, irr::scene::ISceneManager* smgr);

// The engine draws a text node whose parent is drawn even while the node itself is hidden, with the letters
// its last shown frame laid out; one hidden since it was made draws letters it never placed, whatever its
// memory held (white shapes across the title, differing from run to run). So a hidden line keeps no
// letters, and showing it lays its words out again.
void hideTitleLine(irr::scene::IBillboardTextSceneNode* node);
// Shows "UND" and "MERANTHEA", the two lines hidden under the title since it was made.
void showLowerTitleLines(irr::scene::IBillboardTextSceneNode* second,
                         irr::scene::IBillboardTextSceneNode* third);

} // namespace zorvik
