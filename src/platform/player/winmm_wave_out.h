// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/played_clock.h"
#include "platform/player/unwrapped_count.h"
#include "platform/player/wave_out.h"

#include <windows.h>

#include <mmsystem.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zorvik {

// WinMM's wave output through the wave mapper (the device the user chose), 16-bit PCM. The buffer is a ring
// of blocks handed to the device whole; the device starts paused and is let go once the ring is full (or on
// the flush at the end), so that a slow start cannot run it dry. Every write looks at the device once
// (waveOutGetPosition in samples), and PlayedClock carries that position smoothly from one look to the next.
class WinmmWaveOut : public WWaveOut {
  public:
    // Null, with the reason in `why`, when there is no wave output or it does not open with these settings.
    static std::unique_ptr<WinmmWaveOut> open(unsigned rate, unsigned channels, unsigned bufferMs,
                                              std::string& why);
    ~WinmmWaveOut() override;

    std::size_t write(const std::int16_t* samples, std::size_t frames) override;
    void flush() override;
    std::int64_t idleTime() override;
    std::uint64_t played() override;
    void stop() override;

  private:
    WinmmWaveOut(HWAVEOUT device, unsigned rate, unsigned channels, std::size_t blockLength,
                 std::size_t blockCount);
    bool queued(std::size_t block) const;
    // Hands the filled block to the device; starts the device once every block is with it.
    void submit();
    void start();
    // Reads the device's position and reports it to the clock.
    void look();

    HWAVEOUT wave;
    std::size_t blockFrames;
    std::vector<std::int16_t> memory;
    std::vector<WAVEHDR> blocks;
    std::vector<std::uint64_t> blockEnds; // written once each block is played out
    std::size_t next = 0;                 // the block being filled
    std::size_t filled = 0;               // frames in it
    std::uint64_t written = 0;            // frames handed to the device
    UnwrappedCount deviceCount;
    bool started = false;
    bool running = false;       // as of the latest look
    bool awaitingSound = false; // running, but its count has not moved yet
    bool flushed = false;
    bool drained = false;
    bool failed = false;

    std::mutex mutex; // guards clock, which the main thread reads
    PlayedClock clock;
};

} // namespace zorvik
