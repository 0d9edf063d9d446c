// SPDX-License-Identifier: MIT
#include "measures.h"

#include "fft.h"
#include "grid.h"
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace zorvik {

namespace {

// Calls `use` with the spectra of both channels of every Hann-windowed frame that hops by half a frame
// through [from, to); a range shorter than one frame is measured as one zero-padded frame.
template <typename Use>
void forEachFrame(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                  int size, Use use) {
    std::vector<double> window(size);
    for (int i = 0; i < size; ++i) {
        // Dividing by size rather than size - 1 makes windows half a frame apart add up to exactly
        // 1, so sounds in the middle of the range weigh the same wherever they fall between
        // frames.
        window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / size);
    }
    const long end = std::min<long>(to, static_cast<long>(left.size()));
    std::vector<std::complex<double>> frameL(size), frameR(size);
    for (long start = from; start < end; start += size / 2) {
        for (int i = 0; i < size; ++i) {
            const long k = start + i;
            // Samples past the end are replaced by zeros, and both buffers are refilled for every
            // frame, so `use` must not hold on to them.
            frameL[i] = k < end ? left[k] * window[i] : 0.0;
            frameR[i] = k < end ? right[k] * window[i] : 0.0;
        }
        fft(frameL);
        fft(frameR);
        use(frameL, frameR);
        // Stops at the first frame that reaches the end. For 10000 samples and a size of 4096 the
        // frames start at 0, 2048, 4096 and 6144; another at 8192 would only measure the tail
        // again.
        if (start + size >= end) {
            break;
        }
    }
}

// Power of every bin below Nyquist, summed over the channels and the frames.
std::vector<double> powerSpectrum(const std::vector<float>& left, const std::vector<float>& right, long from,
                                  long to, int size) {
    // The sum is not divided by the number of frames, so it grows with the length of the range.
    // Compare only shares, or ranges and frame sizes that match.
    std::vector<double> power(size / 2, 0.0);
    forEachFrame(left, right, from, to, size, [&](const auto& l, const auto& r) {
        for (int b = 0; b < size / 2; ++b) {
            power[b] += std::norm(l[b]) + std::norm(r[b]);
        }
    });
    return power;
}

// The band includes lowHz and excludes highHz, so neighbouring bands never count a bin twice.
double bandOf(const std::vector<double>& power, int size, double lowHz, double highHz) {
    const double binHz = double(sampleRate) / size;
    double sum = 0;
    for (std::size_t b = 0; b < power.size(); ++b) {
        const double hz = b * binHz;
        if (hz >= lowHz && hz < highHz) {
            sum += power[b];
        }
    }
    return sum;
}

constexpr long meterStep = sampleRate / 100; // 10 ms

} // namespace

// An unscaled sum of bin powers, meaningful only against another taken with the same frame size
// and range length.
double bandEnergy(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                  double lowHz, double highHz, int frameSize) {
    return bandOf(powerSpectrum(left, right, from, to, frameSize), frameSize, lowHz, highHz);
}

// Gives 1 for identical channels, -1 when one is the other inverted, and 0 when either is silent,
// which also avoids dividing by zero.
double StereoBand::correlation() const {
    return left > 0 && right > 0 ? cross / std::sqrt(left * right) : 0.0;
}

// Identical channels give 0 dB, unrelated ones of equal power about -3 dB. Channels that cancel
// completely end at -300 dB, where the small constant keeps the logarithm finite.
double StereoBand::monoFoldDb() const {
    // The sum halved, so that a sound in the centre keeps its level: (L + R)^2 / 4 against (L^2 + R^2) / 2.
    return 10.0 * std::log10((left + right + 2.0 * cross) / (2.0 * (left + right)) + 1e-30);
}

StereoBand stereoBand(const std::vector<float>& left, const std::vector<float>& right, long from, long to,
                      double lowHz, double highHz, int frameSize) {
    StereoBand band;
    const double binHz = double(sampleRate) / frameSize;
    // Rounding both limits up gives the same half-open band as bandOf. With 4096-sample frames at
    // 44.1 kHz a bin is 10.77 Hz wide, so 100 to 200 Hz takes bins 10 to 18.
    const int first = static_cast<int>(std::ceil(lowHz / binHz));
    const int end = std::min(frameSize / 2, static_cast<int>(std::ceil(highHz / binHz)));
    forEachFrame(left, right, from, to, frameSize, [&](const auto& l, const auto& r) {
        for (int b = first; b < end; ++b) {
            band.left += std::norm(l[b]);
            band.right += std::norm(r[b]);
            // The real part counts only what the channels share in phase: a quarter-turn shift
            // between them adds nothing, opposite phase subtracts.
            band.cross += (l[b] * std::conj(r[b])).real();
        }
    });
    return band;
}

