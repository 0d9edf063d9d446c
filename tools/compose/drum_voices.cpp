// SPDX-License-Identifier: MIT
#include "envelope.h"
#include "filters.h"
#include "oscillators.h"
#include "voices.h"

#include "grid.h"

#include <cmath>

namespace zorvik {

namespace {

// The six square partials of a metal cymbal; their sum beats inharmonically like struck metal.
constexpr double metalPartials[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

// The seed depends on start and salt alone, so rendering a note again gives the same noise. A
// start of 2.5 becomes 16000 before the multiplication, which wraps modulo 2^32. Two notes with
// the same start and salt share their noise, whatever their pitch or velocity; that is why each
// noise source in this file has its own salt, and a new one needs an unused number.
std::uint32_t seedOf(const Note& note, std::uint32_t salt) {
    return static_cast<std::uint32_t>(std::llround(note.start * 6400.0)) * 747796405u + salt;
}

// Averages six detuned pulses into one inharmonic source. The scale multiplies every partial,
// which moves the whole cluster without changing its ratios: at 2.4 the lowest partial goes from
// 205.3 to about 492.7 Hz.
class Metal {
  public:
    explicit Metal(double scale) {
        for (int i = 0; i < 6; ++i) {
            partials[i] = Pulse(metalPartials[i] * scale, 0.13 * i, 0.5);
        }
    }
    double next() {
        double sum = 0;
        // By reference, because next() has to advance the stored oscillators and not copies of
        // them.
        for (Pulse& p : partials) {
            sum += p.next();
        }
        return sum / 6.0;
    }

  private:
    Pulse partials[6];
};

} // namespace

// Adds to what the buffer already holds, as the other voices do, so overlapping notes mix.
void renderKick(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 0.7, out.size());
    // Pitch falls from about 230 Hz to the 47 Hz body; the phase is the integral of that sweep.
    constexpr double body = 47.0, sweep = 140.0, sweepTime = 0.032, snap = 500.0, snapTime = 0.004;
    Noise noise(seedOf(note, 1));
    Svf clickFilter(3500.0, 0.7);
    const double drive = 1.8;
    for (long i = span.first; i < span.end; ++i) {
        // Time comes from the sample index, so no rounding error builds up, and it starts at
        // span.lag instead of zero.
        const double t = span.lag + double(i - span.first) / sampleRate;
        // The slope of this phase is 47 + 140·exp(-t/0.032) + 500·exp(-t/0.004) Hz: 687 Hz at t =
        // 0, about 125 Hz after 20 ms. Multiplying a falling frequency by t instead would bend the
        // sweep wrongly.
        const double phase = body * t + sweep * sweepTime * (1.0 - std::exp(-t / sweepTime)) +
                             snap * snapTime * (1.0 - std::exp(-t / snapTime));
        const double amp =
            std::min(1.0, t / 0.0008) * std::exp(-t / 0.16) * (1.0 + 0.6 * std::exp(-t / 0.03));
        // The saturation comes before the envelope, so the drive stays constant and the tone keeps
        // its colour while the level falls.
        double s = std::tanh(drive * std::sin(2.0 * M_PI * phase)) * amp * 0.6;
        // The click is added outside amp, so the 0.8 ms attack ramp does not soften it.
        s += clickFilter.bandPass(noise.next()) * std::exp(-t / 0.0025) * 0.5;
        // The body's slow exponential is still about 0.013 at 0.7 s, so it does not reach silence
        // by itself.
        s *= note.velocity * spanFade(span, i);
        out.add(i, s, s);
    }
}

// Variant 1 is the rim: shorter, with a higher shell and a lower, narrower noise band. Any other
// variant gives the full snare.
void renderSnare(const Note& note, StereoBuffer& out) {
    const bool rim = note.variant == 1;
    const NoteSpan span = noteSpan(note.start, rim ? 0.12 : 0.6, out.size());
    Noise common(seedOf(note, 2)), left(seedOf(note, 3)), right(seedOf(note, 4));
    Svf toneL(rim ? 2400.0 : 9000.0, 0.8), toneR(rim ? 2400.0 : 9000.0, 0.8);
    Svf highL(rim ? 900.0 : 1400.0, 0.6), highR(rim ? 900.0 : 1400.0, 0.6);
    const double shell = rim ? 820.0 : 185.0;
    Sine drum1(shell, 0.0), drum2(shell * 1.8, 0.25);
    Decay toneEnv(rim ? 0.05 : 0.22), noiseEnv(rim ? 0.08 : 0.42);
    for (long i = span.first; i < span.end; ++i) {
        // The shell's pitch drops by a few semitones as the head settles.
        if ((i - span.first) % 16 == 0) {
            // Runs on the first sample too, so both drums start at 1.25 times their pitch: 231 Hz
            // falling to 185 for the snare's shell.
            const double b = std::exp(-(span.lag + double(i - span.first) / sampleRate) / 0.025);
            drum1.setFrequency(shell * (1.0 + 0.25 * b));
            drum2.setFrequency(shell * 1.8 * (1.0 + 0.25 * b));
        }
        const double tone = (drum1.next() + 0.6 * drum2.next()) * toneEnv.next() * 0.45;
        // Drawn once per sample and shared by both sides; a second call would run the envelope
        // twice as fast.
        const double n = noiseEnv.next();
        const double c = common.next();
        const double l = highL.highPass(toneL.lowPass(0.8 * c + 0.2 * left.next())) * n;
        const double r = highR.highPass(toneR.lowPass(0.8 * c + 0.2 * right.next())) * n;
        const double gain = note.velocity * (rim ? 0.7 : 0.8);
        out.add(i, (tone + l) * gain, (tone + r) * gain);
    }
}

void renderClap(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 0.6, out.size());
    Noise left(seedOf(note, 5)), right(seedOf(note, 6)), middle(seedOf(note, 11));
    // Left untuned here: the first pass of the loop tunes both before they filter anything.
    Svf bandL, bandR;
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        if ((i - span.first) % 16 == 0) {
            // The slap is brighter than the room that answers it.
            const double centre = 1100.0 + 700.0 * std::exp(-t / 0.03);
            bandL.tune(centre, 1.4);
            bandR.tune(centre * 1.08, 1.4);
        }
        // Three quick slaps, then the room: what makes many hands out of one noise.
        double env = 0;
        // Slaps start at 0, 10.5 and 21 ms. At 21 ms the earlier two add just 0.0025 and 0.05 to
        // the third's 1.0, so the bursts stay distinct.
        for (int slap = 0; slap < 3; ++slap) {
            const double ts = t - 0.0105 * slap;
            if (ts >= 0) {
                env += std::exp(-ts / 0.0035);
            }
        }
        const double tail = t - 0.031;
        if (tail >= 0) {
            env += 0.9 * std::exp(-tail / 0.075);
        }
        const double gain = env * note.velocity * 1.4 * spanFade(span, i);
        // Mostly one noise on both sides: the hands spread, yet never oppose.
        const double shared = 0.8 * middle.next();
        out.add(i, bandL.bandPass(shared + 0.6 * left.next()) * gain,
                bandR.bandPass(shared + 0.6 * right.next()) * gain);
    }
}

