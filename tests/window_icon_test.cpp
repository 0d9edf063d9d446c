// SPDX-License-Identifier: MIT
// The window's icon as the window manager reads it (_NET_WM_ICON), made from the embedded icon file.

#include "platform/resources.h"
#include "platform/window_icon.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zorvik;

namespace {

struct IconImage {
    unsigned long width;
    unsigned long height;
    const unsigned long* pixels;
};

// The images in the cardinals; fails the test when they do not add up to whole images.
std::vector<IconImage> imagesOf(const std::vector<unsigned long>& cardinals) {
    std::vector<IconImage> images;
    std::size_t at = 0;
    while (at + 2 <= cardinals.size()) {
        const IconImage image{cardinals[at], cardinals[at + 1], cardinals.data() + at + 2};
        at += 2 + image.width * image.height;
        EXPECT_LE(at, cardinals.size());
        if (at > cardinals.size())
            break;
        images.push_back(image);
    }
    EXPECT_EQ(at, cardinals.size());
    return images;
}

} // namespace

TEST(WindowIcon, TheEmbeddedIconGivesItsTrueColourImagesTransparentOutsideTheEmblem) {
    const ResourceBytes icon = findResource("ICON.ICO", "ICON");
    ASSERT_TRUE(icon);
    const std::vector<IconImage> images = imagesOf(windowIconCardinals(icon.data, icon.size));
    ASSERT_EQ(images.size(), 3u);
    const unsigned long sizes[] = {16, 32, 48};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        EXPECT_EQ(image.width, sizes[i]);
        EXPECT_EQ(image.height, sizes[i]);
        // The round emblem leaves the corners clear and fills the middle.
        EXPECT_EQ(image.pixels[0] >> 24, 0u);
        EXPECT_EQ(image.pixels[image.width * image.height - 1] >> 24, 0u);
        EXPECT_EQ(image.pixels[image.width * (image.height / 2) + image.width / 2] >> 24, 0xFFu);
    }
}

TEST(WindowIcon, ACutOrDamagedIconGivesOnlyWholeImages) {
    const ResourceBytes icon = findResource("ICON.ICO", "ICON");
    ASSERT_TRUE(icon);
    for (std::size_t size = 0; size < icon.size; size += 97)
        imagesOf(windowIconCardinals(icon.data, size));
    std::vector<unsigned char> damaged(icon.data, icon.data + icon.size);
    damaged[2] = 2; // a cursor file, not an icon
    EXPECT_TRUE(windowIconCardinals(damaged.data(), damaged.size()).empty());
    EXPECT_TRUE(windowIconCardinals(nullptr, 0).empty());
}
