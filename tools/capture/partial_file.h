// SPDX-License-Identifier: MIT
#pragma once

// A file written under a private name beside its final path and put in place whole, so that a failed or
// stopped run leaves nothing half-written and a reader never sees half of it. The private name is made
// with mkstemp: a name nobody had, never a link planted in a shared folder to make this write elsewhere.
// It goes too when the display goes away.

#include "platform/display_loss.h"

#include <memory>
#include <string>

namespace zorvik {

// What becomes of a file already at the final path.
enum class Existing { replace, keep };

class PartialFile {
  public:
    PartialFile() = default;
    // A file not committed is removed.
    ~PartialFile() { discard(); }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Makes the private file, with the permissions any new file gets; an error text, empty on success.
    std::string open(const std::string& finalPath);
    const std::string& name() const { return partial; }
    // The open file, from now on the caller's to close.
    int release();
    // Puts the file in place; with Existing::keep, a file at the final path, even one made while this one
    // was written, stays, and so does this one, under its private name, which the error gives. An error
    // text, empty on success.
    std::string commit(Existing existing);
    void discard();

  private:
    std::string path;
    std::string partial;
    int fd = -1;
    // Xlib ends the process when the display goes away, which runs no destructor.
    std::unique_ptr<RemovedOnDisplayLoss> removedOnDisplayLoss;
};

// The message for a file that is there already and may not be replaced without being asked.
std::string existsMessage(const std::string& path);

} // namespace zorvik
