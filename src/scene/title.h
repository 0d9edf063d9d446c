#pragma once

#include <irrlicht.h>

namespace zorvik {

struct TitleLettering {
    irr::gui::IGUIFont* font = nullptr;
    irr::scene::IBillboardTextSceneNode* titleNode = nullptr;
    irr::scene::IBillboardTextSceneNode* secondTitleNode = nullptr;
    irr::scene::IBillboardTextSceneNode* thirdTitleNode = nullptr;
};

// The title font (the bitmap font drawn in the embedded "bigfont.png") and the three camera-facing title
// texts: "SOLVANE" shown; "UND" and "MERANTHEA" placed under it as its children but hidden, so they follow
// the title node wherever it goes and leave with it.
TitleLettering createTitleLettering(irr::gui::IGUIEnvironment* guienv, irr::scene::ISceneManager* smgr);

} // namespace zorvik
