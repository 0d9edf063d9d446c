#include "scene/panel.h"

#include "runtime/globals.h"

#include <string>

namespace zorvik {

irr::scene::IAnimatedMeshSceneNode* addTexturedPanel(irr::video::ITexture* texture,
                                                     irr::core::dimension2d<irr::f32> tileSize,
                                                     irr::scene::ISceneManager* sceneManager, int repeatX,
                                                     int repeatY, irr::scene::ISceneNode* parent) {
    irr::video::SMaterial material;
    material.setTexture(0, texture);
    material.setFlag(irr::video::EMF_LIGHTING, false);

    // The mesh cache hands back the mesh it already holds for a known name, so the name must be new.
    const std::string name = "test" + std::to_string(panelCounter);
    ++panelCounter;

    irr::scene::IAnimatedMesh* mesh = sceneManager->addHillPlaneMesh(
        name.c_str(), tileSize, irr::core::dimension2d<irr::u32>(1, 1), &material, 0.0f,
        irr::core::dimension2d<irr::f32>(0.0f, 0.0f),
        irr::core::dimension2d<irr::f32>(static_cast<irr::f32>(repeatX), static_cast<irr::f32>(repeatY)));

    return sceneManager->addAnimatedMeshSceneNode(
        mesh, parent ? parent : sceneManager->getRootSceneNode(), -1, irr::core::vector3df(0.0f, 0.0f, 0.0f),
        irr::core::vector3df(0.0f, 0.0f, 0.0f), irr::core::vector3df(1.0f, 1.0f, 1.0f), false);
}

} // namespace zorvik
