// SPDX-License-Identifier: MIT
#pragma once

// The figures the soundtrack is held to, measured on a decoded or rendered stereo signal: where its energy
// lies in frequency, how its loudness moves (EBU R128 momentary, short-term, integrated and range), how
// much its bars sound alike, and how strong its onsets are on the downbeats.

#include <cstddef>
#include <vector>

namespace zorvik {

// Energy between lowHz and highHz over the samples [from, to) of both channels, summed over Hann-windowed
// frames of `frameSize` samples (half overlapping). Only the ratio of two such figures means anything.
double bandEnergy(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                  double lowHz, double highHz, int frameSize = 2048);

// The energy of each channel and their cross term between lowHz and highHz over [from, to): what a listener
// on two speakers and one on a single speaker (both channels summed) hear of that band.
struct StereoBand {
    double left = 0, right = 0, cross = 0;
    // From 1 for one sound in the centre through 0 for unrelated channels to -1 for opposed ones; 0 for
    // silence.
    double correlation() const;
    // How much the band's level changes when the channels are summed: 0 dB in the centre, -3 dB for
    // unrelated channels, far down for opposed ones.
    double monoFoldDb() const;
};
StereoBand stereoBand(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                      double lowHz, double highHz, int frameSize = 2048);

// Level of both channels over [from, to) in dBFS: the mean square, and the largest sample.
double rmsDb(const std::vector<float>& left, const std::vector<float>& right, long from, long to);
double peakDb(const std::vector<float>& left, const std::vector<float>& right, long from, long to);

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
    // Spread of the momentary loudness over the windows that end within [from, to), in LU.
    double momentarySwing(long from, long to) const;
    // The loudest momentary loudness of the windows that lie within [from, to).
    double loudestMomentary(long from, long to) const;
    // The short-term loudness every 100 ms over the windows that lie within [from, to).
    std::vector<double> shortTermSeries(long from, long to) const;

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
// The same for the bars [first, end) of the set, each looking for its twin among them alone.
double nearTwinShare(std::vector<std::vector<double>> spectra, std::size_t first, std::size_t end,
                     double threshold = literalRepeatSimilarity);

// How much each bar of [first, end) sounds like the bar `lag` bars later, on average: every feature of the
// spectra standardised over the whole set (so that a band's usual level and spread count alike everywhere),
// then the correlation of the two bars' features. Near 1 where a section goes round in a loop, near 0 where
// it moves on.
double laggedBarCorrelation(std::vector<std::vector<double>> spectra, std::size_t first, std::size_t end,
                            std::size_t lag);

// Which notes sound in every beat of a bar: for each of its four beats, the energy between lowHz and highHz
// gathered into the twelve pitch classes (C first), as shares of that beat's energy (48 numbers). A tune
// shows in its pitch classes beat by beat, whatever plays it and whatever its octave.
std::vector<double> beatChroma(const std::vector<float>& left, const std::vector<float>& right, int bar,
                               double lowHz, double highHz);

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