// Averages the power of the two channels, so the same sound on both reads as it would on one.
// Silence and an empty range give -300 dB.
double rmsDb(const std::vector<float>& left, const std::vector<float>& right, long from, long to) {
    double energy = 0;
    const long end = std::min<long>(to, static_cast<long>(left.size()));
    for (long i = std::max(0L, from); i < end; ++i) {
        energy += 0.5 * (double(left[i]) * left[i] + double(right[i]) * right[i]);
    }
    return 10.0 * std::log10(energy / std::max(1L, end - from) + 1e-30);
}

// Looks at the samples themselves, not at the waveform between them; silence gives -999 dB.
double peakDb(const std::vector<float>& left, const std::vector<float>& right, long from, long to) {
    float peak = 0;
    const long end = std::min<long>(to, static_cast<long>(left.size()));
    for (long i = std::max(0L, from); i < end; ++i) {
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    return toDb(peak);
}

BandShares bandShares(const std::vector<float>& left, const std::vector<float>& right, long from, long to) {
    // Fine bins, so that the lowest band is told apart from the kick's body just above it.
    constexpr int size = 8192;
    // Bins are about 5.4 Hz wide at this size, so the band below 40 Hz gets bins 0 to 7.
    const std::vector<double> power = powerSpectrum(left, right, from, to, size);
    // The upper limit lies above every bin, so this takes in the whole spectrum.
    const double all = bandOf(power, size, 0.0, sampleRate);
    return {bandOf(power, size, 4000.0, sampleRate) / all, bandOf(power, size, 0.0, 40.0) / all};
}

// The signal is filtered once here; the methods then only add up the stored 10 ms steps, whatever
// range they are asked for.
LoudnessMeter::LoudnessMeter(const std::vector<float>& left, const std::vector<float>& right)
    : steps(kWeightedSteps(left, right, meterStep)) {}

// Mean over the `count` steps before endStep, which is itself excluded. Steps outside the signal
// count as silence because the divisor stays the same: at step 10 a window of 40 adds ten values
// and divides by 40.
double LoudnessMeter::window(long endStep, long count) const {
    double sum = 0;
    for (long s = std::max(0L, endStep - count); s < std::min<long>(endStep, steps.size()); ++s) {
        sum += steps[s];
    }
    return sum / count;
}

double LoudnessMeter::momentary(long endSample) const {
    // 40 steps are 400 ms. The division rounds the end down to a whole 10 ms step.
    return lufsOf(window(endSample / meterStep, 40));
}

double LoudnessMeter::shortTerm(long endSample) const {
    // 300 steps are 3 s.
    return lufsOf(window(endSample / meterStep, 300));
}

double LoudnessMeter::integrated(long from, long to) const {
    std::vector<double> blocks;
    // The first block ends 400 ms after `from`, so no block reaches back before the range. Blocks
    // advance by 100 ms: one second from the start has ends at steps 40, 50 and on to 100, which
    // makes seven blocks.
    for (long end = from / meterStep + 40; end <= to / meterStep; end += 10) {
        blocks.push_back(window(end, 40));
    }
    return gatedLoudness(blocks, -10.0);
}

// The spread between the quiet and the loud passages, from 3 s windows every 100 ms. Both gates
// come first, so that pauses do not widen it.
double LoudnessMeter::range(long from, long to) const {
    std::vector<double> levels;
    double energy = 0;
    for (long end = from / meterStep + 300; end <= to / meterStep; end += 10) {
        const double z = window(end, 300);
        if (z > 0 && lufsOf(z) > -70.0) {
            levels.push_back(lufsOf(z));
            // The gate's mean is taken over energies, not decibels, hence the separate sum.
            energy += z;
        }
    }
    // Reached when the range is shorter than 3 s or no window passes the absolute gate.
    if (levels.empty()) {
        return 0.0;
    }
    const double relative = lufsOf(energy / levels.size()) - 20.0;
    // The loudest window is never below the mean, so at least one level survives and the
    // percentiles have something to index.
    levels.erase(std::remove_if(levels.begin(), levels.end(), [&](double l) { return l <= relative; }),
                 levels.end());
    std::sort(levels.begin(), levels.end());
    auto percentile = [&](double p) {
        // Picks the nearest entry without interpolating: of 21 sorted levels, 0.95 takes index 19
        // and 0.10 takes index 2.
        return levels[static_cast<std::size_t>(p * (levels.size() - 1) + 0.5)];
    };
    return percentile(0.95) - percentile(0.10);
}

// Windows end at every step from `from` on, so the first ones still hear up to 400 ms before the
// range. A window of pure silence measures minus infinity and makes the swing infinite.
double LoudnessMeter::momentarySwing(long from, long to) const {
    double lowest = 1e9, highest = -1e9;
    for (long end = from / meterStep; end < to / meterStep; ++end) {
        const double l = lufsOf(window(end, 40));
        lowest = std::min(lowest, l);
        highest = std::max(highest, l);
    }
    return highest - lowest;
}

double LoudnessMeter::loudestMomentary(long from, long to) const {
    double highest = -1e9;
    // Starting 40 steps in keeps every window inside the range; a range shorter than that returns
    // -1e9.
    for (long end = from / meterStep + 40; end <= to / meterStep; ++end) {
        highest = std::max(highest, lufsOf(window(end, 40)));
    }
    return highest;
}

// One value per 100 ms with no gating, so silent stretches appear as minus infinity. The first
// value belongs to the window ending 3 s after `from`.
std::vector<double> LoudnessMeter::shortTermSeries(long from, long to) const {
    std::vector<double> levels;
    for (long end = from / meterStep + 300; end <= to / meterStep; end += 10) {
        levels.push_back(lufsOf(window(end, 300)));
    }
    return levels;
}

// Gives one vector per bar holding 24 band levels for each beat in turn, so two bars match only if
// their sounds also fall on the same beats.
std::vector<std::vector<double>> barSpectra(const std::vector<float>& left, const std::vector<float>& right,
                                            int firstBar, int endBar) {
    constexpr int size = 4096, bands = 24;
    constexpr double lowHz = 50.0, highHz = 16000.0;
    std::vector<std::vector<double>> spectra;
    for (int bar = firstBar; bar < endBar; ++bar) {
        std::vector<double> v;
        for (int beat = 0; beat < beatsPerBar; ++beat) {
            // Each limit is rounded from the exact position, so a beat ends where the next begins
            // and rounding errors do not add up.
            const long from = std::lround(barToSample(bar) + beat * samplesPerBeat);
            const long to = std::lround(barToSample(bar) + (beat + 1) * samplesPerBeat);
            const std::vector<double> power = powerSpectrum(left, right, from, to, size);
            for (int b = 0; b < bands; ++b) {
                // Bands are equal steps in pitch, each about 1.27 times as high as the last. The
                // lowest runs from 50 to 63.6 Hz and holds a single bin at this frame size.
                const double lo = lowHz * std::pow(highHz / lowHz, double(b) / bands);
                const double hi = lowHz * std::pow(highHz / lowHz, double(b + 1) / bands);
                v.push_back(10.0 * std::log10(bandOf(power, size, lo, hi) + 1e-9));
            }
        }
        spectra.push_back(v);
    }
    return spectra;
}

// Twelve shares per beat, one for each pitch class, starting at C. Dividing by the beat's total
// takes out its loudness; a silent beat gives zeros.
std::vector<double> beatChroma(const std::vector<float>& left, const std::vector<float>& right, int bar,
                               double lowHz, double highHz) {
    constexpr int size = 4096;
    const double binHz = double(sampleRate) / size;
    std::vector<double> chroma;
    for (int beat = 0; beat < beatsPerBar; ++beat) {
        const long from = std::lround(barToSample(bar) + beat * samplesPerBeat);
        const long to = std::lround(barToSample(bar) + (beat + 1) * samplesPerBeat);
        const std::vector<double> power = powerSpectrum(left, right, from, to, size);
        double classes[12] = {};
        double all = 1e-30;
        // lowHz must be above 0, because the logarithm below cannot place bin 0 on any note.
        for (int b = static_cast<int>(std::ceil(lowHz / binHz)); b * binHz < highHz && b < size / 2; ++b) {
            // Rounds to the nearest MIDI note: the bin at 441.4 Hz becomes 69, whose class is 9,
            // the A.
            const long note = std::lround(69.0 + 12.0 * std::log2(b * binHz / 440.0));
            // The second modulo brings negative notes into range, so that -1 lands on class 11.
            classes[(note % 12 + 12) % 12] += power[b];
            all += power[b];
        }
        for (double c : classes) {
            chroma.push_back(c / all);
        }
    }
    return chroma;
}

// The correlation of two equally long vectors, from -1 to 1. Adding a constant to one changes
// nothing, so with levels in decibels a bar that is merely louder still matches. A flat vector
// gives 0.
double barSimilarity(const std::vector<double>& a, const std::vector<double>& b) {
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= a.size();
    meanB /= b.size();
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return ab / std::sqrt(aa * bb + 1e-30);
}

double nearTwinShare(std::vector<std::vector<double>> spectra, double threshold) {
    // The count is read first because the vector is moved from in the call.
    const std::size_t bars = spectra.size();
    return nearTwinShare(std::move(spectra), 0, bars, threshold);
}

double nearTwinShare(std::vector<std::vector<double>> spectra, std::size_t first, std::size_t end,
                     double threshold) {
    end = std::min(end, spectra.size());
    if (first >= end) {
        return 0.0;
    }
    // What every bar shares (the tilt of the mix, the kick's band) would make all bars look alike; compare
    // what each bar adds to the average bar.
    std::vector<double> average(spectra[0].size(), 0.0);
    // The average is taken over all bars given, even though twins are sought only between `first`
    // and `end`.
    for (const std::vector<double>& v : spectra) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            average[i] += v[i] / spectra.size();
        }
    }
    for (std::vector<double>& v : spectra) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] -= average[i];
        }
    }
    int twins = 0;
    for (std::size_t i = first; i < end; ++i) {
        for (std::size_t j = first; j < end; ++j) {
            if (i != j && barSimilarity(spectra[i], spectra[j]) >= threshold) {
                ++twins;
                // A bar counts once however many twins it has: three alike and one different give
                // 0.75.
                break;
            }
        }
    }
    return double(twins) / (end - first);
}

