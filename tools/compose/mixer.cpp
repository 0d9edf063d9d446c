// SPDX-License-Identifier: MIT
#include "mixer.h"

#include "core/show_time.h"

#include "echo.h"
#include "filters.h"
#include "grid.h"
#include "reverb.h"
#include "sidechain.h"
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

// The show's parts as the music hears them: the three planes are one section, the flock ends on the last
// chord and the ending follows it.
const std::vector<Section> sections = {
    {"intro", partStart(Part::title), partEnd(Part::title)},
    {"calm", partStart(Part::litSphere), partEnd(Part::litSphere)},
    {"shatter", partStart(Part::shards), partEnd(Part::shards)},
    {"planes", partStart(Part::firstPlane), partEnd(Part::thirdPlane)},
    {"gallery", partStart(Part::gallery), partEnd(Part::gallery)},
    {"stem", partStart(Part::stem), partEnd(Part::stem)},
    {"tree", partStart(Part::tree), partEnd(Part::tree)},
    {"flock", partStart(Part::flock), lastChordBar},
    {"ending", lastChordBar, showEndBar},
};

using VoiceRenderer = void (*)(const Note&, StereoBuffer&);

struct Channel {
    const char* name;
    double gainDb;
    double reverb; // send levels
    double echo;
    double duck;     // how deep the kick ducks it, 0 to 1
    double drive;    // saturation, 1 none
    double makeRoom; // how deep it dips while a word is sung, 0 to 1
};

namespace {

struct InstrumentChannel {
    Instrument instrument;
    VoiceRenderer render;
};

// The mixing desk: one row per instrument, in the order the tracks are summed.
constexpr InstrumentChannel instrumentRenderers[] = {
    {Instrument::Kick, renderKick},     {Instrument::Snare, renderSnare},   {Instrument::Clap, renderClap},
    {Instrument::Hat, renderHat},       {Instrument::Crash, renderCrash},   {Instrument::Tom, renderTom},
    {Instrument::Bass, renderBass},     {Instrument::Pad, renderPad},       {Instrument::Pluck, renderPluck},
    {Instrument::Lead, renderLead},     {Instrument::Stab, renderStab},     {Instrument::Bell, renderBell},
    {Instrument::Piano, renderPiano},   {Instrument::String, renderString}, {Instrument::Riser, renderRiser},
    {Instrument::Impact, renderImpact}, {Instrument::Fall, renderFall},     {Instrument::Click, renderClick},
};

// The mixing desk, one row per instrument in the order of Instrument: gain in dB, send levels, how deep the
// kick ducks it, saturation drive (1 is none), how deep it makes room for the voice.
// clang-format off
constexpr Channel channels[] = {
    // name     gain   reverb echo  duck  drive room
    {"kick",    -2.0,  0.02,  0.0,  0.0,  1.2,  0.0},
    {"snare",   -5.0,  0.22,  0.05, 0.0,  1.3,  0.5},
    {"clap",    +2.0,  0.25,  0.0,  0.0,  1.0,  0.4},
    {"hat",     +8.0,  0.08,  0.06, 0.0,  1.0,  0.5},
    {"crash",   -4.0,  0.15,  0.0,  0.0,  1.0,  0.0},
    {"tom",     -5.0,  0.25,  0.0,  0.0,  1.2,  0.0},
    {"bass",    -4.0,  0.0,   0.0,  0.75, 1.3,  0.0},
    {"pad",     -6.0,  0.35,  0.0,  0.6,  1.1,  0.7},
    {"pluck",   -8.0,  0.25,  0.3,  0.45, 1.0,  0.7},
    {"lead",    -6.0,  0.3,   0.25, 0.25, 1.1,  0.0},
    {"stab",    -7.0,  0.3,   0.15, 0.0,  1.2,  0.0},
    {"bell",    -9.0,  0.45,  0.3,  0.0,  1.0,  0.3},
    {"piano",   -8.0,  0.3,   0.12, 0.3,  1.0,  0.5},
    {"string",  -3.0,  0.35,  0.2,  0.0,  1.0,  0.3},
    {"riser",   -8.0,  0.3,   0.0,  0.0,  1.0,  0.6},
    {"impact",  -3.0,  0.1,   0.0,  0.0,  1.1,  0.0},
    {"fall",    -8.0,  0.4,   0.0,  0.0,  1.0,  0.0},
    {"click",    0.0,  0.0,   0.0,  0.0,  1.0,  0.0},
};
// clang-format on
static_assert(sizeof(channels) / sizeof(channels[0]) == instrumentCount, "one channel per instrument");
// No saturation on the voice: its level is set word by word and must come out as set. No echo either: the
// echo throws every repeat to the other side, and a tone against its own repeat of a moment before cancels
// on a speaker that sums the channels. More room than any instrument: between two words it carries the line.
constexpr Channel voiceChannel = {"voice", 1.0, 0.55, 0.0, 0.0, 1.0, 0.0};

// Which section each bar belongs to, for the level report; -1 past the end.
std::vector<int> sectionOfBars() {
    std::vector<int> of(lastBar + 2, -1);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (int bar = sections[s].fromBar; bar < sections[s].toBar && bar < int(of.size()); ++bar) {
            of[bar] = static_cast<int>(s);
        }
    }
    return of;
}

} // namespace

