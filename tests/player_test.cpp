// SPDX-License-Identifier: MIT
// The MP3 player on the fixture tracks, as the show uses it: open, seek, play, the position as its clock,
// and destruction. Here it plays through the silent output unless a sound device opens.

#include "platform/player/wmp3.h"
#include "platform/resources.h"
#include "show/sound_wait.h"
#include "support/case_names.h"
#include "support/damaged_mp3.h"
#include "support/forwarding_wave_out.h"
#include "support/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace zorvik;
using zorvik::testing::readFile;
using zorvik::testing::withRottenFrames;

namespace {

const std::string chirp = readFile(ZORVIK_FIXTURES "/chirp.mp3");
const std::string longMono = readFile(ZORVIK_FIXTURES "/long_mono.mp3");
const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
// chirp cut inside its frame 60 (of 116): 60 whole frames, 1567 ms.
const std::string cutChirp = chirp.substr(0, scanMp3(bytesOf(chirp), chirp.size()).frameOffsets[60] + 200);
const std::string notAudio = readFile(ZORVIK_FIXTURES "/tiny.png");
// chirp's first 3 frames (78 ms), less than the output's buffer and the show's end margin.
const std::string shortChirp = chirp.substr(0, scanMp3(bytesOf(chirp), chirp.size()).frameOffsets[3]);
const std::string rottenChirp = withRottenFrames(chirp, 30, 70);
const std::string allRottenChirp = withRottenFrames(chirp, 0, 116);

ResourceEntry entry(const char* name, const std::string& s) {
    return {name, "MP3", bytesOf(s), bytesOf(s) + s.size()};
}

const ResourceEntry fixtureTable[] = {
    entry("CHIRP.MP3", chirp),        entry("LONG.MP3", longMono),
    entry("CUT.MP3", cutChirp),       entry("NOTAUDIO.MP3", notAudio),
    entry("EMPTY.MP3", ""),           entry("SHORT.MP3", shortChirp),
    entry("ROTTEN.MP3", rottenChirp), entry("ALLROTTEN.MP3", allRottenChirp),
};

std::size_t sizeOf(const char* name) {
    return findResource(name, "MP3").size;
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    const double deadline = nowMs() + timeoutMs;
    while (!done()) {
        if (nowMs() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A position with the time it was read, taken where no preemption came between clock and player.
struct Reading {
    double atMs;
    std::uint32_t position;
};
Reading readPosition(WMp3& player) {
    while (true) {
        const double before = nowMs();
        const std::uint32_t position = player.GetPosition();
        const double after = nowMs();
        if (after - before < 0.5)
            return {(before + after) / 2, position};
    }
}

// The position once it has stopped moving (the end of the stream was played).
std::uint32_t finalPosition(WMp3& player, int timeoutMs) {
    std::uint32_t last = player.GetPosition();
    waitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const std::uint32_t now = player.GetPosition();
            const bool still = now == last && now > 0;
            last = now;
            return still;
        },
        timeoutMs);
    return last;
}

// A sound device that works for a while and then breaks: after `blocks` writes, or `afterFlushMs` after the
// end of the stream was flushed. Broken, it takes no more frames and its played count stays where it was;
// it either says it failed (an unplugged device) or goes on asking to be looked at again as if it played
// (a device whose sound server died).
enum class Breaks { failing, stalling };
struct Breakdown {
    const char* name;
    Breaks how;
    int blocks;       // writes before it breaks, -1: it breaks after the flush
    int afterFlushMs; // with blocks -1
};

void PrintTo(const Breakdown& b, std::ostream* out) {
    *out << b.name;
}

class BreakingWaveOut : public zorvik::testing::ForwardingWaveOut {
  public:
    BreakingWaveOut(std::unique_ptr<WWaveOut> device, const Breakdown& breakdown)
        : ForwardingWaveOut(std::move(device)), plan(breakdown), blocksLeft(breakdown.blocks) {}

    std::size_t write(const std::int16_t* samples, std::size_t frames) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (blocksLeft == 0)
            breakNow();
        if (broken)
            return 0;
        if (blocksLeft > 0)
            --blocksLeft;
        return inner->write(samples, frames);
    }
    void flush() override {
        std::lock_guard<std::mutex> lock(mutex);
        flushedAt = nowMs();
        inner->flush();
    }
    std::int64_t idleTime() override {
        std::lock_guard<std::mutex> lock(mutex);
        if (flushedAt >= 0 && plan.blocks < 0 && nowMs() >= flushedAt + plan.afterFlushMs)
            breakNow();
        if (!broken)
            return inner->idleTime();
        return plan.how == Breaks::failing ? -1 : 20'000'000;
    }
    std::uint64_t played() override {
        std::lock_guard<std::mutex> lock(mutex);
        return broken ? playedAtBreak : inner->played();
    }

  private:
    void breakNow() {
        if (!broken)
            playedAtBreak = inner->played();
        broken = true;
    }

    Breakdown plan;
    int blocksLeft;
    std::mutex mutex;
    double flushedAt = -1;
    bool broken = false;
    std::uint64_t playedAtBreak = 0;
};

class Player : public ::testing::Test {
  protected:
    void SetUp() override { useResourceTable(fixtureTable, std::size(fixtureTable)); }
    void TearDown() override {
        useResourceTable(nullptr, 0);
        useWaveOutOpener(nullptr);
    }

