// SPDX-License-Identifier: MIT
// Slow (about ten seconds): reruns the picture tool and checks that it reproduces every committed byte.

#include "resource_table.h"
#include "support/scratch_dir.h"
#include "support/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Stored names of every file the resource table has the tool paint.
std::set<std::string> tableImages() {
    std::set<std::string> names;
    // Rows with an empty painting field are left out, since counting them would make the test
    // report them as missing.
    for (const zorvik::paint::ResourceRow& row :
         zorvik::paint::readResourceTable(ZORVIK_SOURCE_DIR "/assets/resources.txt"))
        if (!row.painting.empty())
            names.insert(row.name);
    return names;
}

} // namespace

TEST(PaintSlow, RerunReproducesEveryCommittedByte) {
    const zorvik::testing::ScratchDir scratch("zorvik-paint");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path out = scratch.path();
    const std::string command = std::string(ZORVIK_PAINT) + " " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    // Starts with every painted picture and is crossed off as the output is walked. The loop by
    // itself judges only files that were written, so a picture the tool stopped writing would
    // otherwise go unnoticed.
    std::set<std::string> missing = tableImages();
    ASSERT_FALSE(missing.empty());
    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        // The path below the scratch directory also names the committed file: assets/X.PNG in the
        // output is compared with assets/X.PNG under ZORVIK_SOURCE_DIR.
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path committed = fs::path(ZORVIK_SOURCE_DIR) / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is written but not committed";
        EXPECT_TRUE(zorvik::testing::readFile(entry.path().string()) ==
                    zorvik::testing::readFile(committed.string()))
            << relative << " differs from the committed file";
        if (relative.parent_path() == "assets")
            missing.erase(relative.filename().string());
        ++compared;
    }
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(missing.empty()) << "the tool does not write " << *missing.begin();
    EXPECT_GT(compared, 0);
}
