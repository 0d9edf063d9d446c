// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik::testing {

// Moves the whole test process, once, into mount and network namespaces of its own with a private /tmp: the
// X servers it starts (an Xwayland picks the lowest free display number, and listens on an abstract socket
// that only the network namespace keeps apart) never meet another test's. Call it before any thread starts.
// "" on success, else why it could not.
std::string enterPrivateNamespaces();

} // namespace zorvik::testing