// Variant 1 rings longest, variant 2 is the shaker, and any other value is the short hat.
void renderHat(const Note& note, StereoBuffer& out) {
    const double decaySeconds = note.variant == 1 ? 0.55 : (note.variant == 2 ? 0.16 : 0.09);
    const NoteSpan span = noteSpan(note.start, decaySeconds, out.size());
    Metal metal(1.0 + 0.02 * note.variant);
    Noise noise(seedOf(note, 7));
    const double centre = note.variant == 2 ? 6500.0 : 10000.0, q = note.variant == 2 ? 1.2 : 0.9;
    Svf band(centre, q);
    Svf high(7000.0, 0.7);
    Decay env(decaySeconds);
    const double attack = note.variant == 2 ? 0.008 : 0.0005;
    // The shaker is pure noise; the hats are 60 percent metal and 40 percent noise.
    const double metalShare = note.variant == 2 ? 0.0 : 0.6;
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        // A hat's band starts at 14000 Hz and settles towards 10000; the shaker's goes from 9100
        // to 6500.
        if ((i - span.first) % 16 == 0) {
            // The stick's tick is brighter than the ring that follows.
            band.tune(centre * (1.0 + 0.4 * std::exp(-t / 0.01)), q);
        }
        const double source = metalShare * metal.next() + (1.0 - metalShare) * noise.next();
        const double s = high.highPass(band.bandPass(source)) * env.next() * std::min(1.0, t / attack);
        const double gain = note.velocity * 0.9;
        // Hats sit a little right of centre and the shaker a little left, like two players.
        const PanGains pan = panGains(note.variant == 2 ? -0.3 : 0.25);
        out.add(i, s * gain * pan.left, s * gain * pan.right);
    }
}

