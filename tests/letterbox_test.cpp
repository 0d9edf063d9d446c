// SPDX-License-Identifier: MIT
#include "core/letterbox.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

constexpr irr::f32 wide = 16.0f / 9.0f;

TEST(Letterbox, TheLargestCentredRectangleOfTheShapeThatFitsAnyScreen) {
    const struct {
        irr::u32 width, height;
        irr::s32 x, y, w, h;
    } cases[] = {
        {1920, 1080, 0, 0, 1920, 1080},   // the shape itself: no bar
        {1280, 720, 0, 0, 1280, 720},     //
        {1366, 768, 0, 0, 1366, 768},     // 16:9 to within a pixel (1365.3): no bar of a pixel
        {1920, 1200, 0, 60, 1920, 1080},  // 16:10
        {1024, 768, 0, 96, 1024, 576},    // 4:3
        {2560, 1080, 320, 0, 1920, 1080}, // 21:9
        {1080, 1920, 0, 656, 1080, 607},  // portrait: 607.5 rounds down in float
        {1401, 500, 256, 0, 889, 500},    // an odd bar's spare pixel goes right
        {1, 1, 0, 0, 1, 1},               // never less than a pixel
        {5000, 1, 2499, 0, 2, 1},         // a window one pixel high
        {1, 5000, 0, 2499, 1, 1},         // and one pixel wide
    };
    for (const auto& c : cases) {
        const irr::core::rect<irr::s32> area = letterbox({c.width, c.height}, wide);
        EXPECT_EQ(area, irr::core::rect<irr::s32>(c.x, c.y, c.x + c.w, c.y + c.h))
            << c.width << "x" << c.height << " gave " << area.UpperLeftCorner.X << ","
            << area.UpperLeftCorner.Y << " " << area.getWidth() << "x" << area.getHeight();
    }
}

TEST(Letterbox, AnEmptyScreenHasNoPicture) {
    EXPECT_EQ(letterbox({0, 720}, wide).getArea(), 0);
    EXPECT_EQ(letterbox({1280, 0}, wide).getArea(), 0);
}

} // namespace
} // namespace zorvik
