// SPDX-License-Identifier: MIT
// The mipmaps made on the CPU: each level a rounded bilinear reading of the one above, every channel on its
// own, down to 1 x 1; and the driver takes them as they are.

#include "platform/mipmaps.h"
#include "platform/resources.h"
#include "support/gl_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvik {
namespace {

using Texels = std::vector<irr::u32>;

TEST(MipmapLevels, EveryLevelIsABilinearReadingOfTheOneAbove) {
    const struct {
        const char* what;
        irr::u32 width;
        irr::u32 height;
        Texels picture;
        Texels levels;
    } cases[] = {
        {"channels apart, rounded half up",
         2,
         2,
         {0xff000001, 0x01ff0000, 0x0000ff02, 0x000000ff},
         {0x40404041}},
        {"two levels",
         4,
         2,
         {0x04, 0x08, 0x10, 0x20, //
          0x04, 0x08, 0x10, 0x20},
         {0x06, 0x18, 0x0f}},
        {"an odd side is read where the centres fall",
         3,
         3,
         {0x10, 0x20, 0xff, //
          0x30, 0x40, 0xff, //
          0xff, 0xff, 0xff},
         {0x40}},
        {"and spread over the whole side", 5, 1, {0x00, 0x64, 0x00, 0x00, 0xc8}, {0x4b, 0x32, 0x3f}},
        {"a side of 1 takes its texel twice", 1, 4, {0x10, 0x20, 0x30, 0x50}, {0x18, 0x40, 0x2c}},
        {"a single texel has no levels", 1, 1, {0x1234}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mipmapLevels(c.picture.data(), c.width, c.height), c.levels) << c.what;
}

TEST(MipmapLevels, LevelsHalveDownToOneByOne) {
    const Texels picture(333 * 450, 0xff336699);
    const Texels levels = mipmapLevels(picture.data(), 333, 450);
    // 166x225, 83x112, 41x56, 20x28, 10x14, 5x7, 2x3, 1x1
    std::size_t expected = 0;
    for (irr::u32 w = 333, h = 450; w > 1 || h > 1;) {
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
        expected += std::size_t{w} * h;
    }
    EXPECT_EQ(levels.size(), expected);
    EXPECT_EQ(levels.back(), 0xff336699u) << "a plain picture stays plain on every level";
}

class PictureTextures : public testing::GlSceneTest {};

void expectLevelsAsMadeHere(irr::video::ITexture* texture) {
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getColorFormat(), irr::video::ECF_A8R8G8B8);
    const irr::core::dimension2du size = texture->getSize();
    const Texels picture(static_cast<const irr::u32*>(texture->lock(irr::video::ETLM_READ_ONLY)),
                         static_cast<const irr::u32*>(texture->lock(irr::video::ETLM_READ_ONLY)) +
                             std::size_t{size.Width} * size.Height);
    texture->unlock();
    const Texels levels = mipmapLevels(picture.data(), size.Width, size.Height);

    // Level 1 as the renderer holds it, read back from OpenGL.
    const auto* level1 = static_cast<const irr::u32*>(texture->lock(irr::video::ETLM_READ_ONLY, 1));
    ASSERT_NE(level1, nullptr);
    const std::size_t level1Size = std::size_t{size.Width / 2} * (size.Height / 2);
    EXPECT_EQ(Texels(level1, level1 + level1Size), Texels(levels.begin(), levels.begin() + level1Size));
    texture->unlock();
}

TEST_F(PictureTextures, TheDriverTakesTheLevelsAsMadeHere) {
    // One picture decoded on the spot, one decoded ahead on the other thread with its levels.
    decodePicturesAhead({"jb2.jpg"});
    for (const char* name : {"jb1.jpg", "jb2.jpg"}) {
        SCOPED_TRACE(name);
        expectLevelsAsMadeHere(loadResourceTexture(name));
    }
    finishDecodingAhead();
}

TEST_F(PictureTextures, SixteenBitPicturesAreWidenedFirst) {
    // The engine widens every texture to 32 bits (the rock height map is a 16-bit picture once decoded).
    irr::video::IVideoDriver* driver = glDevice->getVideoDriver();
    irr::video::IImage* picture =
        driver->createImage(irr::video::ECF_A1R5G5B5, irr::core::dimension2du(8, 4));
    for (irr::u32 y = 0; y < 4; ++y)
        for (irr::u32 x = 0; x < 8; ++x)
            picture->setPixel(x, y, irr::video::SColor(255, 32 * x, 64 * y, x % 2 ? 255 : 0));
    irr::video::ITexture* texture = addPictureTexture(driver, "sixteen bits", picture);
    picture->drop();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getColorFormat(), irr::video::ECF_A8R8G8B8);
    const auto* widened = static_cast<const irr::u32*>(texture->lock(irr::video::ETLM_READ_ONLY));
    const Texels levels = mipmapLevels(widened, 8, 4);
    texture->unlock();
    const auto* level1 = static_cast<const irr::u32*>(texture->lock(irr::video::ETLM_READ_ONLY, 1));
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(Texels(level1, level1 + 4 * 2), Texels(levels.begin(), levels.begin() + 4 * 2));
    texture->unlock();
}

} // namespace
} // namespace zorvik
