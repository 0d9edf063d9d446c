// SPDX-License-Identifier: MIT
#include "encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace zorvik {

namespace {

// Turns a range of rendered stereo samples into MP3 bytes held in memory. encodeMp3 owns the LAME
// handle through a unique_ptr with this deleter, so an exception from check still closes it.
// Settings and tag texts go in before lame_init_params, then the samples in order, then one flush.
struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

void check(int status, const char* what) {
    if (status < 0) {
        throw std::runtime_error(std::string("MP3 encoder: ") + what + " failed (" + std::to_string(status) +
                                 ")");
    }
}

} // namespace

std::vector<unsigned char> encodeMp3(const StereoBuffer& audio, long first, long count, const TrackTag& tag) {
    if (first < 0 || count < 0 || first + count > audio.size()) {
        throw std::runtime_error("MP3 encoder: the samples to encode lie outside the rendered audio");
    }
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        throw std::runtime_error("MP3 encoder: cannot create the encoder");
    }
    lame_global_flags* gf = lame.get();
    lame_set_in_samplerate(gf, 44100);
    lame_set_out_samplerate(gf, 44100);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 2);
    // A VBR info frame would add a frame and move every decoded sample; players here need none.
    lame_set_bWriteVbrTag(gf, 0);
    id3tag_init(gf);
    id3tag_v1_only(gf);
    id3tag_set_title(gf, tag.title.c_str());
    id3tag_set_artist(gf, tag.artist.c_str());
    check(lame_init_params(gf), "setting up");

    std::vector<unsigned char> out;
    constexpr int chunk = 1152 * 16;
    // LAME's worst case for one call, 1.25 bytes a sample plus 7200: 30240 bytes for a chunk of
    // 18432.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(1.25 * chunk + 7200));
    for (long at = first; at < first + count; at += chunk) {
        // The last chunk takes what remains: 20000 samples go as 18432 and then 1568. A count of
        // zero skips the loop and leaves only the flush.
        const int n = static_cast<int>(std::min<long>(chunk, first + count - at));
        const int written = lame_encode_buffer_ieee_float(gf, audio.left.data() + at, audio.right.data() + at,
                                                          n, buffer.data(), static_cast<int>(buffer.size()));
        // Must come before the insert, which uses the result as a byte count; zero is valid while
        // LAME is still holding samples back.
        check(written, "encoding");
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // Drains the samples LAME still holds and appends the ID3v1 tag.
    const int tail = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    check(tail, "flushing");
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    return out;
}

} // namespace zorvik
