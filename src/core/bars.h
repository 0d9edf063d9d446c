// SPDX-License-Identifier: MIT
#pragma once

// The musical time the show and its soundtrack share.

#include <irrTypes.h>

namespace zorvik {

// One musical bar in milliseconds: the unit of the whole timeline.
constexpr int bar = 1775;

// Step durations of the growing stem, in half bars; sidx walks through them.
constexpr int stepCount = 33;
extern const irr::f32 stepFactors[stepCount];

} // namespace zorvik
