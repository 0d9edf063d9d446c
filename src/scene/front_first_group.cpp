// SPDX-License-Identifier: MIT
#include "scene/front_first_group.h"

namespace zorvik {

FrontFirstGroup::FrontFirstGroup(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(parent, manager, -1) {}

void FrontFirstGroup::OnRegisterSceneNode() {
    // The children are not registered: the group draws them itself.
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
}

void FrontFirstGroup::render() {
    for (irr::scene::ISceneNode* child : Children) {
        if (child->isVisible())
            child->render();
    }
}

// The children's boxes in the group's space, so the engine culls the group only where it would cull them all.
const irr::core::aabbox3d<irr::f32>& FrontFirstGroup::getBoundingBox() const {
    bool first = true;
    for (irr::scene::ISceneNode* child : Children) {
        irr::core::aabbox3d<irr::f32> childBox = child->getBoundingBox();
        child->getRelativeTransformation().transformBoxEx(childBox);
        if (first)
            box = childBox;
        else
            box.addInternalBox(childBox);
        first = false;
    }
    return box;
}

} // namespace zorvik
