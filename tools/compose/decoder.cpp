// SPDX-License-Identifier: MIT
#include "decoder.h"

#include <mad.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zorvik {

namespace {

// libmad's fixed point to float; rounding to 16 bits is the player's business, not the measurement's.
float toFloat(mad_fixed_t sample) {
    return static_cast<float>(mad_f_todouble(sample));
}

} // namespace

DecodedAudio decodeMp3(const std::vector<unsigned char>& bytes) {
    DecodedAudio audio;
    mad_stream stream;
    mad_frame frame;
    mad_synth synth;
    mad_stream_init(&stream);
    mad_frame_init(&frame);
    mad_synth_init(&synth);
    // libmad reads up to MAD_BUFFER_GUARD bytes past the last frame; give it zeros there.
    std::vector<unsigned char> padded(bytes);
    padded.resize(bytes.size() + MAD_BUFFER_GUARD, 0);
    mad_stream_buffer(&stream, padded.data(), padded.size());
    std::string error;
    while (true) {
        if (mad_frame_decode(&frame, &stream) != 0) {
            if (stream.error == MAD_ERROR_BUFLEN) {
                break;
            }
            if (MAD_RECOVERABLE(stream.error)) {
                // The ID3 tag at the end is not a frame; libmad skips it (lost sync), anything else is
                // damage.
                if (stream.error == MAD_ERROR_LOSTSYNC) {
                    continue;
                }
                error = std::string("undecodable frame: ") + mad_stream_errorstr(&stream);
                break;
            }
            error = std::string("decoding stopped: ") + mad_stream_errorstr(&stream);
            break;
        }
        mad_synth_frame(&synth, &frame);
        audio.sampleRate = static_cast<int>(synth.pcm.samplerate);
        ++audio.frames;
        for (unsigned i = 0; i < synth.pcm.length; ++i) {
            audio.left.push_back(toFloat(synth.pcm.samples[0][i]));
            audio.right.push_back(toFloat(synth.pcm.samples[synth.pcm.channels > 1 ? 1 : 0][i]));
        }
    }
    mad_synth_finish(&synth);
    mad_frame_finish(&frame);
    mad_stream_finish(&stream);
    if (!error.empty()) {
        throw std::runtime_error("MP3 decoder: " + error);
    }
    return audio;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace zorvik
