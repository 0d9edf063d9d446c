// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik {

// A wide text (UTF-32 on Linux) as UTF-8: what X's UTF8_STRING properties hold and its tools print.
std::string utf8(const wchar_t* text);

} // namespace zorvik
