// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/played_clock.h"
#include "platform/player/wave_out.h"

#include <alsa/asoundlib.h>

#include <memory>
#include <mutex>
#include <string>

namespace zorvik {

// ALSA's default device, non-blocking, S16 interleaved. Every write looks at the device once (one
// snd_pcm_status snapshot: state, room, delay); played = frames written minus the delay, and PlayedClock
// carries that position smoothly from one look to the next.
class AlsaWaveOut : public WWaveOut {
  public:
    // Null, with the reason in `why`, when the device does not open or takes none of the settings.
    static std::unique_ptr<AlsaWaveOut> open(unsigned rate, unsigned channels, unsigned bufferMs,
                                             std::string& why);
    ~AlsaWaveOut() override;

    std::size_t write(const std::int16_t* samples, std::size_t frames) override;
    void flush() override;
    std::int64_t idleTime() override;
    std::uint64_t played() override;
    void stop() override;

    snd_pcm_uframes_t bufferFrames() const { return bufferSize; }
    snd_pcm_uframes_t periodFrames() const { return periodSize; }

  private:
    AlsaWaveOut(snd_pcm_t* handle, unsigned rate, unsigned channels, snd_pcm_uframes_t bufferLength,
                snd_pcm_uframes_t periodLength);
    // Takes one status snapshot, recovers from an underrun and reports the played count; returns the room.
    snd_pcm_uframes_t look();
    void recover(int error);
    // What can have been played at most: written less the latency beyond the buffer.
    std::uint64_t audible() const;

    snd_pcm_t* pcm;
    snd_pcm_uframes_t bufferSize;
    snd_pcm_uframes_t periodSize;
    std::uint64_t written = 0;
    std::uint64_t playedBeforeStart = 0; // played when the device was last (re)prepared
    std::uint64_t latency = 0;           // the device's delay beyond its buffer, as of the latest look
    bool running = false;                // as of the latest look
    bool awaitingSound = false;          // running, but its count has not moved yet
    bool flushed = false;
    bool drained = false;
    bool failed = false;

    std::mutex mutex; // guards clock, which the main thread reads
    PlayedClock clock;
};

} // namespace zorvik
