// SPDX-License-Identifier: MIT
// The capture tool end to end: stills that repeat exactly and catch the title's change at two bars, the
// picture between black bars in any shape, pictures larger than the screen, a short video with its music,
// and mistakes that fail clearly and leave the files as they were.

#include "support/capture_fixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace zorvik::testing;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

Rgb readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Rgb rgb;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.pixels.data(), 0, nullptr))
        return Rgb();
    rgb.width = static_cast<int>(image.width);
    rgb.height = static_cast<int>(image.height);
    return rgb;
}

// The share of pixels in rows [top, bottom) that changed clearly (some channel by more than 48).
double changed(const Rgb& a, const Rgb& b, int top, int bottom) {
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 48) {
                    ++count;
                    break;
                }
        }
    return static_cast<double>(count) / (static_cast<double>(bottom - top) * a.width);
}

using Capture = CaptureFixture;

TEST_F(Capture, StillsRepeatExactlyAndShowTheTitleChangeAtTwoBars) {
    const std::vector<std::string> args = {"--size", "320x180", "--at", "3540,3549,3551", "--out"};
    std::vector<std::string> first = args, second = args;
    first.push_back(folder + "/first");
    second.push_back(folder + "/second");
    fs::create_directory(folder + "/first");
    fs::create_directory(folder + "/second");
    ASSERT_EQ(capture(first, screen->name()), 0) << err;
    ASSERT_EQ(capture(second, screen->name()), 0) << err;

    for (const char* name : {"still-003540.png", "still-003549.png", "still-003551.png"})
        EXPECT_EQ(readFile(folder + "/first/" + name), readFile(folder + "/second/" + name))
            << name << " differs between two runs";

    const Rgb at3540 = readPng(folder + "/first/still-003540.png");
    const Rgb at3549 = readPng(folder + "/first/still-003549.png");
    const Rgb at3551 = readPng(folder + "/first/still-003551.png");
    ASSERT_EQ(at3549.width, 320);
    ASSERT_EQ(at3549.height, 180);
    // The title's band across the middle of the picture: a new word after two bars, the same one 9 ms
    // earlier (the sphere and the sky turn a little).
    const int top = 180 * 3 / 10, bottom = 180 * 7 / 10;
    const double retitled = changed(at3549, at3551, top, bottom);
    const double turned = changed(at3540, at3549, top, bottom);
    EXPECT_GT(retitled, 0.05);
    EXPECT_LT(turned, 0.01);
    EXPECT_TRUE(at3540.pixels != at3549.pixels) << "9 ms later nothing moved";
}

TEST_F(Capture, PicturesLargerThanTheScreenAreDrawnOffScreen) {
    // The screen is 640x480; the frames are drawn at 2560x1440 and filtered down.
    ASSERT_EQ(capture({"--size", "1280x720", "--supersample", "2", "--at", "37275", "--out", folder},
                      screen->name()),
              0)
        << err;
    const Rgb still = readPng(folder + "/still-037275.png");
    ASSERT_EQ(still.width, 1280);
    ASSERT_EQ(still.height, 720);
    EXPECT_GT(changed(still, Rgb{1280, 720, std::vector<unsigned char>(still.pixels.size())}, 0, 720), 0.5)
        << "the shards, not a black picture";
}

// A picture of another shape than the show's is the show's picture at the largest size that fits, centred,
// with pure black bars: what the demo shows on a screen of that shape.
TEST_F(Capture, AnyShapeGivesTheShowsPictureBetweenBlackBars) {
    const struct {
        const char* size;
        int x, y, width, height; // where the show's picture lies in it
    } shapes[] = {
        {"320x240", 0, 30, 320, 180},  // 4:3: bars above and below
        {"480x180", 80, 0, 320, 180},  // wider: bars left and right
        {"180x320", 0, 109, 180, 101}, // portrait
    };
    const auto still = [&](const std::string& size) {
        const std::string stills = folder + "/" + size;
        fs::create_directory(stills);
        EXPECT_EQ(capture({"--size", size, "--at", "3540", "--out", stills}, screen->name()), 0) << err;
        return readPng(stills + "/still-003540.png");
    };
    for (const auto& shape : shapes) {
        const Rgb whole = still(shape.size);
        const Rgb alone = still(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ASSERT_EQ(alone.width, shape.width);
        Rgb inside{shape.width, shape.height, {}};
        long litBar = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const unsigned char* p = &whole.pixels[(static_cast<std::size_t>(y) * whole.width + x) * 3];
                const bool inPicture =
                    x >= shape.x && x < shape.x + shape.width && y >= shape.y && y < shape.y + shape.height;
                if (inPicture)
                    inside.pixels.insert(inside.pixels.end(), p, p + 3);
                else if (p[0] || p[1] || p[2])
                    ++litBar;
            }
        EXPECT_EQ(litBar, 0) << shape.size << ": pixels of the bars that are not black";
        // Drawn at another place in the window, a few pixels of the rasterizer's interpolation may round
        // the other way by a step or two.
        EXPECT_LT(changed(inside, alone, 0, shape.height), 0.001) << shape.size;
    }
}

