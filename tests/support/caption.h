// SPDX-License-Identifier: MIT
#pragma once

#include "core/utf8.h"
#include "platform/startup.h"

#include <string>

namespace zorvik::testing {

// The demo window's caption as the X tools read it: the demo's own constant in UTF-8, whatever its letters.
inline std::string demoCaption() {
    return utf8(windowCaption);
}

} // namespace zorvik::testing
