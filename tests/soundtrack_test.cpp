#include "decoder.h"
#include "grid.h"
#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zorvik {
namespace {

const std::string trackPath = std::string(ZORVIK_SOURCE_DIR) + "/assets/MUSIC.MP3";

std::vector<unsigned char> committedTrack() {
    return readFile(trackPath);
}

struct FrameHeader {
    bool mpeg1Layer3;
    int bitrateKbps;
    int sampleRate;
    int channelMode; // 0 stereo, 1 joint stereo, 2 dual, 3 mono
    int length;
};

FrameHeader parseHeader(const unsigned char* h) {
    static const int bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int rates[4] = {44100, 48000, 32000, 0};
    FrameHeader f{};
    const bool sync = h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;
    f.mpeg1Layer3 = sync && ((h[1] >> 3) & 3) == 3 && ((h[1] >> 1) & 3) == 1;
    f.bitrateKbps = bitrates[h[2] >> 4];
    f.sampleRate = rates[(h[2] >> 2) & 3];
    f.channelMode = h[3] >> 6;
    const int padding = (h[2] >> 1) & 1;
    f.length = f.sampleRate ? 144 * f.bitrateKbps * 1000 / f.sampleRate + padding : 0;
    return f;
}

std::string tagField(const std::vector<unsigned char>& tag, int offset) {
    std::string s(tag.begin() + offset, tag.begin() + offset + 30);
    return s.substr(0, s.find('\0'));
}

TEST(Soundtrack, IsExactly7345FramesOfTheRightFormatThenAnId3v1Tag) {
    const std::vector<unsigned char> bytes = committedTrack();
    ASSERT_GT(bytes.size(), 128u);
    std::size_t at = 0;
    int frames = 0;
    while (at + 4 <= bytes.size() - 128) {
        const FrameHeader f = parseHeader(&bytes[at]);
        ASSERT_TRUE(f.mpeg1Layer3) << "frame " << frames << " at byte " << at;
        ASSERT_EQ(f.bitrateKbps, 128) << "frame " << frames;
        ASSERT_EQ(f.sampleRate, 44100) << "frame " << frames;
        ASSERT_EQ(f.channelMode, 1) << "frame " << frames;
        if (frames == 0) {
            // An info frame would carry its tag right after the side information of a stereo frame.
            const std::string tag(bytes.begin() + 36, bytes.begin() + 40);
            EXPECT_NE(tag, "Xing");
            EXPECT_NE(tag, "Info");
        }
        at += f.length;
        ++frames;
    }
    EXPECT_EQ(frames, 7345);
    ASSERT_EQ(at, bytes.size() - 128) << "the frames must end exactly where the tag begins";
    const std::vector<unsigned char> tag(bytes.end() - 128, bytes.end());
    EXPECT_EQ(std::string(tag.begin(), tag.begin() + 3), "TAG");
    EXPECT_EQ(tagField(tag, 3), "Zorvik and Meranthea");
    EXPECT_EQ(tagField(tag, 33), "Solvane");
}

TEST(Soundtrack, MeetsItsLoudnessPeakAndDcFigures) {
    const DecodedAudio audio = decodeMp3(committedTrack());
    ASSERT_EQ(audio.sampleRate, 44100);
    ASSERT_EQ(audio.frames, frameCount);
    ASSERT_EQ(audio.left.size(), std::size_t(frameCount) * samplesPerFrame);
    const LoudnessFigures f = measureLoudness(audio.left, audio.right);
    EXPECT_NEAR(f.integratedLufs, -12.0, 2.0);
    EXPECT_LE(f.truePeakDbtp, -1.0);
    EXPECT_EQ(f.fullScaleSamples, 0);
    EXPECT_LT(std::fabs(f.dcLeft), 0.001);
    EXPECT_LT(std::fabs(f.dcRight), 0.001);
}

// The meter the figures above rely on, against signals whose figures are known.
TEST(Soundtrack, MeterReadsKnownSignalsRight) {
    struct Case {
        const char* name;
        double hz, amplitude, phase;
        double lufs, truePeakDb;
    };
    // A 1 kHz sine at -23 dBFS in both channels reads -23 LUFS; a quarter-rate sine sampled 45 degrees off
    // its crests shows samples 3 dB below its true peak.
    const Case cases[] = {
        {"reference sine", 1000.0, std::pow(10.0, -23.0 / 20.0), 0.0, -23.0, -23.0},
        {"intersample peak", sampleRate / 4.0, 0.5, M_PI / 4.0, NAN, 20.0 * std::log10(0.5)},
    };
    for (const Case& c : cases) {
        std::vector<float> x(20 * sampleRate);
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = static_cast<float>(c.amplitude * std::sin(2.0 * M_PI * c.hz * i / sampleRate + c.phase));
        }
        const LoudnessFigures f = measureLoudness(x, x);
        if (!std::isnan(c.lufs)) {
            EXPECT_NEAR(f.integratedLufs, c.lufs, 0.1) << c.name;
        }
        EXPECT_NEAR(f.truePeakDbtp, c.truePeakDb, 0.2) << c.name;
    }
}

} // namespace
} // namespace zorvik