void renderCrash(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 3.2, out.size());
    // Slightly different scales and separate noises keep the two sides from being copies, which
    // gives the crash its width.
    Metal metalL(2.4), metalR(2.47);
    Noise left(seedOf(note, 8)), right(seedOf(note, 9));
    Svf highL(4200.0, 0.6), highR(4400.0, 0.6), toneL, toneR;
    Decay env(3.0);
    for (long i = span.first; i < span.end; ++i) {
        const double e = env.next();
        // The splash first, the wash after: brightness falls with the level.
        if ((i - span.first) % 16 == 0) {
            const double t = span.lag + double(i - span.first) / sampleRate;
            // The cutoff falls from 13000 Hz towards 6000 and passes about 8575 at 0.4 s.
            const double cutoff = 6000.0 + 7000.0 * std::exp(-t / 0.4);
            toneL.tune(cutoff, 0.5);
            toneR.tune(cutoff * 1.05, 0.5);
        }
        const double l = highL.highPass(toneL.lowPass(0.7 * left.next() + 0.5 * metalL.next()));
        const double r = highR.highPass(toneR.lowPass(0.7 * right.next() + 0.5 * metalR.next()));
        const double gain = e * note.velocity * 0.55 * spanFade(span, i);
        out.add(i, l * gain, r * gain);
    }
}

void renderTom(const Note& note, StereoBuffer& out) {
    const NoteSpan span = noteSpan(note.start, 0.9, out.size());
    // Pitch sets the sweep, the thump filter and the pan together. Note 45 is 110 Hz and sits in
    // the centre; 57 gives a pan of 1.0 and 33 gives -1.0.
    const double base = midiToHz(note.pitch);
    Noise noise(seedOf(note, 10));
    Svf thump(base * 4.0, 0.8);
    // Low toms sit left, high toms right, as seen from the audience.
    const PanGains pan = panGains((note.pitch - 45.0) / 12.0);
    for (long i = span.first; i < span.end; ++i) {
        const double t = span.lag + double(i - span.first) / sampleRate;
        // Integral of a sweep that starts half as high again as the base: 165 Hz falling to 110
        // for note 45.
        const double phase = base * t + base * 0.5 * 0.05 * (1.0 - std::exp(-t / 0.05));
        const double body = std::tanh(1.5 * std::sin(2.0 * M_PI * phase)) * std::exp(-t / 0.22);
        const double hit = thump.bandPass(noise.next()) * std::exp(-t / 0.012);
        const double s = (0.8 * body + 0.5 * hit) * note.velocity * spanFade(span, i);
        out.add(i, s * pan.left, s * pan.right);
    }
}

} // namespace zorvik
