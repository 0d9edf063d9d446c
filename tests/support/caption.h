// SPDX-License-Identifier: MIT
#pragma once

#include "platform/startup.h"

#include <string>

namespace zorvik::testing {

// The demo window's caption as the X tools read it: the demo's own constant, which is plain ASCII.
inline std::string demoCaption() {
    const std::wstring wide = windowCaption;
    return std::string(wide.begin(), wide.end());
}

} // namespace zorvik::testing
