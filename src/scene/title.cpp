// SPDX-License-Identifier: MIT
#include "scene/title.h"

#include <iterator>

namespace zorvik {
namespace {

using irr::core::dimension2d;
using irr::core::vector3df;

struct TitleText {
    const wchar_t* text;
    bool childOfTitle;
    dimension2d<irr::f32> size;
    vector3df position;
    bool visible;
};

// Built in this order: the title node first, so the other two can hang under it.
const TitleText titleTexts[] = {
    {L"SOLVANE", false, {6.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, true},
    {L"UND", true, {6.0f, 1.0f}, {0.0f, 0.0f, -1.0f}, false},
    {L"MERANTHEA", true, {6.0f, 1.0f}, {0.0f, 0.0f, -2.0f}, false},
};

// One flat colour at top and bottom, slightly see-through.
const irr::video::SColor titleColour(200, 255, 255, 250);

} // namespace

TitleLettering createTitleLettering(irr::gui::IGUIEnvironment* guienv, irr::scene::ISceneManager* smgr) {
    TitleLettering lettering;
    // The engine's bitmap font loads only by path; the embedded pictures are served to its file system.
    lettering.font = guienv->getFont(titleFontName);
    // The text nodes would fall back on the engine's own font by themselves; saying so here keeps the
    // font handed on to later text nodes the same one the title shows.
    if (!lettering.font)
        lettering.font = guienv->getBuiltInFont();

    irr::scene::IBillboardTextSceneNode* nodes[std::size(titleTexts)] = {};
    for (std::size_t i = 0; i < std::size(titleTexts); ++i) {
        const TitleText& row = titleTexts[i];
        irr::scene::ISceneNode* parent = row.childOfTitle ? nodes[0] : smgr->getRootSceneNode();
        nodes[i] = smgr->addBillboardTextSceneNode(lettering.font, row.text, parent, row.size, row.position,
                                                   -1, titleColour, titleColour);
    }
    // Hidden only once all three stand, in the order they were made.
    for (std::size_t i = 0; i < std::size(titleTexts); ++i)
        if (!titleTexts[i].visible)
            hideTitleLine(nodes[i]);
    lettering.title = {nodes[0], nodes[1], nodes[2]};
    return lettering;
}

void hideTitleLine(irr::scene::IBillboardTextSceneNode* node) {
    node->setVisible(false);
    node->setText(L"");
}

void showLowerTitleLines(irr::scene::IBillboardTextSceneNode* second,
                         irr::scene::IBillboardTextSceneNode* third) {
    irr::scene::IBillboardTextSceneNode* const lines[] = {second, third};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        lines[i]->setText(titleTexts[i + 1].text); // the rows after the title's own
        lines[i]->setVisible(true);
    }
}

} // namespace zorvik
