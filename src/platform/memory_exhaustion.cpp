// SPDX-License-Identifier: MIT
#include "platform/memory_exhaustion.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <unistd.h>

namespace zorvik {
namespace {

// Turns an uncaught exception for want of memory into a line on standard error and a fixed exit
// status, by way of a terminate handler. The handler has memoryShortage rethrow the exception to
// sort it, and hands whatever is not a shortage to the handler installed before.
const char* memoryLine = nullptr;
std::terminate_handler previousHandler = nullptr;

// The exception's text when it is for want of memory, else null.
const char* memoryShortage(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc& e) {
        return e.what();
    } catch (const std::system_error& e) {
        // The number is an errno value only in the two categories checked below; EAGAIN is what a
        // failed thread start reports.
        const int code = e.code().value();
        if (e.code().category() == std::generic_category() || e.code().category() == std::system_category())
            return code == ENOMEM || code == EAGAIN ? e.what() : nullptr;
    } catch (...) {
    }
    return nullptr;
}

void write(const char* text) {
    const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(written);
}

[[noreturn]] void onTerminate() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        // `thrown` keeps the exception alive while its text is written.
        if (const char* what = memoryShortage(thrown)) {
            // Written without allocating: there may be nothing left to allocate.
            write(memoryLine);
            write(" (");
            write(what);
            write(")\n");
            _exit(memoryExhaustedStatus);
        }
    }
    previousHandler();
    // A terminate handler must not return, even if the previous one does.
    std::abort();
}

} // namespace

void endWhenMemoryRunsOut(const char* line) {
    memoryLine = line;
    previousHandler = std::set_terminate(onTerminate);
}

} // namespace zorvik
