// SPDX-License-Identifier: MIT
#include "envelope.h"
#include "filters.h"
#include "oscillators.h"
#include "voices.h"

#include "grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {

namespace {

std::uint32_t seedOf(const Note& note, std::uint32_t salt) {
    return static_cast<std::uint32_t>(std::llround(note.start * 6400.0 + note.pitch * 17.0)) * 2891336453u +
           salt;
}

// Detuned sawtooths spread across the stereo field: the thick, wide sound of the pads, stabs and lead.
class Unison {
  public:
    Unison(const Note& note, int voices, double detuneCents, double width) {
        Noise phases(seedOf(note, 11));
        for (int v = 0; v < voices; ++v) {
            const double spread = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
            // The outer voices detune further than the inner ones, as in the classic supersaw.
            const double cents = detuneCents * spread * (0.55 + 0.45 * std::fabs(spread));
            saws.emplace_back(midiToHz(note.pitch + cents / 100.0), phases.unit());
            pans.push_back(panGains(spread * width));
        }
        norm = 1.0 / std::sqrt(double(voices));
    }
    void next(double& left, double& right) {
        left = right = 0;
        for (std::size_t v = 0; v < saws.size(); ++v) {
            const double s = saws[v].next();
            left += s * pans[v].left;
            right += s * pans[v].right;
        }
        left *= norm;
        right *= norm;
    }

  private:
    std::vector<Saw> saws;
    std::vector<PanGains> pans;
    double norm;
};

// Cutoff moves every few samples; retuning every sample would cost a tangent each time for no audible gain.
constexpr int controlInterval = 16;

// A slow sine locked to the bar grid, so that consecutive notes continue the same sweep: -1 to 1, one
// cycle every `bars` bars.
double barLfo(const Note& note, double seconds, double bars) {
    const double bar = note.start + seconds * 1000.0 / barMs;
    return std::sin(2.0 * M_PI * bar / bars);
}

} // namespace

void renderBass(const Note& note, StereoBuffer& out) {
    const bool wide = note.variant == 1;
    const AdsrShape shape = wide ? AdsrShape{0.04, 1.5, 0.7, 0.25} : AdsrShape{0.003, 0.5, 0.65, 0.07};
    Adsr amp(shape, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    const double hz = midiToHz(note.pitch);
    const double detune = wide ? 0.06 : 0.07;
    // Two saws a few cents apart for movement, both in the middle: one per side, they drift into
    // opposition and the bass vanishes from a speaker that sums the channels.
    Saw sawA(hz * std::pow(2.0, -detune / 12.0), 0.1), sawB(hz * std::pow(2.0, detune / 12.0), 0.1);
    // The sub doubles the note itself: an octave lower would sit below 40 Hz for most of the line.
    Sine sub(hz, 0.0);
    Svf filter;
    const double base = wide ? 220.0 : 160.0 + 180.0 * note.velocity;
    const double envDepth = wide ? 3.0 : 9.0, envTime = wide ? 0.6 : 0.11;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        if (k % controlInterval == 0) {
            const double t = span.lag + double(k) / sampleRate;
            const double cutoff = base * (1.0 + envDepth * std::exp(-t / envTime));
            filter.tune(cutoff, 0.9);
        }
        const double a = amp.next();
        const double subPart = 0.75 * sub.next();
        const double saws = M_SQRT1_2 * (sawA.next() + sawB.next());
        const double x = std::tanh(1.6 * (filter.lowPass(saws) * 0.7 + subPart)) * a * note.velocity;
        out.add(i, x * 0.6, x * 0.6);
    }
}

void renderPad(const Note& note, StereoBuffer& out) {
    const bool soft = note.variant == 1;
    const AdsrShape shape = soft ? AdsrShape{0.9, 2.0, 0.8, 1.6} : AdsrShape{0.35, 1.5, 0.85, 1.2};
    Adsr amp(shape, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    Unison unison(note, soft ? 3 : 7, soft ? 9.0 : 24.0, soft ? 0.7 : 1.0);
    Pulse pulse(midiToHz(note.pitch - 12.0), 0.3, 0.3);
    Svf filterL, filterR;
    const double open = soft ? 3200.0 : 11000.0;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        if (k % controlInterval == 0) {
            // The filter opens with the swell of the attack and then breathes over two bars, the left and
            // right a quarter cycle apart; the pulse under the soft pad narrows and widens over four.
            const double t = span.lag + double(k) / sampleRate;
            const double cutoff = open * (0.35 + 0.65 * std::min(1.0, t / (1.5 * shape.attack)));
            const double breath = 0.3 * barLfo(note, t, 2.0), side = 0.3 * barLfo(note, t + 0.44375, 2.0);
            filterL.tune(cutoff * (1.0 + breath), 0.6);
            filterR.tune(cutoff * (1.0 + side), 0.6);
            pulse.setWidth(0.3 + 0.18 * barLfo(note, t, 4.0));
        }
        double l, r;
        unison.next(l, r);
        const double low = soft ? 0.4 * pulse.next() : 0.0;
        const double a = amp.next() * note.velocity * 0.32;
        out.add(i, filterL.lowPass(l + low) * a, filterR.lowPass(r + low) * a);
    }
}

