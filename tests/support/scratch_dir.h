// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace zorvik::testing {

// A folder for one test's files under TMPDIR (/tmp where it is unset), removed with everything in it when the
// test is done, whichever way it ends.
class ScratchDir {
  public:
    // The folder's name starts with the prefix, so that a leftover names the test that made it.
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }

  private:
    std::string folder;
};

} // namespace zorvik::testing
