// SPDX-License-Identifier: MIT
#include "platform/player/winmm_wave_out.h"

#include "platform/player/device_wave_out.h"
#include "platform/player/monotonic.h"

#include <algorithm>
#include <cstring>

namespace zorvik {
namespace {

// About a period of the ALSA output: the position and the room move on in steps of this.
constexpr std::size_t wantedBlockFrames = 1024;
constexpr std::int64_t lookSoon = 1'000'000; // ns

std::string errorText(const char* what, MMRESULT result) {
    char text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextA(result, text, sizeof text) != MMSYSERR_NOERROR)
        std::strcpy(text, "unknown error");
    return std::string(what) + ": " + text;
}

} // namespace

std::unique_ptr<WinmmWaveOut> WinmmWaveOut::open(unsigned rate, unsigned channels, unsigned bufferMs,
                                                 std::string& why) {
    if (waveOutGetNumDevs() == 0) {
        why = "no wave output device";
        return nullptr;
    }
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    HWAVEOUT wave = nullptr;
    const MMRESULT opened = waveOutOpen(&wave, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
        why = errorText("wave output", opened);
        return nullptr;
    }
    // Paused until the ring is full; a device that cannot pause would start on the first block, which only
    // makes the start less safe.
    waveOutPause(wave);
    const std::size_t bufferFrames = std::size_t{rate} * bufferMs / 1000;
    const std::size_t blockCount = std::max<std::size_t>(2, bufferFrames / wantedBlockFrames);
    std::unique_ptr<WinmmWaveOut> out(
        new WinmmWaveOut(wave, rate, channels, bufferFrames / blockCount, blockCount));
    for (WAVEHDR& block : out->blocks) {
        const MMRESULT prepared = waveOutPrepareHeader(wave, &block, sizeof block);
        if (prepared != MMSYSERR_NOERROR) {
            why = errorText("wave buffers", prepared);
            return nullptr;
        }
    }
    return out;
}

WinmmWaveOut::WinmmWaveOut(HWAVEOUT device, unsigned rate, unsigned channels, std::size_t blockLength,
                           std::size_t blockCount)
    : WWaveOut(rate, channels), wave(device), blockFrames(blockLength),
      memory(blockLength * blockCount * channels), blocks(blockCount), blockEnds(blockCount, 0), clock(rate) {
    for (std::size_t i = 0; i < blockCount; ++i) {
        WAVEHDR& block = blocks[i];
        std::memset(&block, 0, sizeof block);
        block.lpData = reinterpret_cast<LPSTR>(memory.data() + i * blockFrames * channels);
        block.dwBufferLength = static_cast<DWORD>(blockFrames * channels * sizeof(std::int16_t));
    }
}

WinmmWaveOut::~WinmmWaveOut() {
    // Every block comes back from the device before it is unprepared; one the device never took is let be.
    waveOutReset(wave);
    for (WAVEHDR& block : blocks)
        if (block.dwFlags & WHDR_PREPARED)
            waveOutUnprepareHeader(wave, &block, sizeof block);
    waveOutClose(wave);
}

bool WinmmWaveOut::queued(std::size_t block) const {
    // The device's own thread clears the flag once it has played the block.
    return (*static_cast<const volatile DWORD*>(&blocks[block].dwFlags) & WHDR_INQUEUE) != 0;
}

void WinmmWaveOut::submit() {
    WAVEHDR& block = blocks[next];
    block.dwBufferLength = static_cast<DWORD>(filled * channels() * sizeof(std::int16_t));
    const MMRESULT result = waveOutWrite(wave, &block, sizeof block);
    if (result != MMSYSERR_NOERROR) {
        failed = true;
        return;
    }
    written += filled;
    blockEnds[next] = written;
    {
        std::lock_guard<std::mutex> lock(mutex);
        clock.setLimit(written);
    }
    next = (next + 1) % blocks.size();
    filled = 0;
    if (!started && next == 0)
        start();
}

