// SPDX-License-Identifier: MIT
// The frame scan, the libmad decoder and the 16-bit conversion, on the fixture MP3s and on damaged copies.

#include "platform/player/mp3_decoder.h"
#include "platform/player/mp3_scan.h"
#include "platform/player/pcm.h"
#include "support/damaged_mp3.h"
#include "support/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace zorvik;
using zorvik::testing::scramble;
using zorvik::testing::withRottenFrames;

namespace {

const std::string chirp = zorvik::testing::readFile(ZORVIK_FIXTURES "/chirp.mp3");
const std::string longMono = zorvik::testing::readFile(ZORVIK_FIXTURES "/long_mono.mp3");

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

Mp3Layout scan(const std::string& s) {
    return scanMp3(bytesOf(s), s.size());
}

// Everything the decoder gives from `sample` on, after a seek there when sample is not 0.
std::vector<std::int16_t> decodeAll(const std::string& s, const Mp3Layout& layout, std::uint64_t sample = 0) {
    Mp3Decoder decoder(bytesOf(s), layout);
    if (sample)
        decoder.seek(sample);
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> pcm;
    while (decoder.decodeNext(pcm))
        all.insert(all.end(), pcm.begin(), pcm.end());
    return all;
}

// An ID3v2.3 tag whose payload is a chain of frames that look like 128 kbit/s audio (417 bytes each).
std::string id3v2Tag(std::size_t fakeFrames) {
    const std::size_t size = fakeFrames * 417;
    std::string tag = "ID3";
    tag += {'\x03', '\x00', '\x00'};
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>((size >> shift) & 0x7F);
    for (std::size_t i = 0; i < fakeFrames; ++i)
        tag += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    return tag;
}

} // namespace

TEST(Mp3Decoding, FixturesScanToTheirFramesAndDecodeToTheirWholeLength) {
    struct Case {
        const char* name;
        const std::string& bytes;
        std::size_t frames;
        unsigned rate, channels, samplesPerFrame;
        std::uint32_t lengthMs;
    } cases[] = {
        {"chirp", chirp, 116, 44100, 2, 1152, 3030},
        {"long mono", longMono, 768, 22050, 1, 576, 20062},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mp3Layout layout = scan(c.bytes);
        EXPECT_EQ(layout.frameOffsets.size(), c.frames);
        EXPECT_EQ(layout.sampleRate, c.rate);
        EXPECT_EQ(layout.channels, c.channels);
        EXPECT_EQ(layout.samplesPerFrame, c.samplesPerFrame);
        EXPECT_EQ(layout.lengthMs(), c.lengthMs);
        EXPECT_EQ(layout.end, c.bytes.size() - 128) << "the ID3v1 tag is not audio";
        // Every frame decodes, the last one too, so positions and the length agree at the end.
        EXPECT_EQ(decodeAll(c.bytes, layout).size(), layout.sampleCount() * c.channels);
    }
}

TEST(Mp3Decoding, LeadingTagsAreSkippedEvenWhenTheyLookLikeAudio) {
    const std::string tag = id3v2Tag(10);
    const std::string tagged = tag + chirp;
    const Mp3Layout plain = scan(chirp);
    const Mp3Layout layout = scan(tagged);
    ASSERT_EQ(layout.frameOffsets.size(), plain.frameOffsets.size());
    EXPECT_EQ(layout.frameOffsets.front(), tag.size());
    EXPECT_EQ(decodeAll(tagged, layout), decodeAll(chirp, plain));
}

TEST(Mp3Decoding, DamagedAndCutStreamsDecodeWhatIsLeftAndEnd) {
    const Mp3Layout plain = scan(chirp);

    // Frame 50 overwritten: the scan steps over it, the decoder skips what it cannot use and goes on.
    std::string damaged = chirp;
    const std::size_t at = plain.frameOffsets[50];
    for (std::size_t i = at; i < at + 300; ++i)
        damaged[i] = static_cast<char>(i * 37);
    const Mp3Layout damagedLayout = scan(damaged);
    EXPECT_GE(damagedLayout.frameOffsets.size(), plain.frameOffsets.size() - 2);
    EXPECT_LT(damagedLayout.frameOffsets.size(), plain.frameOffsets.size());
    const std::size_t decoded = decodeAll(damaged, damagedLayout).size();
    EXPECT_GT(decoded, (plain.frameOffsets.size() - 5) * 1152 * 2);
    EXPECT_LE(decoded, damagedLayout.sampleCount() * 2);

    // Cut inside frame 60: the frames before it are whole and decode, the cut one does not count.
    const std::string cut = chirp.substr(0, plain.frameOffsets[60] + 200);
    const Mp3Layout cutLayout = scan(cut);
    EXPECT_EQ(cutLayout.frameOffsets.size(), 60u);
    EXPECT_EQ(decodeAll(cut, cutLayout).size(), 60u * 1152 * 2);
}

