// SPDX-License-Identifier: MIT
#include "platform/player/alsa_wave_out.h"

#include "platform/player/monotonic.h"

#include <algorithm>
#include <cerrno>

namespace zorvik {
namespace {

constexpr snd_pcm_uframes_t wantedPeriod = 1024;
constexpr std::int64_t lookSoon = 1'000'000; // ns

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints its own diagnostics on stderr; the player's one line on falling back says what matters.
void silenceAlsa() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

std::int64_t nsOf(const snd_htimestamp_t& stamp) {
    return std::int64_t{stamp.tv_sec} * 1'000'000'000 + stamp.tv_nsec;
}

// Applies the settings; the text of the first one the device refuses, or empty.
std::string configure(snd_pcm_t* pcm, unsigned rate, unsigned channels, unsigned bufferMs,
                      snd_pcm_uframes_t& bufferSize, snd_pcm_uframes_t& periodSize) {
    snd_pcm_hw_params_t* hw;
    snd_pcm_hw_params_alloca(&hw);
    int err;
    auto refused = [&](const char* what) { return std::string(what) + ": " + snd_strerror(err); };
    if ((err = snd_pcm_hw_params_any(pcm, hw)) < 0)
        return refused("no configurations");
    if ((err = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) < 0)
        return refused("interleaved access");
    if ((err = snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16)) < 0)
        return refused("16-bit samples");
    if ((err = snd_pcm_hw_params_set_channels(pcm, hw, channels)) < 0)
        return refused("channel count");
    snd_pcm_hw_params_set_rate_resample(pcm, hw, 1);
    // The played count is turned into time with this rate, so it has to be the rate the device runs at.
    if ((err = snd_pcm_hw_params_set_rate(pcm, hw, rate, 0)) < 0)
        return refused("sample rate");
    periodSize = wantedPeriod;
    if ((err = snd_pcm_hw_params_set_period_size_near(pcm, hw, &periodSize, nullptr)) < 0)
        return refused("period size");
    bufferSize = snd_pcm_uframes_t{rate} * bufferMs / 1000;
    if ((err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &bufferSize)) < 0)
        return refused("buffer size");
    if ((err = snd_pcm_hw_params(pcm, hw)) < 0)
        return refused("hardware parameters");
    snd_pcm_hw_params_get_buffer_size(hw, &bufferSize);
    snd_pcm_hw_params_get_period_size(hw, &periodSize, nullptr);

    snd_pcm_sw_params_t* sw;
    snd_pcm_sw_params_alloca(&sw);
    snd_pcm_sw_params_current(pcm, sw);
    // Starts once the buffer is full (or on the flush at the end), so a slow start cannot run it dry.
    snd_pcm_sw_params_set_start_threshold(pcm, sw, bufferSize);
    snd_pcm_sw_params_set_avail_min(pcm, sw, periodSize);
    snd_pcm_sw_params_set_tstamp_mode(pcm, sw, SND_PCM_TSTAMP_ENABLE);
    snd_pcm_sw_params_set_tstamp_type(pcm, sw, SND_PCM_TSTAMP_TYPE_MONOTONIC);
    if ((err = snd_pcm_sw_params(pcm, sw)) < 0)
        return refused("software parameters");
    return {};
}

} // namespace

std::unique_ptr<AlsaWaveOut> AlsaWaveOut::open(unsigned rate, unsigned channels, unsigned bufferMs,
                                               std::string& why) {
    silenceAlsa();
    snd_pcm_t* pcm = nullptr;
    const int err = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) {
        why = std::string("default device: ") + snd_strerror(err);
        return nullptr;
    }
    snd_pcm_uframes_t bufferSize = 0;
    snd_pcm_uframes_t periodSize = 0;
    why = configure(pcm, rate, channels, bufferMs, bufferSize, periodSize);
    if (!why.empty()) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaWaveOut>(new AlsaWaveOut(pcm, rate, channels, bufferSize, periodSize));
}

AlsaWaveOut::AlsaWaveOut(snd_pcm_t* handle, unsigned rate, unsigned channels, snd_pcm_uframes_t bufferLength,
                         snd_pcm_uframes_t periodLength)
    : WWaveOut(rate, channels), pcm(handle), bufferSize(bufferLength), periodSize(periodLength), clock(rate) {
}

AlsaWaveOut::~AlsaWaveOut() {
    snd_pcm_close(pcm);
}

std::uint64_t AlsaWaveOut::audible() const {
    return written > latency ? written - latency : 0;
}

void AlsaWaveOut::recover(int error) {
    if (snd_pcm_recover(pcm, error, 1) < 0) {
        failed = true;
        return;
    }
    // After an underrun the device had played all it was given; whatever a suspend dropped counts the same.
    playedBeforeStart = written;
}

