// SPDX-License-Identifier: MIT
// The embedded pictures: formats, sizes and channels as the resource table says, seamless where they are
// tiled or wrapped, cut-outs that stand on their bottom edge, and the icon group.

#include "platform/globals.h"
#include "platform/resources.h"
#include "resource_table.h"
#include "support/null_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace zorvik;
using zorvik::testing::NullDeviceTest;

namespace {

using zorvik::paint::ResourceRow;

// Every picture of the resource table, with the size, channels and edges its row gives it.
const std::vector<ResourceRow> table = zorvik::paint::pictureRows(ZORVIK_SOURCE_DIR "/assets/resources.txt");

bool endsWith(const std::string& name, const char* extension) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, extension) == 0;
}

struct Header {
    int width = 0, height = 0, channels = 0;
};

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::uint32_t littleEndian32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}
std::uint16_t littleEndian16(const unsigned char* p) {
    return std::uint16_t(p[1] << 8 | p[0]);
}

// Reads the frame header of a JPEG: the first start-of-frame segment gives size and components.
Header jpegHeader(const ResourceBytes& file) {
    Header h;
    std::size_t i = 2;
    while (i + 9 < file.size && file.data[i] == 0xFF) {
        const unsigned char marker = file.data[i + 1];
        const std::size_t length = file.data[i + 2] << 8 | file.data[i + 3];
        if (marker >= 0xC0 && marker <= 0xC2) {
            h.height = file.data[i + 5] << 8 | file.data[i + 6];
            h.width = file.data[i + 7] << 8 | file.data[i + 8];
            h.channels = file.data[i + 9];
            break;
        }
        i += 2 + length;
    }
    return h;
}

Header pngHeader(const ResourceBytes& file) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Header h;
    if (file.size < 33 || std::memcmp(file.data, signature, 8) != 0 ||
        std::memcmp(file.data + 12, "IHDR", 4) != 0)
        return h;
    h.width = static_cast<int>(bigEndian32(file.data + 16));
    h.height = static_cast<int>(bigEndian32(file.data + 20));
    const int bitDepth = file.data[24], colourType = file.data[25];
    h.channels = bitDepth != 8 ? 0 : colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
    return h;
}

// An 8-bit bitmap whose 256 palette entries are all grey counts as one channel.
Header bmpHeader(const ResourceBytes& file) {
    Header h;
    if (file.size < 54 + 1024 || file.data[0] != 'B' || file.data[1] != 'M')
        return h;
    h.width = static_cast<int>(littleEndian32(file.data + 18));
    h.height = static_cast<int>(littleEndian32(file.data + 22));
    const bool paletted = littleEndian16(file.data + 28) == 8 && littleEndian32(file.data + 30) == 0;
    bool grey = true;
    for (int i = 0; i < 256; ++i) {
        const unsigned char* entry = file.data + 54 + 4 * i;
        grey = grey && entry[0] == i && entry[1] == i && entry[2] == i;
    }
    h.channels = paletted && grey ? 1 : 0;
    return h;
}

// The embedded pictures decoded with the engine's own loaders (decodeResourcePicture).
class EmbeddedPictures : public NullDeviceTest {};

// Mean colour difference between line and line + 1 (wrapping): columns, or rows when columns is false.
double meanStep(irr::video::IImage* image, int line, bool columns) {
    const irr::core::dimension2du size = image->getDimension();
    const int n = columns ? size.Width : size.Height, length = columns ? size.Height : size.Width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const int a = line, b = (line + 1) % n;
        const irr::video::SColor p = columns ? image->getPixel(a, i) : image->getPixel(i, a);
        const irr::video::SColor q = columns ? image->getPixel(b, i) : image->getPixel(i, b);
        sum += std::abs(int(p.getRed()) - int(q.getRed())) + std::abs(int(p.getGreen()) - int(q.getGreen())) +
               std::abs(int(p.getBlue()) - int(q.getBlue()));
    }
    return sum / length;
}

} // namespace

TEST_F(EmbeddedPictures, EachHasTheFormatSizeAndChannelsOfTheTable) {
    ASSERT_FALSE(table.empty());
    for (const ResourceRow& e : table) {
        SCOPED_TRACE(e.name);
        const ResourceBytes bytes = findResource(e.name.c_str(), "BILD");
        ASSERT_TRUE(bytes);
        Header h;
        if (endsWith(e.name, ".JPG")) {
            ASSERT_GT(bytes.size, 10u);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data) + 6, 4), "JFIF");
            h = jpegHeader(bytes);
        } else if (endsWith(e.name, ".PNG")) {
            h = pngHeader(bytes);
        } else {
            ASSERT_TRUE(endsWith(e.name, ".BMP"));
            h = bmpHeader(bytes);
        }
        EXPECT_EQ(h.width, e.width);
        EXPECT_EQ(h.height, e.height);
        EXPECT_EQ(h.channels, e.channels);
        // The engine decodes it at that size.
        irr::video::IImage* image = decodeResourcePicture(e.name.c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getDimension(), irr::core::dimension2du(e.width, e.height));
        image->drop();
    }
}

