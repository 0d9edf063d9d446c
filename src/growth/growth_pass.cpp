#include "growth/registry.h"
#include "runtime/globals.h"
#include "runtime/resources.h"

namespace zorvik {

void growthPass(irr::f32 clock) {
    irr::video::SMaterial material;
    material.setFlag(irr::video::EMF_LIGHTING, false);
    // Scene construction has loaded this picture already; the engine's cache hands back the same texture.
    material.setTexture(0, loadResourceTexture("astzeug1.JPG"));
    driver->setMaterial(material);
    drawTurtles();
    updateTurtles(clock);
}

} // namespace zorvik
