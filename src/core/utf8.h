// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik {

// A wide text as UTF-8: what X's UTF8_STRING properties hold and its tools print, and what the demo reads
// on either system. Wide characters are UTF-32 on Linux and UTF-16 on Windows: a pair of surrogates is the
// one character it stands for, a surrogate without its partner U+FFFD.
std::string utf8(const wchar_t* text);

} // namespace zorvik
