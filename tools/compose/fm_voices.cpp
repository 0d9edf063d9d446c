// SPDX-License-Identifier: MIT
#include "envelope.h"
#include "oscillators.h"
#include "voices.h"

#include "grid.h"

#include <cmath>

namespace zorvik {

// Renders struck notes by frequency modulation: sines scaled by their own decays are fed into a
// carrier's next call. Each function takes its sample range from noteSpan, then steps its
// oscillators and envelopes once a sample, which keeps them aligned with each other.
void renderBell(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 4.0, out.size());
    const double hz = midiToHz(note.pitch);
    // A modulator at 3.5 times the carrier puts the partials off the harmonic series: struck metal.
    Sine carrierL(hz, 0.0), carrierR(hz + 0.7, 0.0), modulator(hz * 3.5, 0.0);
    Decay amp(4.0), index(1.2);
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        // The depth starts at 1.05 and settles towards 0.15 faster than the loudness falls, so the
        // strike is bright and the ring purer.
        const double m = modulator.next() * (0.15 + 0.9 * index.next());
        const double a = amp.next() * std::min(1.0, t / 0.001) * note.velocity * 0.35;
        out.add(i, carrierL.next(m) * a, carrierR.next(m) * a);
    }
}

void renderPiano(const Note& note, StereoBuffer& out) {
    // Built before the span, which needs its length. With a sustain of zero, a held key still
    // fades out.
    Adsr amp({0.002, 3.0, 0.0, 0.45}, gateSeconds(note));
    const NoteSpan span = noteSpan(note.start, amp.length(), out.size());
    const double hz = midiToHz(note.pitch);
    Sine carrier(hz, 0.0), body(hz, 0.0), tine(hz * 14.0, 0.0);
    Decay bodyIndex(1.4), tineIndex(0.05);
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        // The tine falls by 60 dB in 0.05 s and so colours only the strike.
        const double m =
            body.next() * (0.08 + 0.35 * bodyIndex.next()) + tine.next() * 0.25 * tineIndex.next();
        const double s = carrier.next(m) * amp.next() * note.velocity * 0.45;
        // The stereo tremolo of an electric piano's speaker.
        const PanGains pan = panGains(0.35 * std::sin(2.0 * M_PI * 3.6 * t));
        out.add(i, s * pan.left, s * pan.right);
    }
}

} // namespace zorvik
