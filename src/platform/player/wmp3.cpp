// SPDX-License-Identifier: MIT
#include "platform/player/wmp3.h"

#include "platform/player/monotonic.h"
#include "platform/player/output_watch.h"
#include "platform/resources.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zorvik {
namespace {

// How many buffer lengths an output's played count may stand still, with frames waiting, before the
// output is given up: a sound server's start or a busy machine's hiccup takes far less. The decoding thread
// looks at least four times a buffer length, so a device that never wants the writer is still watched.
constexpr std::int64_t stallBuffers = 3;
constexpr std::int64_t looksPerBuffer = 4;

} // namespace

WMp3::~WMp3() {
    close();
}

// Formats the message into error, cut off if it is too long, and returns 0 so that callers can
// report and leave in one statement.
int WMp3::fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, sizeof error, format, args);
    va_end(args);
    return 0;
}

// Puts the player back to having nothing open. The thread is joined before the output and the
// decoder go, because decodeLoop uses both without a lock. It also works when nothing is open,
// which the destructor and OpenMp3Resource rely on.
void WMp3::close() {
    {
        // Set under the mutex, so that sleepFor cannot test the flag just before the change and
        // then miss the notification.
        std::lock_guard<std::mutex> lock(wakeMutex);
        stopping = true;
    }
    wake.notify_all();
    if (decoding.joinable())
        decoding.join();
    if (output)
        output->stop();
    output.reset();
    playedBefore = 0;
    decoder.reset();
    layout = Mp3Layout();
    startMs = 0;
    std::lock_guard<std::mutex> lock(wakeMutex);
    // Cleared only after the join; otherwise the old thread might miss the request, and left set
    // it would end the next decodeLoop at once.
    stopping = false;
}

int WMp3::OpenMp3Resource(const void* module, const char* name, const char* type, int bufferMs,
                          std::size_t seekOffset, std::size_t size) {
    close();
    error[0] = '\0';
    if (module)
        return fail("OpenMp3Resource: only the program's own resources can be opened (module must be null)");
    if (bufferMs < minimumBufferMs)
        return fail("OpenMp3Resource: a wave buffer of %d ms is too short (at least %d ms)", bufferMs,
                    minimumBufferMs);
    const ResourceBytes bytes = findResource(name, type);
    if (!bytes)
        return fail("OpenMp3Resource: no resource \"%s\" of type \"%s\"", name ? name : "", type ? type : "");
    // Compared by subtraction, because seekOffset + size could wrap round to a small number and
    // pass.
    if (seekOffset > bytes.size || size > bytes.size - seekOffset)
        return fail("OpenMp3Resource: bytes %zu to %zu lie outside \"%s\" (%zu bytes)", seekOffset,
                    seekOffset + size, name, bytes.size);

    const unsigned char* stream = bytes.data + seekOffset;
    layout = scanMp3(stream, size);
    decoder = std::make_unique<Mp3Decoder>(stream, layout);
    if (layout.empty() || !decoder->decodesAnyFrame()) {
        decoder.reset();
        layout = Mp3Layout();
        return fail("OpenMp3Resource: \"%s\" holds no decodable MPEG audio frame", name);
    }
    outputBufferMs = static_cast<unsigned>(bufferMs);
    output = openWaveOut(layout.sampleRate, layout.channels, outputBufferMs);
    return 1;
}

int WMp3::SeekM(std::uint32_t ms) {
    if (!decoder)
        return fail("SeekM: no stream is open");
    // The decoder belongs to the decoding thread once that exists. A thread that has reached the
    // end stays joinable until close, so a track played out cannot be sought either.
    if (decoding.joinable())
        return fail("SeekM: the player is already playing");
    if (ms >= layout.lengthMs())
        return fail("SeekM: %u ms is not before the end (%u ms)", ms, layout.lengthMs());
    decoder->seek(std::uint64_t{ms} * layout.sampleRate / 1000);
    startMs = ms;
    return 1;
}

int WMp3::Play() {
    if (!decoder)
        return fail("Play: no stream is open");
    if (!decoding.joinable())
        decoding = std::thread(&WMp3::decodeLoop, this);
    return 1;
}