snd_pcm_uframes_t AlsaWaveOut::look() {
    snd_pcm_status_t* status;
    snd_pcm_status_alloca(&status);
    const int err = snd_pcm_status(pcm, status);
    const std::int64_t now = monotonicNs();
    if (err < 0) {
        recover(err);
        return 0;
    }
    snd_htimestamp_t stamp;
    snd_pcm_status_get_htstamp(status, &stamp);
    // A stamp from another clock than the monotonic one would lie in the future.
    const std::int64_t stamped = nsOf(stamp);
    const std::int64_t when = stamped > 0 && stamped <= now ? stamped : now;

    auto playedNow = static_cast<std::int64_t>(playedBeforeStart);
    running = false;
    bool recovered = false;
    switch (snd_pcm_status_get_state(status)) {
    case SND_PCM_STATE_RUNNING:
    case SND_PCM_STATE_DRAINING: {
        // A sound server's delay counts its own latency too, beyond what waits in the buffer: the newest
        // frames, even the first ones, can still be on their way.
        const snd_pcm_sframes_t delay = snd_pcm_status_get_delay(status);
        const auto queued = static_cast<snd_pcm_sframes_t>(bufferSize) - snd_pcm_status_get_avail(status);
        latency = static_cast<std::uint64_t>(std::max<snd_pcm_sframes_t>(0, delay - queued));
        playedNow = static_cast<std::int64_t>(written) - delay;
        running = true;
        break;
    }
    case SND_PCM_STATE_XRUN:
        // Run dry: everything written has been played.
        playedNow = static_cast<std::int64_t>(written);
        latency = 0;
        if (flushed) {
            drained = true;
        } else {
            recover(-EPIPE);
            recovered = true;
        }
        break;
    case SND_PCM_STATE_SUSPENDED:
        recover(-ESTRPIPE);
        recovered = true;
        playedNow = playedBeforeStart;
        break;
    case SND_PCM_STATE_DISCONNECTED:
        failed = true;
        break;
    default:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        clock.report(when, playedNow, running);
        clock.setLimit(audible());
        awaitingSound = running && !clock.moving();
    }
    if (failed || drained)
        return 0;
    const snd_pcm_sframes_t avail = recovered ? snd_pcm_avail_update(pcm) : snd_pcm_status_get_avail(status);
    return avail > 0 ? std::min(static_cast<snd_pcm_uframes_t>(avail), bufferSize) : 0;
}

std::size_t AlsaWaveOut::write(const std::int16_t* samples, std::size_t frames) {
    if (failed || drained)
        return 0;
    const snd_pcm_uframes_t room = look();
    if (room == 0)
        return 0;
    const snd_pcm_sframes_t done = snd_pcm_writei(pcm, samples, std::min<snd_pcm_uframes_t>(frames, room));
    if (done == -EAGAIN)
        return 0;
    if (done < 0) {
        recover(static_cast<int>(done));
        return 0;
    }
    written += static_cast<std::uint64_t>(done);
    {
        std::lock_guard<std::mutex> lock(mutex);
        clock.setLimit(audible());
    }
    // This write may have filled the buffer and so started the device: the position should know at once.
    if (!running)
        look();
    return static_cast<std::size_t>(done);
}

void AlsaWaveOut::flush() {
    flushed = true;
    if (written == playedBeforeStart)
        drained = true;
    else if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(pcm); // less than a buffer's worth: the start threshold was never reached
}

std::int64_t AlsaWaveOut::idleTime() {
    const std::int64_t periodNs = static_cast<std::int64_t>(periodSize) * 1'000'000'000 / rate();
    if (failed)
        return -1;
    if (drained)
        return periodNs;
    const snd_pcm_uframes_t room = look();
    if (failed)
        return -1;
    if (drained)
        return periodNs;
    // Just started: look again soon, so the position starts close to when the sound does.
    if (awaitingSound)
        return std::min<std::int64_t>(periodNs, lookSoon);
    // After the flush there is nothing to write, but the position still follows the device to the end.
    if (flushed)
        return periodNs;
    if (room >= periodSize)
        return 0;
    return static_cast<std::int64_t>(periodSize - room) * 1'000'000'000 / rate();
}

std::uint64_t AlsaWaveOut::played() {
    std::lock_guard<std::mutex> lock(mutex);
    return clock.position(monotonicNs());
}

void AlsaWaveOut::stop() {
    snd_pcm_drop(pcm);
    std::lock_guard<std::mutex> lock(mutex);
    const std::int64_t now = monotonicNs();
    clock.report(now, clock.position(now), false);
}

} // namespace zorvik
