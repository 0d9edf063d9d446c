// SPDX-License-Identifier: MIT
// Stills as the capture writes them: upright, opaque RGB, and nothing half written.

#include "png_writer.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zorvik {
namespace {

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    testing::ScratchDir scratch{"zorvik-png"};
    const std::string folder = scratch.path();
};

TEST_F(PngWriterTest, WritesTheTopRowFirstWithoutAlpha) {
    // As OpenGL reads it: the first row is the bottom one. Alpha 0, as the show clears the frame.
    Picture picture(3, 2);
    const unsigned char bottom[] = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
    const unsigned char top[] = {200, 0, 0, 0, 0, 200, 0, 0, 0, 0, 200, 0};
    std::copy(std::begin(bottom), std::end(bottom), picture.rgba.begin());
    std::copy(std::begin(top), std::end(top), picture.rgba.begin() + 12);

    const std::string path = folder + "/still.png";
    ASSERT_EQ(writePng(path, picture), "");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "opaque RGB";
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels, (std::vector<unsigned char>{200, 0, 0, 0, 200, 0, 0, 0, 200, //
                                                  10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no partial file left";
}

TEST_F(PngWriterTest, AnUnwritablePlaceIsReportedAndLeavesNothing) {
    const Picture picture(4, 4);
    const std::string error = writePng(folder + "/missing/still.png", picture);
    EXPECT_NE(error.find("cannot write " + folder + "/missing/still.png: No such file or directory"),
              std::string::npos)
        << error;
    // A folder where the file should go: written beside it, the rename fails and the partial file goes.
    std::filesystem::create_directory(folder + "/taken.png");
    EXPECT_NE(writePng(folder + "/taken.png", picture), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

} // namespace
} // namespace zorvik
