// SPDX-License-Identifier: MIT
#pragma once

#include <irrlicht.h>

namespace zorvik {

// Opaque nodes drawn in the order they were added, nearest layer first, so that what lies behind fails
// the depth test before it is shaded. The engine sorts its solid nodes by texture instead, which puts the
// wall under the pictures as often as not: every picture pixel then shaded twice. The group is one solid
// node; its children keep their own transformations and materials and draw exactly as they would alone.
class FrontFirstGroup : public irr::scene::ISceneNode {
  public:
    FrontFirstGroup(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager);

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;

  private:
    mutable irr::core::aabbox3d<irr::f32> box;
};

} // namespace zorvik