Mixer::Mixer(long samples) : mix(samples), track(samples), reverbSend(samples), echoSend(samples) {}

std::vector<float> wordPresence(long samples, const std::vector<std::pair<long, long>>& words,
                                const std::vector<double>& depths) {
    std::vector<float> presence(samples, 0.0f);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const float depth = depths.empty() ? 1.0f : static_cast<float>(depths[w]);
        for (long i = std::max(0L, words[w].first); i < std::min(words[w].second, samples); ++i) {
            presence[i] = std::max(presence[i], depth);
        }
    }
    // Down over the 20 ms before a word (a pass backwards in time), back up over 150 ms after it.
    const double ahead = std::exp(-1.0 / msToSample(20.0)), after = std::exp(-1.0 / msToSample(150.0));
    double level = 0;
    for (long i = samples - 1; i >= 0; --i) {
        level = std::max<double>(presence[i], level * ahead);
        presence[i] = static_cast<float>(level);
    }
    level = 0;
    for (long i = 0; i < samples; ++i) {
        level = std::max<double>(presence[i], level * after);
        presence[i] = static_cast<float>(level);
    }
    return presence;
}

void Mixer::makeRoomFor(const std::vector<std::pair<long, long>>& words) {
    voicePresence = wordPresence(mix.size(), words);
}

void Mixer::addScore(const Score& score) {
    const std::vector<Note>& kicks = score.notes(Instrument::Kick);
    dropOuts = score.dropOuts;
    for (const InstrumentChannel& ic : instrumentRenderers) {
        const std::vector<Note>& notes = score.notes(ic.instrument);
        if (notes.empty()) {
            continue;
        }
        addTrack(
            channels[static_cast<int>(ic.instrument)],
            [&](StereoBuffer& out) {
                for (const Note& n : notes) {
                    ic.render(n, out);
                }
            },
            &score.automation(ic.instrument), &score.level, &kicks);
    }
}

void Mixer::addVoice(const std::function<void(StereoBuffer&)>& fill) {
    addTrack(voiceChannel, fill, nullptr, nullptr, nullptr);
}