double laggedBarCorrelation(std::vector<std::vector<double>> spectra, std::size_t first, std::size_t end,
                            std::size_t lag) {
    // Keeps i + lag within the vector: 16 bars at a lag of 4 leave bars 0 to 11 to start from.
    end = std::min(end, spectra.size() > lag ? spectra.size() - lag : 0);
    if (first >= end) {
        return 0.0;
    }
    const std::size_t features = spectra[0].size();
    for (std::size_t f = 0; f < features; ++f) {
        double mean = 0, square = 0;
        for (const std::vector<double>& v : spectra) {
            mean += v[f] / spectra.size();
        }
        for (const std::vector<double>& v : spectra) {
            square += (v[f] - mean) * (v[f] - mean) / spectra.size();
        }
        // Scaling every feature to the same spread stops those with a wide range from dominating.
        // The small constant turns a feature that never changes into 0 instead of a division by
        // zero.
        const double spread = std::sqrt(square) + 1e-12;
        for (std::vector<double>& v : spectra) {
            v[f] = (v[f] - mean) / spread;
        }
    }
    double sum = 0;
    for (std::size_t i = first; i < end; ++i) {
        sum += barSimilarity(spectra[i], spectra[i + lag]);
    }
    return sum / (end - first);
}

// Stores one value per hop of 256 samples: how much the spectrum rose since the previous frame.
// Falling bins are ignored, so the decay of a sound does not hide a new hit.
OnsetStrength::OnsetStrength(const std::vector<float>& left, const std::vector<float>& right) {
    constexpr int size = 1024, hop = 256;
    std::vector<double> window(size);
    for (int i = 0; i < size; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / size);
    }
    const long n = static_cast<long>(std::min(left.size(), right.size()));
    std::vector<double> previous(size / 2, 0.0), current(size / 2);
    std::vector<std::complex<double>> frame(size);
    for (long start = 0; start + size <= n; start += hop) {
        for (int i = 0; i < size; ++i) {
            frame[i] = 0.5 * (left[start + i] + right[start + i]) * window[i];
        }
        fft(frame);
        double rise = 0;
        for (int b = 1; b < size / 2; ++b) {
            // Log compression: a hit is judged by how much it adds, not by how loud the bar already is.
            current[b] = std::log1p(1000.0 * std::abs(frame[b]));
            rise += std::max(0.0, current[b] - previous[b]);
        }
        // The first frame has only zeros before it, so everything in it would pass for an onset.
        flux.push_back(start == 0 ? 0.0 : rise);
        std::swap(previous, current);
    }
}

double OnsetStrength::at(double sample, double toleranceMs) const {
    // These must equal the constants in the constructor, because flux[k] belongs to the frame that
    // starts at k * hop and is centred size / 2 later.
    constexpr int size = 1024, hop = 256;
    const double tolerance = msToSample(toleranceMs);
    double best = 0;
    // Finds the first frame centred within the tolerance. For sample 10000 and a tolerance of 441
    // samples, frames 36 to 38 are searched, centred at 9728, 9984 and 10240. If no frame
    // qualifies, the result is 0.
    const long first = std::max(0L, static_cast<long>(std::ceil((sample - tolerance - size / 2) / hop)));
    for (long k = first; k < static_cast<long>(flux.size()) && k * hop + size / 2 <= sample + tolerance;
         ++k) {
        best = std::max(best, flux[k]);
    }
    return best;
}

} // namespace zorvik
