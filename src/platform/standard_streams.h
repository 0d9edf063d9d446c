// SPDX-License-Identifier: MIT
#pragma once

// Standard input, output and error as a program finds them: closed by whoever started it (`>&-`), or on a
// device that refuses what is written (`>/dev/full`, a full disk).

#include <cstdio>

namespace zorvik {

// Opens each of standard input, output and error that is closed on /dev/null. First thing in main: the
// next file opened would otherwise take the free number (the X connection takes 1), and whatever is then
// written to that stream would go into it.
void openClosedStandardStreams();

// Flushes and closes `stream`, which holds a program's answer (its help, its version, a report): true when
// all of it was written; otherwise false, after one line on standard error, "PROGRAM: cannot write to
// WHAT: reason".
bool finishOutput(std::FILE* stream, const char* program, const char* what = "standard output");

} // namespace zorvik
