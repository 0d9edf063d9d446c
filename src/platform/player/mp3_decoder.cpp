// SPDX-License-Identifier: MIT
#include "platform/player/mp3_decoder.h"

#include "platform/player/pcm.h"

#include <algorithm>

namespace zorvik {

// Turns an MP3 stream in memory into PCM, one layout frame per call, by running libmad and
// matching what it finds against the scanned frame offsets. A seek restarts libmad a few frames
// early and sets nextFrame; decodeNext then either hands out the decoded frame or fills the gap
// before it with silence. Near the end of the data, decoding moves to a padded copy of the last
// bytes. The constructor initialises the libmad state before seeking, because a restart finishes
// the old state first.
Mp3Decoder::Mp3Decoder(const unsigned char* bytes, const Mp3Layout& frames) : data(bytes), layout(frames) {
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    seek(0);
}

Mp3Decoder::~Mp3Decoder() {
    mad_synth_finish(&synth);
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
}

void Mp3Decoder::seek(std::uint64_t sample) {
    const std::uint64_t target = layout.samplesPerFrame ? sample / layout.samplesPerFrame : 0;
    decoded = false;
    // An empty layout also ends here, before the modulo below could divide by its zero
    // samplesPerFrame.
    if (target >= layout.frameOffsets.size()) {
        finished = true;
        nextFrame = layout.frameOffsets.size();
        return;
    }
    nextFrame = static_cast<std::size_t>(target);
    // With 1152 samples per frame, sample 20000 lies in frame 17 at offset 416, and decoding
    // restarts at frame 7.
    skipSamples = static_cast<std::size_t>(sample % layout.samplesPerFrame);
    restartAt(nextFrame > prerollFrames ? nextFrame - prerollFrames : 0);
}

void Mp3Decoder::restartAt(std::size_t first) {
    // A fresh decoder state: no reservoir, no overlap, no filter history from before the jump.
    mad_synth_finish(&synth);
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    const std::size_t begin = layout.frameOffsets[first];
    mad_stream_buffer(&stream, data + begin, layout.end - begin);
    onTail = false;
    finished = false;
}

void Mp3Decoder::moveToTail() {
    // libmad decodes a frame only when MAD_BUFFER_GUARD bytes follow it; the stream's own end has none.
    const std::size_t from = offsetOf(stream.next_frame);
    tailOffset = from;
    tail.assign(data + from, data + layout.end);
    tail.resize(tail.size() + MAD_BUFFER_GUARD, 0);
    mad_stream_buffer(&stream, tail.data(), tail.size());
    onTail = true;
}

std::size_t Mp3Decoder::offsetOf(const unsigned char* p) const {
    return onTail ? tailOffset + static_cast<std::size_t>(p - tail.data())
                  : static_cast<std::size_t>(p - data);
}

bool Mp3Decoder::decodeFrame() {
    const std::vector<std::size_t>& offsets = layout.frameOffsets;
    while (!finished) {
        if (mad_frame_decode(&frame, &stream) != 0) {
            // Running out of bytes in data means the tail is due; running out again on the tail is
            // the real end.
            if (stream.error == MAD_ERROR_BUFLEN && !onTail) {
                moveToTail();
                continue;
            }
            // A damaged frame is passed over here; decodeNext later notices the gap and fills it.
            if (stream.error != MAD_ERROR_BUFLEN && MAD_RECOVERABLE(stream.error))
                continue;
            finished = true;
            break;
        }
        // Frames before the target still run through the synthesis filter, whose state they set up.
        mad_synth_frame(&synth, &frame);
        // libmad may also find a frame in bytes the scan stepped over; only the layout's frames count.
        const std::size_t offset = offsetOf(stream.this_frame);
        // The binary search relies on the scan storing offsets in ascending order.
        const auto at = std::lower_bound(offsets.begin(), offsets.end(), offset);
        if (at == offsets.end() || *at != offset)
            continue;
        decodedFrame = static_cast<std::size_t>(at - offsets.begin());
        if (decodedFrame >= nextFrame)
            return true;
    }
    return false;
}

bool Mp3Decoder::decodesAnyFrame() {
    seek(0);
    const bool any = decodeFrame();
    seek(0);
    return any;
}

bool Mp3Decoder::decodeNext(std::vector<std::int16_t>& pcm) {
    pcm.clear();
    if (!decoded)
        decoded = decodeFrame();
    // If frame 7 is decoded while nextFrame is 5, two calls give silence and the third gives frame
    // 7. With nothing left to decode, the remaining layout frames are all silent.
    const std::size_t due = decoded ? decodedFrame : layout.frameOffsets.size();
    if (nextFrame < due) {
        appendSilence(pcm);
    } else if (decoded) {
        appendPcm(pcm);
        decoded = false;
    } else {
        return false;
    }
    ++nextFrame;
    return true;
}

std::size_t Mp3Decoder::firstSample() {
    const std::size_t first = std::min<std::size_t>(skipSamples, layout.samplesPerFrame);
    // Cleared on first use, so only one frame after a seek is shortened, whether it holds sound or
    // silence.
    skipSamples = 0;
    return first;
}

void Mp3Decoder::appendPcm(std::vector<std::int16_t>& pcm) {
    const mad_pcm& out = synth.pcm;
    const std::size_t first = std::min<std::size_t>(firstSample(), out.length);
    const unsigned channels = layout.channels;
    pcm.reserve((out.length - first) * channels);
    for (std::size_t i = first; i < out.length; ++i) {
        const mad_fixed_t left = out.samples[0][i];
        // The channel count may change between frames, since sameStreamAs ignores it; output keeps
        // the layout's count.
        const mad_fixed_t right = out.channels > 1 ? out.samples[1][i] : left;
        if (channels == 1) {
            pcm.push_back(monoPcm16(left, right));
        } else {
            pcm.push_back(toPcm16(left));
            pcm.push_back(toPcm16(right));
        }
    }
}

void Mp3Decoder::appendSilence(std::vector<std::int16_t>& pcm) {
    pcm.assign((layout.samplesPerFrame - firstSample()) * layout.channels, 0);
}

} // namespace zorvik
