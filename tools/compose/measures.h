// SPDX-License-Identifier: MIT
#pragma once

// The figures the soundtrack is held to, measured on a decoded or rendered stereo signal: where its energy
// lies in frequency, how its loudness moves (EBU R128 momentary, short-term, integrated and range), how
// much its bars sound alike, and how strong its onsets are on the downbeats.

#include <vector>

namespace zorvik {

// Energy between lowHz and highHz over the samples [from, to) of both channels, summed over Hann-windowed
// frames of `frameSize` samples (half overlapping). Only the ratio of two such figures means anything.
double bandEnergy(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                  double lowHz, double highHz, int frameSize = 2048);

struct BandShares {
    double above4k; // share of the energy above 4 kHz
    double below40; // share of the energy below 40 Hz
};
BandShares bandShares(const std::vector<float>& left, const std::vector<float>& right, long from, long to);

// Loudness of a signal over time, from its K-weighted energy in 10 ms steps.
class LoudnessMeter {
  public:
    LoudnessMeter(const std::vector<float>& left, const std::vector<float>& right);
    // The 400 ms (momentary) or 3 s (short-term) window that ends at a sample, in LUFS.
    double momentary(long endSample) const;
    double shortTerm(long endSample) const;
    // Gated loudness of [from, to) from 400 ms blocks every 100 ms, as integrated loudness is.
    double integrated(long from, long to) const;
    // Loudness range of [from, to): the spread between the 10th and 95th percentile of the short-term
    // loudness taken every 100 ms, after the absolute gate and a relative gate 20 LU below their mean.
    double range(long from, long to) const;

  private:
    double window(long endStep, long steps) const;
    std::vector<double> steps;
};

// The log spectrum of every bar in [firstBar, endBar): for each of its four beats, the level in dB of 24
// bands spaced evenly on a log scale from 50 Hz to 16 kHz.
std::vector<std::vector<double>> barSpectra(const std::vector<float>& left, const std::vector<float>& right,
                                            int firstBar, int endBar);

// Cosine similarity of two bars' spectra with each one's mean level removed: 1 for bars that differ only
// in level, lower the more their sound differs in colour or in time.
double barSimilarity(const std::vector<double>& a, const std::vector<double>& b);

// How alike two bars sound that the score copies note for note, voice and all: the lesser similarity of
// bars 80 and 84 and of bars 81 and 85 in the first arrangement, measured as nearTwinShare does on its
// decoded track from bar 8 to 104.
constexpr double literalRepeatSimilarity = 0.87;

// Share of the bars with a near-twin: another bar at least as similar to it as literal repeats are, both
// taken as their difference from the average bar of the set.
double nearTwinShare(std::vector<std::vector<double>> spectra, double threshold = literalRepeatSimilarity);

// Spectral flux of the signal: for every step of 256 samples, how much the log magnitude spectrum rose
// from the step before, summed over the bins.
class OnsetStrength {
  public:
    OnsetStrength(const std::vector<float>& left, const std::vector<float>& right);
    // The strongest onset whose frame is centred within `toleranceMs` of a sample.
    double at(double sample, double toleranceMs = 10.0) const;

  private:
    std::vector<double> flux;
};

} // namespace zorvik