void renderPluck(const Note& note, StereoBuffer& out) {
    Adsr amp({0.001, 0.45, 0.0, 0.12}, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    const double hz = midiToHz(note.pitch);
    Saw saw(hz * std::pow(2.0, 0.08 / 12.0), 0.2);
    Pulse pulse(hz * std::pow(2.0, -0.08 / 12.0), 0.7, 0.35);
    Svf filter;
    const PanGains pan = panGains((note.variant % 5) * 0.35 - 0.7);
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        if (k % controlInterval == 0) {
            const double t = span.lag + double(k) / sampleRate;
            filter.tune(500.0 + 8500.0 * note.velocity * std::exp(-t / 0.09), 1.8);
            pulse.setWidth(0.5 + 0.35 * barLfo(note, t, 8.0));
        }
        const double s = filter.lowPass(0.6 * saw.next() + 0.4 * pulse.next()) * amp.next() * note.velocity;
        out.add(i, s * pan.left * 0.7, s * pan.right * 0.7);
    }
}

void renderLead(const Note& note, StereoBuffer& out) {
    Adsr amp({0.008, 0.5, 0.72, 0.28}, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    std::vector<Saw> saws;
    const double cents[3] = {-9.0, 0.0, 9.0};
    const double pans[3] = {-0.45, 0.0, 0.45};
    for (int v = 0; v < 3; ++v) {
        saws.emplace_back(midiToHz(note.pitch + cents[v] / 100.0), 0.3 * v);
    }
    Svf filterL, filterR;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        const double t = span.lag + double(k) / sampleRate;
        if (k % controlInterval == 0) {
            // Vibrato creeps in after a quarter of a second, like a player settling on the note.
            const double depth = 0.16 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
            const double bend = depth * std::sin(2.0 * M_PI * 5.3 * t);
            for (int v = 0; v < 3; ++v) {
                saws[v].setFrequency(midiToHz(note.pitch + bend + cents[v] / 100.0));
            }
            const double cutoff = 1400.0 + 5200.0 * note.velocity * std::exp(-t / 0.3);
            filterL.tune(cutoff, 1.1);
            filterR.tune(cutoff, 1.1);
        }
        double l = 0, r = 0;
        for (int v = 0; v < 3; ++v) {
            const double s = saws[v].next();
            const PanGains g = panGains(pans[v]);
            l += s * g.left;
            r += s * g.right;
        }
        const double a = amp.next() * note.velocity * 0.4;
        out.add(i, std::tanh(1.3 * filterL.lowPass(l)) * a, std::tanh(1.3 * filterR.lowPass(r)) * a);
    }
}

void renderStab(const Note& note, StereoBuffer& out) {
    Adsr amp({0.002, 0.9, 0.0, 0.2}, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    Unison unison(note, 5, 18.0, 0.9);
    Pulse low(midiToHz(note.pitch - 12.0), 0.5, 0.5);
    Svf filterL, filterR;
    for (long i = span.first; i < span.end; ++i) {
        const long k = i - span.first;
        if (k % controlInterval == 0) {
            const double t = span.lag + double(k) / sampleRate;
            const double cutoff = 350.0 + 7000.0 * std::exp(-t / 0.12);
            filterL.tune(cutoff, 0.9);
            filterR.tune(cutoff, 0.9);
        }
        double l, r;
        unison.next(l, r);
        const double sub = 0.35 * low.next();
        const double a = amp.next() * note.velocity * 0.4;
        out.add(i, std::tanh(1.5 * filterL.lowPass(l + sub)) * a,
                std::tanh(1.5 * filterR.lowPass(r + sub)) * a);
    }
}

} // namespace zorvik