    int open(WMp3& player, const char* name, int bufferMs = 1000) {
        return player.OpenMp3Resource(nullptr, name, "MP3", bufferMs, 0, sizeOf(name));
    }
};

} // namespace

TEST_F(Player, OpenRefusesWhatItCannotPlayAndSaysWhy) {
    const std::string longName(3000, 'x');
    const int notNull = 0;
    const struct {
        const char* what;
        const void* module;
        const char* name;
        const char* type;
        int bufferMs;
        std::size_t offset, size;
        const char* reason;
    } cases[] = {
        {"150 ms of buffering", nullptr, "chirp.mp3", "MP3", 150, 0, chirp.size(), "too short"},
        {"199 ms of buffering", nullptr, "chirp.mp3", "MP3", 199, 0, chirp.size(), "too short"},
        {"an unknown name", nullptr, "missing.mp3", "MP3", 1000, 0, 10, "no resource"},
        {"another type", nullptr, "chirp.mp3", "BILD", 1000, 0, chirp.size(), "no resource"},
        {"an unknown, very long name", nullptr, longName.c_str(), "MP3", 1000, 0, 10, "no resource"},
        {"another module", &notNull, "chirp.mp3", "MP3", 1000, 0, chirp.size(), "module"},
        {"bytes past the end", nullptr, "chirp.mp3", "MP3", 1000, 100, chirp.size(), "outside"},
        {"a picture", nullptr, "notaudio.mp3", "MP3", 1000, 0, notAudio.size(), "no decodable"},
        {"an empty stream", nullptr, "empty.mp3", "MP3", 1000, 0, 0, "no decodable"},
        {"frames none of which decodes", nullptr, "allrotten.mp3", "MP3", 1000, 0, allRottenChirp.size(),
         "no decodable"},
        {"a stream of no bytes", nullptr, "chirp.mp3", "MP3", 1000, 0, 0, "no decodable"},
    };
    for (const auto& c : cases) {
        WMp3 player;
        EXPECT_EQ(player.OpenMp3Resource(c.module, c.name, c.type, c.bufferMs, c.offset, c.size), 0)
            << c.what;
        EXPECT_NE(std::strstr(player.GetError(), c.reason), nullptr) << c.what << ": " << player.GetError();
        EXPECT_LE(std::strlen(player.GetError()), 1023u) << c.what;
        // Nothing is open: no position, no length, nothing to play.
        EXPECT_EQ(player.GetLength(), 0u) << c.what;
        EXPECT_EQ(player.Play(), 0) << c.what;
        EXPECT_EQ(player.SeekM(0), 0) << c.what;
        EXPECT_EQ(player.GetPosition(), 0u) << c.what;
    }

    WMp3 player;
    EXPECT_EQ(open(player, "chirp.mp3", 200), 1) << "200 ms is enough: " << player.GetError();
    EXPECT_EQ(player.GetLength(), 3030u);
    EXPECT_EQ(player.GetPosition(), 0u) << "nothing has been played yet";
    const SplitPosition* split = player.GetSplitPosition();
    EXPECT_EQ(split->hours + split->minutes + split->seconds + split->milliseconds, 0u);
}

TEST_F(Player, ThePositionAdvancesAtTheRealRateAndTheSplitFieldsAgree) {
    WMp3 player;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(open(player, "long.mp3"), 1) << player.GetError();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // With no sound device there is one line saying so; with one, nothing. The run through PipeWire
    // expects the device.
    if (std::getenv("ZORVIK_EXPECT_SOUND_DEVICE")) {
        EXPECT_EQ(said, "") << "the player fell back to the silent output";
    } else if (!said.empty()) {
        EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }

    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 0; }, 10000)) << "the sound never started";
    const Reading first = readPosition(player);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Reading second = readPosition(player);
    EXPECT_NEAR(second.position - first.position, second.atMs - first.atMs, 20.0);

    for (int i = 0; i < 20; ++i) {
        const SplitPosition split = *player.GetSplitPosition();
        const std::uint32_t position = player.GetPosition();
        const std::uint32_t joined =
            split.hours * 3'600'000 + split.minutes * 60'000 + split.seconds * 1000 + split.milliseconds;
        EXPECT_LT(split.milliseconds, 1000u);
        EXPECT_LE(joined, position);
        EXPECT_LE(position - joined, 5u);
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
}

