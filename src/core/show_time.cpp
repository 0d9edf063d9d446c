// SPDX-License-Identifier: MIT
#include "core/show_time.h"

#include <cstring>

namespace zorvik {

std::vector<Scene> scenes() {
    std::vector<Scene> result;
    for (std::size_t i = 0; i < scenePartCount; ++i) {
        const char* scene = sceneParts[i].scene;
        // Only neighbouring parts merge: title (0 to 8) and lit sphere (8 to 12) share a name, so
        // they become one scene from 0 to 12.
        if (!result.empty() && std::strcmp(result.back().name, scene) == 0)
            result.back().toBar = partToBar(i);
        else
            result.push_back({scene, partFromBar(i), partToBar(i)});
    }
    return result;
}

} // namespace zorvik
