// SPDX-License-Identifier: MIT
#pragma once

// Names for the cases of a parameterised suite, so that a failure says which row of the table failed rather
// than printing the row's bytes.

#include <gtest/gtest.h>

#include <string>

namespace zorvik::testing {

// By the row's own `name`.
struct ByName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// By the music clock the row is set at, in ms: At25738Ms.
struct ByClock {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return "At" + std::to_string(row.param.clock) + "Ms";
    }
};

} // namespace zorvik::testing
