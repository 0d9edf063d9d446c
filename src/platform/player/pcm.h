// SPDX-License-Identifier: MIT
#pragma once

#include <mad.h>

#include <cstdint>

namespace zorvik {

// One libmad sample (fixed point, MAD_F_ONE is full scale) as 16-bit PCM: rounded to the nearest step,
// clipped to the 16-bit range instead of wrapping round.
inline std::int16_t toPcm16(mad_fixed_t sample) {
    constexpr int dropBits = MAD_F_FRACBITS + 1 - 16;
    // In 64 bits: a damaged frame's samples reach the ends of the 32-bit range, where rounding would
    // overflow.
    std::int64_t rounded = std::int64_t{sample} + (std::int64_t{1} << (dropBits - 1));
    if (rounded >= MAD_F_ONE)
        rounded = MAD_F_ONE - 1;
    else if (rounded < -MAD_F_ONE)
        rounded = -MAD_F_ONE;
    return static_cast<std::int16_t>(rounded >> dropBits);
}

// Two channels mixed into one 16-bit sample; their sum may need 33 bits.
inline std::int16_t monoPcm16(mad_fixed_t left, mad_fixed_t right) {
    return toPcm16(static_cast<mad_fixed_t>((std::int64_t{left} + right) / 2));
}

} // namespace zorvik
