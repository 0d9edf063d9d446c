// SPDX-License-Identifier: MIT
#include "filters.h"
#include "oscillators.h"
#include "voices.h"

#include "grid.h"

#include <cmath>
#include <vector>

namespace zorvik {

namespace {

// One plucked string: a burst of noise circulating in a delay line one period long, losing its highs on
// every pass.
class PluckedString {
  public:
    PluckedString(double hz, double brightness, double decaySeconds, std::uint32_t seed)
        : period(sampleRate / hz), line(static_cast<std::size_t>(period) + 4) {
        Noise noise(seed);
        Svf tone(800.0 + 7000.0 * brightness, 0.6);
        for (std::size_t i = 0; i < line.size(); ++i) {
            line[i] = tone.lowPass(noise.next());
        }
        loss = std::pow(10.0, -3.0 / (decaySeconds * hz));
    }
    double next() {
        // Read one period back (linear interpolation for the fraction), average with its neighbour.
        const double readPos = write - period + line.size();
        const std::size_t i0 = static_cast<std::size_t>(readPos) % line.size();
        const std::size_t i1 = (i0 + 1) % line.size();
        const double frac = readPos - std::floor(readPos);
        const double delayed = line[i0] * (1.0 - frac) + line[i1] * frac;
        const double out = loss * 0.5 * (delayed + previous);
        previous = delayed;
        line[write] = out;
        write = (write + 1) % line.size();
        return out;
    }

  private:
    double period;
    std::vector<double> line;
    std::size_t write = 0;
    double previous = 0;
    double loss;
};

} // namespace

void renderString(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 2.2, out.size());
    const std::uint32_t seed = static_cast<std::uint32_t>(std::llround(note.start * 6400.0)) + 77u;
    // One string, placed by its pitch class across the middle of the field: two strings a few cents apart,
    // one per side, drifted in and out of phase and thinned out on any speaker that sums the channels.
    PluckedString string(midiToHz(note.pitch), note.velocity, 1.6, seed);
    const PanGains pan = panGains(0.2 * (std::lround(note.pitch) % 5 - 2));
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        const double fade = std::min(1.0, (2.2 - t) / 0.2);
        // As loud on each side as each of the two strings was.
        const double x = M_SQRT2 * string.next() * note.velocity * fade;
        out.add(i, x * pan.left, x * pan.right);
    }
}

} // namespace zorvik
