// SPDX-License-Identifier: MIT
#include "scene/lit_sphere.h"

#include "platform/globals.h"
#include "platform/resources.h"
#include "scene/sphere_programs.h"

namespace zorvik {
namespace {

// 0.8 degrees about x and z per 10 ms of the engine timer: 80 degrees a second each way.
const irr::core::vector3df sphereSpin(0.8f, 0.0f, 0.8f);
constexpr irr::f32 normalMapAmplitude = 3.0f;
const irr::video::SColor sphereSpecular(255, 255, 255, 255);
const irr::video::SColor sphereDiffuse(255, 255, 0, 0);
constexpr irr::f32 sphereMaterialParam = 0.035f;

} // namespace

void makeSphereMeshes(irr::scene::ISceneManager* smgr) {
    sphereMesh = smgr->addSphereMesh("sphere1", 5.0f, 32, 32);
    ballMesh = smgr->addSphereMesh("spheremol", 5.0f, 5, 5);
}

LitSphere buildLitSphere(irr::scene::ISceneManager* smgr, irr::video::IVideoDriver* videoDriver,
                         irr::video::ITexture* picture) {
    LitSphere sphere;
    sphere.rotationAnimator = smgr->createRotationAnimator(sphereSpin);

    irr::video::ITexture* normalMap = loadResourceTexture("rockwall_height.bmp");
    videoDriver->makeNormalMapTexture(normalMap, normalMapAmplitude);

    // Tangents are not recalculated: the programs never read them, they only need the tangent vertex layout.
    irr::scene::IMesh* tangentMesh = smgr->getMeshManipulator()->createMeshWithTangents(
        sphereMesh->getMesh(0, 255, -1, -1), false, false, false, false);
    // The copy loses the sphere's hint; it never changes, so it goes to a GPU buffer once.
    tangentMesh->setHardwareMappingHint(irr::scene::EHM_STATIC);
    irr::scene::IAnimatedMesh* mesh =
        smgr->getMeshManipulator()->createAnimatedMesh(tangentMesh, irr::scene::EAMT_UNKNOWN);
    tangentMesh->drop();

    sphere.node = smgr->addAnimatedMeshSceneNode(mesh, nullptr, -1, irr::core::vector3df(0.0f, 0.0f, 0.0f),
                                                 irr::core::vector3df(0.0f, 0.0f, 0.0f),
                                                 irr::core::vector3df(1.0f, 1.0f, 1.0f), false);
    // The node holds the mesh from here on.
    mesh->drop();

    sphere.shaderMaterial = videoDriver->getGPUProgrammingServices()->addShaderMaterial(
        sphereVertexProgram, sphereFragmentProgram, nullptr, irr::video::EMT_SOLID, 0);
    if (sphere.shaderMaterial >= 0) {
        sphere.node->setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(sphere.shaderMaterial));
    } else {
        // Without ARB programs the engine answers -1, which names no renderer. Solid and unlit, the sphere
        // still shows its picture in its own colours and, like the programs, ignores the scene's lights
        // (the red light alone would leave only the picture's red).
        sphere.node->setMaterialType(irr::video::EMT_SOLID);
        sphere.node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    }
    sphere.node->setMaterialTexture(0, picture);
    sphere.node->setMaterialTexture(1, normalMap);

    irr::video::SMaterial& material = sphere.node->getMaterial(0);
    material.SpecularColor = sphereSpecular;
    material.DiffuseColor = sphereDiffuse;
    material.MaterialTypeParam = sphereMaterialParam;
    return sphere;
}

} // namespace zorvik
