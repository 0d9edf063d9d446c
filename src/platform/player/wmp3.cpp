// SPDX-License-Identifier: MIT
#include "platform/player/wmp3.h"

#include "platform/resources.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zorvik {

WMp3::~WMp3() {
    close();
}

int WMp3::fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(error, sizeof error, format, args);
    va_end(args);
    return 0;
}

void WMp3::close() {
    {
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
    wake.wait_for(lock, std::chrono::nanoseconds(ns), [this] { return stopping; });
    return !stopping;
}

WWaveOut* WMp3::goSilent() {
    std::unique_ptr<WWaveOut> silent = openSilentWaveOut(output->rate(), output->channels(), outputBufferMs);
    std::unique_ptr<WWaveOut> failed;
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        playedBefore += output->played();
        failed = std::move(output);
        output = std::move(silent);
    }
    failed->stop();
    std::fprintf(stderr, "zorvik: the sound device failed; the show goes on silently\n");
    decoder->seek(std::uint64_t{startMs} * layout.sampleRate / 1000 + playedBefore);
    return output.get();
}

void WMp3::decodeLoop() {
    WWaveOut* out = output.get();
    const unsigned channels = out->channels();
    std::vector<std::int16_t> pcm;
    std::size_t queued = 0; // frames of pcm the output has taken
    bool ended = false;
    while (!stopRequested()) {
        if (!ended && queued * channels == pcm.size()) {
            queued = 0;
            if (!decoder->decodeNext(pcm)) {
                ended = true;
                out->flush();
            }
        }
        if (!ended) {
            const std::size_t frames = pcm.size() / channels - queued;
            queued += out->write(pcm.data() + queued * channels, frames);
            if (queued * channels == pcm.size())
                continue;
        }
        const std::int64_t idle = out->idleTime();
        if (idle < 0 && !ended) {
            out = goSilent();
            pcm.clear();
            queued = 0;
            continue;
        }
        if (idle < 0 || !sleepFor(idle))
            return;
    }
}

} // namespace zorvik