TEST_F(Capture, TwoSecondsOfVideoWithTheirMusic) {
    const std::string video = folder + "/two.mp4";
    ASSERT_EQ(capture({"--size", "320x180", "--to", "2000", "--video", video}, screen->name()), 0) << err;
    const std::string probe = "ffprobe -v error -of default=noprint_wrappers=1 -show_entries ";
    EXPECT_EQ(shellOutput(probe +
                          "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_frames -select_streams v " +
                          video),
              "codec_name=h264\nwidth=320\nheight=180\npix_fmt=yuv420p\nr_frame_rate=60/1\nnb_frames=120");
    EXPECT_EQ(shellOutput(probe + "stream=codec_name -select_streams a " + video), "codec_name=mp3");
    // MP3 is cut in whole frames of 26 ms.
    const double audio = std::atof(shellOutput(probe + "stream=duration -select_streams a " + video)
                                       .substr(std::string("duration=").size())
                                       .c_str());
    EXPECT_NEAR(audio, 2.0, 0.03);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "nothing but the video is left";
}

TEST_F(Capture, BenchMeasuresEverySceneTheStartAndTheMemory) {
    // A tiny window and two frames a second of music: the whole show in a few seconds.
    ASSERT_EQ(capture({"--bench", "--size", "64x36", "--fps", "2"}, screen->name()), 0) << err;
    for (const char* row : {"| 0–8 | title |", "| 36–56 | gallery |", "| 88–end | flock |",
                            "| floor | empty frame |", "| floor | fill: one quad"})
        EXPECT_NE(out.find(row), std::string::npos) << row << " missing in\n" << out;
    EXPECT_NE(out.find("Peak resident memory of the run:"), std::string::npos) << out;
    const auto rowsStarting = [this](const std::string& start) {
        std::size_t rows = 0;
        for (std::size_t at = out.find(start); at != std::string::npos; at = out.find(start, at + 1))
            ++rows;
        return rows;
    };
    EXPECT_EQ(rowsStarting("\n| demo | 640x480 | "), 5u)
        << "a start-up row for each run, full screen at the screen's size:\n"
        << out;
    EXPECT_EQ(rowsStarting("\n| floor: window, GL, one cleared frame | 640x480 | "), 5u)
        << "the start-up floor before each run:\n"
        << out;
    EXPECT_EQ(out.find("ended with"), std::string::npos) << out;
}

TEST_F(Capture, MistakesFailClearlyAndLeaveTheFilesAsTheyWere) {
    const std::string kept = folder + "/kept.mp4";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        bool display;
        int status;
        std::string message;
    } cases[] = {
        {{}, {}, true, 2, "nothing to do"},
        {{"--video", kept, "--fps", "0"}, {}, true, 2, "--fps: '0'"},
        {{"--video", kept, "--wobble"}, {}, true, 2, "unknown option '--wobble'"},
        {{"--at", "200000"}, {}, true, 2, "--at 200000: the show ends at"},
        {{"--video", kept}, {"PATH=/nonexistent"}, true, 1, "apt-get install ffmpeg"},
        {{"--video", folder + "/missing/x.mp4"}, {}, true, 1, "cannot write " + folder + "/missing/x.mp4"},
        {{"--at", "5", "--out", folder + "/missing"},
         {},
         true,
         1,
         "cannot write stills to " + folder + "/missing"},
        {{"--video", kept, "-y"}, {}, false, 1, "cannot open an OpenGL window for a 1920x1080 picture"},
        {{"--bench"}, {}, false, 1, "--bench needs an X display"},
        {{"--video", kept, "--force", "--size", "8192x8192", "--supersample", "4"},
         {},
         true,
         1,
         "cannot draw 32768x32768 pixels (8192x8192 supersampled 4 times): the OpenGL here draws at most "},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        { std::ofstream(kept) << "an earlier video"; }
        const int status = capture(c.args, c.display ? screen->name() : "", c.env);
        const std::string& what = c.message;
        EXPECT_EQ(status, c.status) << what;
        EXPECT_NE(err.find("zorvik-capture: "), std::string::npos) << err;
        EXPECT_NE(err.find(what), std::string::npos) << err;
        EXPECT_EQ(readFile(kept), "an earlier video") << what;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << what << ": a file was left behind";
    }
}

} // namespace
