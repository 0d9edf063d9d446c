// SPDX-License-Identifier: MIT
// libFuzzer target: arbitrary bytes as the embedded music, through the player's stream handling. The frame
// scan, decoding every frame, decoding after a seek, and the player's open, seek, play and position; each
// step checks what the show relies on, and aborts when it does not hold.

#include "platform/player/mp3_decoder.h"
#include "platform/player/mp3_scan.h"
#include "platform/player/wave_out.h"
#include "platform/player/wmp3.h"
#include "platform/resources.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace zorvik;

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "player_stream_fuzz: %s\n", what);
        std::abort();
    }
}

// Samples per channel the decoder hands out from `sample` on.
std::uint64_t decodedFrom(const unsigned char* data, const Mp3Layout& layout, std::uint64_t sample) {
    Mp3Decoder decoder(data, layout);
    if (sample)
        decoder.seek(sample);
    std::vector<std::int16_t> pcm;
    std::uint64_t count = 0;
    while (decoder.decodeNext(pcm))
        count += pcm.size();
    return layout.channels ? count / layout.channels : count;
}

// Takes every frame at once and counts it played, so that a whole stream plays in the time it decodes.
class InstantWaveOut : public WWaveOut {
  public:
    using WWaveOut::WWaveOut;
    std::size_t write(const std::int16_t*, std::size_t frames) override {
        written += frames;
        return frames;
    }
    void flush() override { flushed = true; }
    // Everything taken is played at once, so once flushed there is nothing left to wait for.
    std::int64_t idleTime() override { return 0; }
    std::uint64_t played() override { return written; }
    void stop() override {}

    std::atomic<std::uint64_t> written{0};
    std::atomic<bool> flushed{false};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Mp3Layout layout = scanMp3(data, size);
    check(layout.end <= size, "the layout reaches past the data");
    for (std::size_t i = 1; i < layout.frameOffsets.size(); ++i)
        check(layout.frameOffsets[i - 1] < layout.frameOffsets[i], "frames out of order");

    // Every frame of the layout gives its samples, decoded or silent, from the start and after a seek.
    check(decodedFrom(data, layout, 0) == layout.sampleCount(),
          "a whole decode does not give the samples of every frame");
    const std::uint64_t target = size ? data[0] * layout.sampleCount() / 255 : 0;
    const std::uint64_t rest = target < layout.sampleCount() ? layout.sampleCount() - target : 0;
    check(decodedFrom(data, layout, target) == rest,
          "a decode after a seek does not give the samples of every frame after it");

    // The player on the same bytes: it opens exactly what has frames and plays them to the length it told.
    const ResourceEntry music[] = {{"MUSIC.MP3", "MP3", data, data + size}};
    useResourceTable(music, 1);
    InstantWaveOut* output = nullptr;
    useWaveOutOpener([&output](unsigned rate, unsigned channels, unsigned) {
        auto opened = std::make_unique<InstantWaveOut>(rate, channels);
        output = opened.get();
        return opened;
    });
    {
        WMp3 player;
        const int opened = player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, size);
        check(opened || *player.GetError() != '\0', "a refusal without a reason");
        check(!opened || !layout.empty(), "the player opens a stream the scan finds no frame in");
        if (opened) {
            check(player.GetLength() == layout.lengthMs(), "the length is not that of the frames");
            const std::uint32_t start = size > 1 ? data[1] * player.GetLength() / 256 : 0;
            check(player.SeekM(start) == 1, "a seek before the end is refused");
            check(player.GetPosition() == start, "the position before playing is not the seek's");
            check(player.Play() == 1, "play is refused");
            while (!output->flushed)
                std::this_thread::yield();
            // The seek starts on the sample at or before its ms, so the end may lie 1 ms past the length.
            const std::uint32_t end = player.GetPosition();
            check(end >= player.GetLength() && end <= player.GetLength() + 1, "the end is not the length");
        }
    }
    useWaveOutOpener(nullptr);
    useResourceTable(nullptr, 0);
    return 0;
}