void Mixer::addTrack(const Channel& channel, const std::function<void(StereoBuffer&)>& fill,
                     const Automation* automation, const Curve* arc, const std::vector<Note>* kicks) {
    track.clear();
    fill(track);
    Svf filterL, filterR;
    Sidechain duck(kicks ? *kicks : std::vector<Note>{});
    const double gain = std::pow(10.0, channel.gainDb / 20.0);
    std::vector<double> energy(sections.size(), 0.0);
    static const std::vector<int> sectionOf = sectionOfBars();
    const bool filtered = automation && !automation->cutoff.empty();
    const bool makesRoom = channel.makeRoom > 0 && !voicePresence.empty();
    double automatedGain = 1.0, automatedSends = 1.0;
    for (long n = 0; n < track.size(); ++n) {
        double l = track.left[n], r = track.right[n];
        if (n % 32 == 0 && automation) {
            const double bar = sampleToBar(n);
            if (filtered) {
                const double hz = automation->cutoff.at(bar);
                filterL.tune(hz, 0.8);
                filterR.tune(hz, 0.8);
            }
            automatedGain = (automation->gain.empty() ? 1.0 : automation->gain.at(bar)) *
                            (arc && !arc->empty() ? arc->at(bar) : 1.0);
            automatedSends = automation->sends.empty() ? 1.0 : automation->sends.at(bar);
        }
        if (filtered) {
            // A constant far below hearing keeps the filter's state out of the subnormal numbers through
            // the long silences of a channel, where the processor would crawl.
            constexpr double floor = 1e-20;
            l = filterL.lowPass(l + floor);
            r = filterR.lowPass(r + floor);
        }
        if (channel.drive > 1.0) {
            // Gentle saturation: unity gain for quiet signals, rounded peaks for loud ones.
            l = std::tanh(channel.drive * l) / channel.drive;
            r = std::tanh(channel.drive * r) / channel.drive;
        }
        double g = gain * automatedGain * (channel.duck > 0 ? duck.gain(n, channel.duck) : 1.0);
        if (makesRoom) {
            g *= 1.0 - channel.makeRoom * voicePresence[n];
        }
        l *= g;
        r *= g;
        mix.add(n, l, r);
        reverbSend.add(n, l * channel.reverb * automatedSends, r * channel.reverb * automatedSends);
        echoSend.add(n, l * channel.echo * automatedSends, r * channel.echo * automatedSends);
        const int section = sectionOf[std::min<std::size_t>(sectionOf.size() - 1, sampleToBar(n))];
        if (section >= 0) {
            energy[section] += 0.5 * (l * l + r * r);
        }
    }
    TrackLevels levels{channel.name, {}};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const double samples = barToSample(sections[s].toBar - sections[s].fromBar);
        levels.rmsDb.push_back(10.0 * std::log10(energy[s] / samples + 1e-12));
    }
    trackLevels.push_back(levels);
}

StereoBuffer Mixer::finish() {
    // The echoes go into the room too, so they sit in the same space as the sounds that made them.
    Echo(0.75, 0.45).process(echoSend);
    // The echoes cross from side to side; narrowed as the room is, a tone and its repeat never oppose.
    for (long n = 0; n < mix.size(); ++n) {
        const double mid = 0.5 * (echoSend.left[n] + echoSend.right[n]);
        const double side = 0.5 * roomWidth * (echoSend.left[n] - echoSend.right[n]);
        echoSend.left[n] = static_cast<float>(mid + side);
        echoSend.right[n] = static_cast<float>(mid - side);
    }
    for (long n = 0; n < mix.size(); ++n) {
        mix.add(n, echoSend.left[n], echoSend.right[n]);
        reverbSend.add(n, 0.25 * echoSend.left[n], 0.25 * echoSend.right[n]);
    }
    Reverb(2.6, roomWidth).process(reverbSend);
    for (long n = 0; n < mix.size(); ++n) {
        mix.add(n, reverbSend.left[n], reverbSend.right[n]);
    }
    // No offset or subsonic drift reaches the drop-outs: the master's filters would ring it out through them.
    DcBlocker dcL, dcR;
    for (long n = 0; n < mix.size(); ++n) {
        mix.left[n] = static_cast<float>(dcL.process(mix.left[n]));
        mix.right[n] = static_cast<float>(dcR.process(mix.right[n]));
    }
    // The drop-outs silence everything, room included: down over the 8 ms before one (a sharper cut
    // smears into the silence once encoded), so that it is silent
    // from its first sample, and straight back at its end, where the hit begins out of silence.
    for (const auto& [fromBar, toBar] : dropOuts) {
        const long first = std::lround(barToSample(fromBar)), end = std::lround(barToSample(toBar));
        const long ramp = std::lround(msToSample(8.0));
        for (long n = std::max(0L, first - ramp); n < std::min(end, mix.size()); ++n) {
            const double g = std::clamp(double(first - n) / ramp, 0.0, 1.0);
            mix.left[n] *= static_cast<float>(g);
            mix.right[n] *= static_cast<float>(g);
        }
    }
    track = reverbSend = echoSend = StereoBuffer(0);
    return std::move(mix);
}

} // namespace zorvik