void WinmmWaveOut::start() {
    started = true;
    if (waveOutRestart(wave) != MMSYSERR_NOERROR)
        failed = true;
}

void WinmmWaveOut::look() {
    MMTIME time = {};
    time.wType = TIME_SAMPLES;
    const MMRESULT result = waveOutGetPosition(wave, &time, sizeof time);
    const std::int64_t now = monotonicNs();
    if (result != MMSYSERR_NOERROR) {
        failed = true;
        return;
    }
    // A driver that cannot count samples answers in bytes; its count wraps as a count of bytes.
    const std::uint64_t count = deviceCount.extend(time.wType == TIME_BYTES ? time.u.cb : time.u.sample);
    const std::uint64_t frames =
        time.wType == TIME_BYTES ? count / (channels() * sizeof(std::int16_t)) : count;
    const std::uint64_t playedNow = std::min(frames, written);
    bool anyQueued = false;
    for (std::size_t i = 0; i < blocks.size() && !anyQueued; ++i)
        anyQueued = queued(i);
    running = started && anyQueued;
    if (flushed && started && !anyQueued && filled == 0)
        drained = true;
    std::lock_guard<std::mutex> lock(mutex);
    // Run dry (or played out): everything handed over has been played.
    clock.report(now, static_cast<std::int64_t>(started && !anyQueued ? written : playedNow), running);
    awaitingSound = running && !clock.moving();
}

std::size_t WinmmWaveOut::write(const std::int16_t* samples, std::size_t frames) {
    if (failed || drained || flushed)
        return 0;
    look();
    std::size_t taken = 0;
    while (taken < frames && !failed && !queued(next)) {
        const std::size_t count = std::min(frames - taken, blockFrames - filled);
        std::memcpy(blocks[next].lpData + filled * channels() * sizeof(std::int16_t),
                    samples + taken * channels(), count * channels() * sizeof(std::int16_t));
        filled += count;
        taken += count;
        if (filled == blockFrames)
            submit();
    }
    return taken;
}

void WinmmWaveOut::flush() {
    if (flushed || failed)
        return;
    flushed = true;
    // The last block goes as far as it was filled; less than the ring's worth never started the device.
    if (filled > 0 && !queued(next))
        submit();
    if (!started && !failed)
        start();
    if (written == 0)
        drained = true;
}

std::int64_t WinmmWaveOut::idleTime() {
    if (failed || drained)
        return -1;
    look();
    if (failed || drained)
        return -1;
    const std::int64_t blockNs = static_cast<std::int64_t>(blockFrames) * 1'000'000'000 / rate();
    // Just started: look again soon, so the position starts close to when the sound does.
    if (awaitingSound)
        return std::min(blockNs, lookSoon);
    // After the flush there is nothing to write, but the position still follows the device to the end.
    if (flushed || !queued(next))
        return flushed ? blockNs : 0;
    // The block to fill next comes back once the device has played up to its end.
    const std::uint64_t playedNow = played();
    const std::uint64_t left = blockEnds[next] > playedNow ? blockEnds[next] - playedNow : 0;
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(left) * 1'000'000'000 / rate(), lookSoon,
                                    blockNs);
}

std::uint64_t WinmmWaveOut::played() {
    std::lock_guard<std::mutex> lock(mutex);
    return clock.position(monotonicNs());
}

void WinmmWaveOut::stop() {
    waveOutReset(wave);
    std::lock_guard<std::mutex> lock(mutex);
    const std::int64_t now = monotonicNs();
    clock.report(now, static_cast<std::int64_t>(clock.position(now)), false);
}

std::unique_ptr<WWaveOut> openDeviceWaveOut(unsigned rate, unsigned channels, unsigned bufferMs,
                                            std::string& why) {
    return WinmmWaveOut::open(rate, channels, bufferMs, why);
}

} // namespace zorvik
