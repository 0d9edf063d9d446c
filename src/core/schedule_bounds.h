// SPDX-License-Identifier: MIT
#pragma once

// The time tests of the cue schedule, free of the cues they gate: the soundtrack reads the same bounds the
// schedule runs its word rows by.

#include "core/bars.h"

#include <limits>

namespace zorvik {

// One side of a time test. The bounds are whole bars plus an optional offset in ms, in integer arithmetic.
struct Bound {
    enum Test { none, above, atLeast, below, atMost };
    Test test;
    int ms;

    constexpr bool admits(int c) const {
        switch (test) {
        case above:
            return c > ms;
        case atLeast:
            return c >= ms;
        case below:
            return c < ms;
        case atMost:
            return c <= ms;
        case none:
            break;
        }
        return true;
    }
};

constexpr Bound after(int bars, int offsetMs = 0) {
    return {Bound::above, bars * bar + offsetMs};
}
constexpr Bound from(int bars, int offsetMs = 0) {
    return {Bound::atLeast, bars * bar + offsetMs};
}
constexpr Bound before(int bars) {
    return {Bound::below, bars * bar};
}
constexpr Bound through(int bars) {
    return {Bound::atMost, bars * bar};
}
constexpr Bound unbounded{Bound::none, 0};

// The clocks a row's time test admits, first to end (end not included).
struct ClockSpan {
    int first;
    int end;
    constexpr bool contains(int c) const { return c >= first && c < end; }
};

// The first clock a start bound admits, and the first an end bound no longer admits.
constexpr int firstAdmitted(const Bound& start) {
    switch (start.test) {
    case Bound::above:
        return start.ms + 1;
    case Bound::atLeast:
        return start.ms;
    default:
        return std::numeric_limits<int>::min();
    }
}

constexpr int firstRefused(const Bound& end) {
    switch (end.test) {
    case Bound::below:
        return end.ms;
    case Bound::atMost:
        return end.ms + 1;
    default:
        return std::numeric_limits<int>::max();
    }
}

constexpr ClockSpan clocksBetween(const Bound& start, const Bound& end) {
    return {firstAdmitted(start), firstRefused(end)};
}

} // namespace zorvik
