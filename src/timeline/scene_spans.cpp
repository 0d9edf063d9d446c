// SPDX-License-Identifier: MIT
#include "timeline/scene_spans.h"

#include <cstring>

namespace zorvik {

// Joins neighbouring parts that name the same scene into one span, so title (0 to 8) and lit
// sphere (8 to 12) become Opening, 0 to 12.
std::vector<Scene> scenes() {
    std::vector<Scene> result;
    for (const ScenePart& part : sceneParts) {
        if (!result.empty() && std::strcmp(result.back().name, part.scene) == 0)
            result.back().toBar = part.toBar;
        else
            result.push_back({part.scene, part.fromBar, part.toBar});
    }
    return result;
}

} // namespace zorvik