TEST_F(Player, SeekMOffsetsThePositionAndTheTrackPlaysToItsEnd) {
    WMp3 player;
    ASSERT_EQ(open(player, "chirp.mp3"), 1);
    EXPECT_EQ(player.SeekM(3030), 0) << "the end is no place to start";
    EXPECT_NE(std::strstr(player.GetError(), "not before the end"), nullptr) << player.GetError();
    ASSERT_EQ(player.SeekM(2000), 1) << player.GetError();
    EXPECT_EQ(player.GetPosition(), 2000u) << "positions count from the start of the track";

    const double played = nowMs();
    ASSERT_EQ(player.Play(), 1);
    EXPECT_EQ(player.SeekM(0), 0) << "not while playing";
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 2000; }, 10000));
    const Reading reading = readPosition(player);
    EXPECT_LE(reading.position, 2000 + (reading.atMs - played) + 1);

    // The last 1030 ms, then it stays at the end.
    EXPECT_EQ(finalPosition(player, 10000), player.GetLength());
}

TEST_F(Player, DamagedStreamsPlayToTheEndOfTheirFrames) {
    const struct {
        const char* name;
        std::uint32_t length;
    } cases[] = {
        {"cut.mp3", 1567},    // cut inside frame 60: the whole frames before it
        {"short.mp3", 78},    // 3 frames, less than one buffer: played on the flush
        {"rotten.mp3", 3030}, // 40 frames libmad refuses: silence in their place
    };
    std::vector<std::unique_ptr<WMp3>> players;
    for (const auto& c : cases) {
        players.push_back(std::make_unique<WMp3>());
        ASSERT_EQ(open(*players.back(), c.name), 1) << c.name << ": " << players.back()->GetError();
        EXPECT_EQ(players.back()->GetLength(), c.length) << c.name;
        players.back()->Play();
    }
    waitUntil(
        [&] {
            for (const auto& player : players)
                if (player->GetPosition() < player->GetLength())
                    return false;
            return true;
        },
        20000);
    for (std::size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(players[i]->GetPosition(), cases[i].length) << cases[i].name;
}

TEST_F(Player, DestroyingItReturnsAtOnceWhateverItIsDoing) {
    const struct {
        const char* when;
        bool play;
        bool waitForSound;
    } cases[] = {
        {"opened, never played", false, false},
        {"just told to play", true, false},
        {"playing", true, true},
    };
    for (const auto& c : cases) {
        auto player = std::make_unique<WMp3>();
        ASSERT_EQ(open(*player, "long.mp3"), 1);
        if (c.play)
            player->Play();
        if (c.waitForSound) {
            ASSERT_TRUE(waitUntil([&] { return player->GetPosition() > 100; }, 10000)) << c.when;
        }
        const double before = nowMs();
        player.reset();
        EXPECT_LT(nowMs() - before, 100.0) << c.when;
    }
}

TEST_F(Player, TheSoundWaitEndsOnceSoundComesOrGivesUpAfterItsTime) {
    WMp3 playing;
    ASSERT_EQ(open(playing, "chirp.mp3"), 1);
    playing.Play();
    EXPECT_TRUE(waitForSound(playing, soundWaitMs));
    EXPECT_GT(playing.GetPosition(), 0u);

    const char* silentNames[] = {"notaudio.mp3", "missing.mp3"};
    for (const char* name : silentNames) {
        WMp3 silent;
        open(silent, name);
        silent.Play();
        const double before = nowMs();
        EXPECT_FALSE(waitForSound(silent, 300)) << name;
        const double waited = nowMs() - before;
        EXPECT_GE(waited, 300.0) << name;
        EXPECT_LT(waited, 3000.0) << name;
    }
}

// Before any sound, while the buffer fills for the first time, in mid-play, and in the last second, after the
// end of the stream was handed over: a device that says it failed, or one that stalls without a word. A case
// each, as each plays the track to its end in real time: apart, they can run side by side.
class PlayerBreakdown : public Player, public ::testing::WithParamInterface<Breakdown> {};

TEST_P(PlayerBreakdown, LeavesTheTrackToPlayOnSilentlyToItsEnd) {
    const Breakdown breakdown = GetParam();
    useWaveOutOpener([breakdown](unsigned rate, unsigned channels, unsigned bufferMs) {
        return std::make_unique<BreakingWaveOut>(openSilentWaveOut(rate, channels, bufferMs), breakdown);
    });
    WMp3 player;
    ASSERT_EQ(open(player, "chirp.mp3"), 1) << player.GetError();
    ::testing::internal::CaptureStderr();
    player.Play();
    const bool ended = waitUntil([&] { return player.GetPosition() >= player.GetLength(); }, 20000);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << "the position stopped at " << player.GetPosition();
    EXPECT_EQ(player.GetPosition(), player.GetLength());
    const std::string line = breakdown.how == Breaks::failing
                                 ? "zorvik: the sound device failed; the show goes on silently\n"
                                 : "zorvik: the sound device stopped playing; the show goes on silently\n";
    EXPECT_EQ(said, line);
}

INSTANTIATE_TEST_SUITE_P(SoundDevice, PlayerBreakdown,
                         ::testing::Values(Breakdown{"FailingAtOnce", Breaks::failing, 0, 0},
                                           Breakdown{"FailingWhileTheBufferFills", Breaks::failing, 10, 0},
                                           Breakdown{"FailingInMidPlay", Breaks::failing, 70, 0},
                                           Breakdown{"Failing300MsAfterTheFlush", Breaks::failing, -1, 300},
                                           Breakdown{"StallingAtOnce", Breaks::stalling, 0, 0},
                                           Breakdown{"StallingInMidPlay", Breaks::stalling, 70, 0},
                                           Breakdown{"Stalling300MsAfterTheFlush", Breaks::stalling, -1,
                                                     300}),
                         zorvik::testing::ByName());

TEST(SplitPosition, SplitsByHoursMinutesSecondsAndMilliseconds) {
    const struct {
        std::uint32_t ms;
        SplitPosition split;
    } cases[] = {
        {0, {0, 0, 0, 0}},
        {999, {0, 0, 0, 999}},
        {1000, {0, 0, 1, 0}}, // a whole second: the sound wait goes on
        {61'001, {0, 1, 1, 1}},
        {3'723'004, {1, 2, 3, 4}},
        {4'294'967'295u, {1193, 2, 47, 295}},
    };
    for (const auto& c : cases) {
        const SplitPosition s = splitPosition(c.ms);
        EXPECT_EQ(s.hours, c.split.hours) << c.ms;
        EXPECT_EQ(s.minutes, c.split.minutes) << c.ms;
        EXPECT_EQ(s.seconds, c.split.seconds) << c.ms;
        EXPECT_EQ(s.milliseconds, c.split.milliseconds) << c.ms;
    }
}

TEST(EmbeddedTrack, OpensWithTheLengthOfItsFrames) {
    useResourceTable(nullptr, 0);
    const ResourceBytes music = findResource("music.mp3", "MP3");
    if (!music)
        GTEST_SKIP() << "assets/MUSIC.MP3 is not embedded yet";
    WMp3 player;
    ASSERT_EQ(player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, music.size), 1)
        << player.GetError();
    // 7345 frames of 1152 samples at 44.1 kHz.
    EXPECT_EQ(player.GetLength(), 191'869u);
}

// Through a real device (the runs through PipeWire: ALSA on Linux, WinMM's wave output under Wine) the show's
// own music keeps its position to the wall clock over seconds, not only from one second to the next. A device
// that runs dry for a moment on a loaded machine really falls behind, and the position with it; a wrong rate
// or a position that wanders does so in every stretch. So the best of three stretches of 10 s counts.
TEST(EmbeddedTrack, ThroughASoundDeviceItsPositionFollowsTheWallClockOverTenSeconds) {
    if (!std::getenv("ZORVIK_EXPECT_SOUND_DEVICE"))
        GTEST_SKIP() << "only through a sound device (scripts/with-pipewire)";
    useResourceTable(nullptr, 0);
    const ResourceBytes music = findResource("music.mp3", "MP3");
    if (!music)
        GTEST_SKIP() << "assets/MUSIC.MP3 is not embedded yet";
    WMp3 player;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(player.OpenMp3Resource(nullptr, "music.mp3", "MP3", 1000, 0, music.size), 1)
        << player.GetError();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "") << "the player fell back to the silent output";
    ASSERT_EQ(player.Play(), 1);
    ASSERT_TRUE(waitUntil([&] { return player.GetPosition() > 0; }, 10000)) << "the sound never started";
    double best = 0;
    for (int stretch = 0; stretch < 3; ++stretch) {
        const Reading first = readPosition(player);
        double worst = 0;
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Reading now = readPosition(player);
            const double drift = (now.position - first.position) - (now.atMs - first.atMs);
            if (std::abs(drift) > std::abs(worst))
                worst = drift;
        }
        std::printf("over 10 s the position drifted from the wall clock by at most %.1f ms\n", worst);
        if (stretch == 0 || std::abs(worst) < std::abs(best))
            best = worst;
        if (std::abs(best) <= 50.0)
            break;
    }
    EXPECT_LE(std::abs(best), 50.0);
}
