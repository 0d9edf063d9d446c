// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace zorvik {

// Where the player's decoded 16-bit interleaved PCM goes, and the count of frames that have actually been
// played. The decoding thread writes, flushes and waits; the main thread only asks for the played count;
// stop() comes after the decoding thread has left.
class WWaveOut {
  public:
    WWaveOut(unsigned rate, unsigned channels) : sampleRate(rate), channelCount(channels) {}
    virtual ~WWaveOut() = default;
    WWaveOut(const WWaveOut&) = delete;
    WWaveOut& operator=(const WWaveOut&) = delete;

    unsigned rate() const { return sampleRate; }
    unsigned channels() const { return channelCount; }

    // Queues what fits of `frames` frames now, without blocking; returns how many were taken.
    virtual std::size_t write(const std::int16_t* samples, std::size_t frames) = 0;

    // The stream is over: play out what is queued.
    virtual void flush() = 0;

    // How long the writer may sleep before the output wants it again (room for a period, or, after the
    // flush, a fresh look at the device); -1 when the device has failed, at any point, the flush and the
    // time after it included. An output that has played everything is not failed: it answers >= 0.
    virtual std::int64_t idleTime() = 0;

    // Frames played so far: never decreasing, never more than were written, and all that were written
    // once the flush has played them out. A device whose count stands still while it holds frames is given
    // up by the player after a few buffer lengths (platform/player/output_watch.h), so an output need not
    // tell a stall from play.
    virtual std::uint64_t played() = 0;

    // True while the output holds its position on purpose, so that standing still is no stall. The show
    // never pauses its music; a test's output whose clock stands at a moment does.
    virtual bool paused() { return false; }

    // Drops whatever is still queued and stops the device.
    virtual void stop() = 0;

  private:
    unsigned sampleRate;
    unsigned channelCount;
};

// ALSA's default device, or, when that does not open, the silent output, announced by one line on stderr.
// bufferMs is how much sound stays queued.
std::unique_ptr<WWaveOut> openWaveOut(unsigned rate, unsigned channels, unsigned bufferMs);

// The output that stands in where no device plays: it takes frames at the sample rate and plays nothing.
std::unique_ptr<WWaveOut> openSilentWaveOut(unsigned rate, unsigned channels, unsigned bufferMs);

// An opener in place of the device (openWaveOut then calls it): the silent output for --mute, or a test's
// own; an empty one puts the device back.
using WaveOutOpener =
    std::function<std::unique_ptr<WWaveOut>(unsigned rate, unsigned channels, unsigned bufferMs)>;
void useWaveOutOpener(WaveOutOpener opener);

} // namespace zorvik