std::uint32_t WMp3::GetPosition() {
    std::lock_guard<std::mutex> lock(outputMutex);
    if (!output)
        return 0;
    // With startMs 2000, 44100 frames played before a change of output and 22050 since, at 44100
    // frames/s, the position is 3500 ms.
    return startMs + static_cast<std::uint32_t>((playedBefore + output->played()) * 1000 / output->rate());
}

const SplitPosition* WMp3::GetSplitPosition() {
    split = splitPosition(GetPosition());
    return &split;
}

bool WMp3::stopRequested() {
    std::lock_guard<std::mutex> lock(wakeMutex);
    return stopping;
}

bool WMp3::sleepFor(std::int64_t ns) {
    std::unique_lock<std::mutex> lock(wakeMutex);
    // The condition ends the wait at once if the stop came before it, and ignores spurious
    // wake-ups.
    wake.wait_for(lock, std::chrono::nanoseconds(ns), [this] { return stopping; });
    return !stopping;
}

// Called on the decoding thread. The silent output is opened before the lock is taken, so
// GetPosition waits for the swap alone. The old output is destroyed on return, so the caller must
// go on with the returned pointer.
WWaveOut* WMp3::goSilent(bool stalled) {
    std::unique_ptr<WWaveOut> silent = openSilentWaveOut(output->rate(), output->channels(), outputBufferMs);
    std::unique_ptr<WWaveOut> failed;
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        // The sum and the swap share one lock; between them GetPosition would count the old
        // output's frames twice.
        playedBefore += output->played();
        failed = std::move(output);
        output = std::move(silent);
    }
    failed->stop();
    std::fprintf(stderr, "zorvik: the sound device %s; the show goes on silently\n",
                 stalled ? "stopped playing" : "failed");
    // Frames the old output took but did not play are decoded again: from 2000 ms with 44100
    // frames played at 44100 frames/s, decoding resumes at frame 132300.
    decoder->seek(std::uint64_t{startMs} * layout.sampleRate / 1000 + playedBefore);
    return output.get();
}

void WMp3::decodeLoop() {
    WWaveOut* out = output.get();
    const unsigned channels = out->channels();
    const std::int64_t bufferNs = std::int64_t{outputBufferMs} * 1'000'000;
    OutputWatch watch(stallBuffers * bufferNs);
    std::vector<std::int16_t> pcm;
    std::size_t queued = 0;    // frames of pcm the output has taken
    std::uint64_t written = 0; // frames the output has taken in all
    bool ended = false;
    while (!stopRequested()) {
        // Also true for the empty pcm at the start and after goSilent, which is what brings in the
        // first block.
        if (!ended && queued * channels == pcm.size()) {
            queued = 0;
            if (!decoder->decodeNext(pcm)) {
                ended = true;
                out->flush();
            }
        }
        if (!ended) {
            const std::size_t taken =
                out->write(pcm.data() + queued * channels, pcm.size() / channels - queued);
            queued += taken;
            written += taken;
            // Everything was taken, so there may be room for more: the loop sleeps only once the
            // output refuses a part or the stream has ended.
            if (queued * channels == pcm.size())
                continue;
        }
        // Asked before played, because an output may refresh its position here, as WinmmWaveOut
        // does.
        const std::int64_t idle = out->idleTime();
        const std::uint64_t played = out->played();
        // Before the end, reaching this line means that part of pcm was refused, so frames are
        // waiting whatever the counts say.
        const bool framesWaiting = (!ended || played < written) && !out->paused();
        if (watch.givenUp(monotonicNs(), written, played, framesWaiting, idle < 0)) {
            // The silent output plays the rest of the track from the last sample heard.
            out = goSilent(watch.stalled());
            // The new output counts from 0, so the watch and the local counts start afresh too;
            // playedBefore carries the earlier frames.
            watch = OutputWatch(stallBuffers * bufferNs);
            pcm.clear();
            queued = 0;
            written = 0;
            ended = false;
            continue;
        }
        // Everything was played: the position stays at the end of the track.
        if (ended && played >= written)
            return;
        // With a 1000 ms buffer this sleeps at most 250 ms, well within the 3000 ms stall limit,
        // however long the output would let the writer rest.
        if (!sleepFor(std::min(idle, bufferNs / looksPerBuffer)))
            return;
    }
}

} // namespace zorvik
