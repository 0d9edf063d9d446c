// SPDX-License-Identifier: MIT
#pragma once

// Measurements of a finished stereo signal: integrated loudness (ITU-R BS.1770-4 with its gates), true peak
// (4x oversampled), sample peak, full-scale samples and DC.

#include <cmath>
#include <vector>

namespace zorvik {

struct LoudnessFigures {
    double integratedLufs;
    double truePeakDbtp;
    double samplePeakDbfs;
    long fullScaleSamples; // samples at or beyond the largest 16-bit value
    double dcLeft;
    double dcRight;
};

LoudnessFigures measureLoudness(const std::vector<float>& left, const std::vector<float>& right);

double integratedLoudness(const std::vector<float>& left, const std::vector<float>& right);

// Mean square of the K-weighted signal, both channels summed, over consecutive steps of `step` samples.
std::vector<double> kWeightedSteps(const std::vector<float>& left, const std::vector<float>& right,
                                   long step);

// The loudness of a K-weighted mean square.
inline double lufsOf(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

// The mean of the blocks above -70 LUFS and above that mean plus the relative gate (-10 LU for integrated
// loudness, -20 LU for the loudness range), as loudness; -inf when every block is below -70 LUFS.
double gatedLoudness(const std::vector<double>& blocks, double relativeGateLu);

// The largest magnitude of the signal between samples n - 1 and n + 1 as a 4x oversampling reconstructs it,
// for every n: the peak the limiter has to keep down.
std::vector<float> truePeakEnvelope(const std::vector<float>& left, const std::vector<float>& right);

inline double toDb(double linear) {
    return linear > 0 ? 20.0 * std::log10(linear) : -999.0;
}

} // namespace zorvik