// Bit rot inside frames whose headers survive: libmad refuses most of them. Each still gives its frame of
// samples, silence where nothing could be decoded, so the sound keeps the length its headers promise and
// every later sample its place: a player's position reaches the end of the track, in step with the music.
TEST(Mp3Decoding, FramesThatCannotBeDecodedPlayAsSilenceInTheirPlace) {
    const Mp3Layout plain = scan(chirp);
    const std::string rotten = withRottenFrames(chirp, 30, 70);
    const Mp3Layout layout = scan(rotten);
    ASSERT_EQ(layout.frameOffsets, plain.frameOffsets);

    const std::vector<std::int16_t> full = decodeAll(chirp, plain);
    const std::vector<std::int16_t> decoded = decodeAll(rotten, layout);
    ASSERT_EQ(decoded.size(), full.size());
    const long beforeDamage = 30 * 1152 * 2;
    EXPECT_TRUE(std::equal(full.begin(), full.begin() + beforeDamage, decoded.begin()));
    for (const std::uint64_t target : {std::uint64_t{45 * 1152 + 7}, std::uint64_t{70 * 1152}})
        EXPECT_EQ(decodeAll(rotten, layout, target).size(), full.size() - target * 2) << target;
}

TEST(Mp3Decoding, BytesWithoutFramesScanEmptyAndDecodeNothing) {
    std::string noise(64 * 1024, '\0');
    scramble(noise, 0, noise.size(), 7);
    const std::string cases[] = {"", noise, id3v2Tag(3), "\xFF\xFB\x90\x64"};
    for (const std::string& bytes : cases) {
        const Mp3Layout layout = scan(bytes);
        EXPECT_TRUE(layout.empty()) << bytes.size() << " bytes";
        EXPECT_EQ(layout.lengthMs(), 0u);
        EXPECT_TRUE(decodeAll(bytes, layout).empty());
    }
}

TEST(Mp3Decoding, AfterASeekTheSoundEqualsAFullDecode) {
    const Mp3Layout layout = scan(chirp);
    const std::vector<std::int16_t> full = decodeAll(chirp, layout);
    // Inside the first frames (shorter lead-in), on and beside frame boundaries, deep in, in the last frame.
    const std::uint64_t targets[] = {1, 1151, 1152, 1153, 5000, 44100, 100000, 115 * 1152 + 17};
    for (const std::uint64_t target : targets) {
        const std::vector<std::int16_t> rest = decodeAll(chirp, layout, target);
        ASSERT_EQ(rest.size(), full.size() - target * 2) << "seek to sample " << target;
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), full.begin() + static_cast<long>(target * 2)))
            << "seek to sample " << target;
    }
    EXPECT_TRUE(decodeAll(chirp, layout, layout.sampleCount()).empty());
}

TEST(Mp3Decoding, SamplesRoundToTheNearestStepClipAtFullScaleAndMixToMono) {
    constexpr mad_fixed_t step = mad_fixed_t{1} << (MAD_F_FRACBITS + 1 - 16);
    const struct {
        mad_fixed_t in;
        std::int16_t out;
    } cases[] = {
        {0, 0},
        {step / 2 - 1, 0},
        {step / 2, 1},
        {-step / 2 - 1, -1},
        {MAD_F_ONE / 2, 16384},
        {-MAD_F_ONE / 2, -16384},
        {MAD_F_ONE - 1, 32767},
        {MAD_F_ONE, 32767},
        {4 * MAD_F_ONE, 32767},
        {-MAD_F_ONE, -32768},
        {-4 * MAD_F_ONE, -32768},
        {std::numeric_limits<mad_fixed_t>::max(), 32767}, // a damaged frame's extremes
        {std::numeric_limits<mad_fixed_t>::min(), -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toPcm16(c.in), c.out) << c.in;

    // Mixed down to mono: the average, also of samples far beyond full scale, whose sum needs 33 bits.
    const struct {
        mad_fixed_t left, right;
        std::int16_t out;
    } mixes[] = {
        {MAD_F_ONE / 2, -MAD_F_ONE / 2, 0},
        {MAD_F_ONE / 2, 0, 8192},
        {-7 * MAD_F_ONE, -7 * MAD_F_ONE, -32768},
        {7 * MAD_F_ONE, 7 * MAD_F_ONE, 32767},
    };
    for (const auto& m : mixes)
        EXPECT_EQ(monoPcm16(m.left, m.right), m.out) << m.left << " + " << m.right;
}
