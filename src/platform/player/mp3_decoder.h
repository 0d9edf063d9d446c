// SPDX-License-Identifier: MIT
#pragma once

#include "platform/player/mp3_scan.h"

#include <mad.h>

#include <cstdint>
#include <vector>

namespace zorvik {

// libmad over a stream held in memory, read in place: only the last few bytes are copied, so that the
// decoder's guard bytes follow the last frame. Hands out 16-bit PCM one frame at a time.
class Mp3Decoder {
  public:
    // data and layout must outlive the decoder; layout is the scan of data.
    Mp3Decoder(const unsigned char* bytes, const Mp3Layout& frames);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // The next PCM starts at this sample of the stream (per channel, counted from the first frame). The
    // frames just before it are decoded without output, so that the sound equals that of a full decode.
    void seek(std::uint64_t sample);

    // Replaces pcm with the samples of the next frame of the layout, interleaved, layout.channels per
    // frame. A frame libmad cannot decode gives as many samples of silence, so the sound always has the
    // length of the layout and every sample its place. False once every frame has been handed out.
    bool decodeNext(std::vector<std::int16_t>& pcm);

    // Whether libmad decodes any frame of the layout at all (silence alone is no sound). Starts over at the
    // beginning of the stream.
    bool decodesAnyFrame();

    // Frames decoded without output before the seek target, for the bit reservoir and the filter state.
    static constexpr std::size_t prerollFrames = 10;

  private:
    void restartAt(std::size_t frame);
    void moveToTail();
    std::size_t offsetOf(const unsigned char* p) const;
    // Runs libmad up to the next frame of the layout at or after nextFrame; false at the end of the data.
    bool decodeFrame();
    void appendPcm(std::vector<std::int16_t>& pcm);
    void appendSilence(std::vector<std::int16_t>& pcm);
    // Where the frame being handed out begins: inside the seek's target frame for the first, 0 after.
    std::size_t firstSample();

    const unsigned char* data;
    const Mp3Layout& layout;
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    std::vector<unsigned char> tail; // the last bytes of the stream followed by zero guard bytes
    std::size_t tailOffset = 0;      // stream offset of tail[0]
    bool onTail = false;
    bool finished = false;
    std::size_t nextFrame = 0; // the frame of the layout whose samples come next
    bool decoded = false;      // synth holds the samples of frame decodedFrame, not yet handed out
    std::size_t decodedFrame = 0;
    std::size_t skipSamples = 0; // samples per channel dropped from the first frame handed out
};

} // namespace zorvik
