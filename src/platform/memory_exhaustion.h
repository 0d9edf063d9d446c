// SPDX-License-Identifier: MIT
#pragma once

// Memory that runs out (a limit on the process's data, a machine without room) shows as an exception
// nobody catches, on whichever thread allocated or started a thread. Unnamed, the process would abort
// with the exception's bare text.

namespace zorvik {

// The status a process ends with when memory runs out.
constexpr int memoryExhaustedStatus = 1;

// From now on an uncaught std::bad_alloc, or a std::system_error for want of memory or of resources (a
// thread that cannot be made), ends the process with `line` (kept, so a literal) followed by the
// exception's text on standard error, and memoryExhaustedStatus. Any other uncaught exception ends it as
// before.
void endWhenMemoryRunsOut(const char* line);

} // namespace zorvik