TEST_F(EmbeddedPictures, TheCeilingIsTheFloorByteForByte) {
    const ResourceBytes floor = findResource("BODEN.JPG", "BILD"),
                        ceiling = findResource("DECKE.JPG", "BILD");
    ASSERT_TRUE(floor);
    ASSERT_TRUE(ceiling);
    ASSERT_EQ(floor.size, ceiling.size);
    EXPECT_EQ(std::memcmp(floor.data, ceiling.data, floor.size), 0);
}

TEST_F(EmbeddedPictures, TiledPicturesHaveNoSeamAtTheirWrapEdges) {
    // A seam is a step across the wrap edge that stands out from the rest of the picture. Painted detail
    // makes the step vary from line to line by up to a third, so the edge is held against one and a half
    // times the median step across the inner lines on the same 8-pixel JPEG block grid; a picture that
    // does not tile shows two to ten times that median at its edge.
    for (const ResourceRow& t : table) {
        if (t.edges != "wrap" && t.edges != "wrap-x")
            continue;
        irr::video::IImage* image = decodeResourcePicture(t.name.c_str());
        ASSERT_NE(image, nullptr) << t.name;
        for (bool columns : {true, false}) {
            if (!columns && t.edges == "wrap-x")
                continue;
            const int n = columns ? image->getDimension().Width : image->getDimension().Height;
            std::vector<double> steps;
            for (int line = 7; line + 1 < n; line += 8)
                steps.push_back(meanStep(image, line, columns));
            std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
            const double median = steps[steps.size() / 2];
            EXPECT_LE(meanStep(image, n - 1, columns), 1.5 * median)
                << t.name << (columns ? ": left-right" : ": top-bottom") << " edge; inner median " << median;
        }
        image->drop();
    }
}

TEST_F(EmbeddedPictures, CutOutsStandOnTheirBottomEdgeWithHardEdges) {
    int cutouts = 0;
    for (const ResourceRow& row : table) {
        if (row.edges != "cutout")
            continue;
        ++cutouts;
        SCOPED_TRACE(row.name);
        irr::video::IImage* image = decodeResourcePicture(row.name.c_str());
        ASSERT_NE(image, nullptr);
        const int w = image->getDimension().Width, h = image->getDimension().Height;
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(image->getPixel(x, y).getAlpha(), 0u) << "corner " << x << "," << y;
        int feet = 0, soft = 0;
        for (int x = 0; x < w; ++x)
            feet += image->getPixel(x, h - 1).getAlpha() == 255;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const irr::u32 a = image->getPixel(x, y).getAlpha();
                soft += a != 0 && a != 255;
            }
        EXPECT_GT(feet, 0);
        EXPECT_EQ(soft, 0);
        image->drop();
    }
    EXPECT_GT(cutouts, 0);
}

TEST(EmbeddedIcon, HoldsTwelveImagesInEverySizeAndDepth) {
    const ResourceBytes icon = findResource("ICON.ICO", "ICON");
    ASSERT_TRUE(icon);
    ASSERT_GE(icon.size, 6u + 12 * 16);
    EXPECT_EQ(littleEndian16(icon.data), 0);
    EXPECT_EQ(littleEndian16(icon.data + 2), 1);
    ASSERT_EQ(littleEndian16(icon.data + 4), 12);
    int found[4][3] = {};
    for (int i = 0; i < 12; ++i) {
        const unsigned char* entry = icon.data + 6 + 16 * i;
        const int pixels = entry[0] ? entry[0] : 256;
        const int bits = littleEndian16(entry + 6);
        const std::uint32_t size = littleEndian32(entry + 8), offset = littleEndian32(entry + 12);
        ASSERT_LE(offset + size, icon.size) << "image " << i;
        const unsigned char* data = icon.data + offset;
        // The large images are PNG-compressed; the others are bitmaps of doubled height (colour and mask).
        const bool png = std::memcmp(data, "\x89PNG", 4) == 0;
        EXPECT_EQ(png, pixels == 256) << "image " << i;
        if (!png) {
            EXPECT_EQ(littleEndian32(data + 4), std::uint32_t(pixels));
            EXPECT_EQ(littleEndian32(data + 8), std::uint32_t(2 * pixels));
            EXPECT_EQ(littleEndian16(data + 14), bits);
        }
        const int sizeIndex = pixels == 16 ? 0 : pixels == 32 ? 1 : pixels == 48 ? 2 : pixels == 256 ? 3 : -1;
        const int depthIndex = bits == 4 ? 0 : bits == 8 ? 1 : bits == 24 ? 2 : -1;
        ASSERT_GE(sizeIndex, 0) << "image " << i << " is " << pixels << " pixels";
        ASSERT_GE(depthIndex, 0) << "image " << i << " has " << bits << " bits";
        ++found[sizeIndex][depthIndex];
    }
    for (auto& sizes : found)
        for (int count : sizes)
            EXPECT_EQ(count, 1);
}
