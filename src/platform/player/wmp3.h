// SPDX-License-Identifier: MIT
#pragma once

// The MP3 player: decodes an embedded MPEG audio stream with libmad on a thread of its own and plays it
// through a WWaveOut (ALSA, or the silent output where no sound device opens or it fails). Its position is
// what the output has actually played, in ms from the start of the track: the show's clock.
//
// Every operation is called from one thread (the main thread); only the decoding thread runs beside it.
// Failures return 0 and leave a text of at most 1023 characters in GetError().

#include "platform/player/mp3_decoder.h"
#include "platform/player/mp3_scan.h"
#include "platform/player/split_position.h"
#include "platform/player/wave_out.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace zorvik {

class WMp3 {
  public:
    WMp3() = default;
    // Stops the sound, wakes the decoding thread and waits for it, closes the output.
    ~WMp3();
    WMp3(const WMp3&) = delete;
    WMp3& operator=(const WMp3&) = delete;

    // The embedded resource `name` of `type` is the stream: its bytes from seekOffset, size of them, read
    // in place. module must be null (the program itself). bufferMs of decoded sound stay queued for the
    // output; under minimumBufferMs the open fails, as it does for an unknown resource or bytes with no
    // decodable frame. Opens the output. A stream already open is closed first.
    int OpenMp3Resource(const void* module, const char* name, const char* type, int bufferMs,
                        std::size_t seekOffset, std::size_t size);

    // Playback will begin at ms; positions include it. Only before Play.
    int SeekM(std::uint32_t ms);

    // Returns at once. The first call starts the decoding thread; the sound starts once the output's
    // buffer is full.
    int Play();

    // ms played (0 until the output has played something, and with no stream open), the seek position
    // included. Never goes backwards while playing; cheap enough for every frame.
    std::uint32_t GetPosition();

    // GetPosition split into hours, minutes, seconds and ms, kept in the player until the next call.
    const SplitPosition* GetSplitPosition();

    // The stream's length in ms from its frame headers, fixed at open; 0 with no stream open.
    std::uint32_t GetLength() const { return layout.lengthMs(); }

    const char* GetError() const { return error; }

    static constexpr int minimumBufferMs = 200;

  private:
    int fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void close();
    void decodeLoop();
    // The device failed or stalled (platform/player/output_watch.h): the silent output takes its place from
    // what was heard, and the decoder goes back there, so that the position keeps running to the end of
    // the track.
    WWaveOut* goSilent(bool stalled);
    bool stopRequested();
    bool sleepFor(std::int64_t ns);

    char error[1024] = "";
    Mp3Layout layout;
    std::unique_ptr<Mp3Decoder> decoder;
    std::mutex outputMutex; // guards output and playedBefore, which the decoding thread replaces
    std::unique_ptr<WWaveOut> output;
    std::uint64_t playedBefore = 0; // frames heard from outputs that failed
    unsigned outputBufferMs = 0;
    std::uint32_t startMs = 0;
    SplitPosition split;

    std::thread decoding;
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopping = false; // guarded by wakeMutex
};

} // namespace zorvik
