#include "scene/construction.h"

namespace zorvik {

// Placeholder until scene construction lands: an empty scene.
SceneObjects buildScene(irr::IrrlichtDevice*, irr::scene::ISceneManager*, irr::video::IVideoDriver*,
                        irr::gui::IGUIEnvironment*) {
    return {};
}

} // namespace zorvik
