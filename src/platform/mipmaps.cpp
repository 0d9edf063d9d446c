// SPDX-License-Identifier: MIT
#include "platform/mipmaps.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

// Where one texel of a level below reads the level above along one axis: the two texels around the point
// under its centre and the weight of the second, as a bilinear sample there gives them. A side that halves
// exactly reads each pair at equal weights; an odd one is spread over the whole side.
struct Tap {
    irr::u32 first;
    irr::u32 second;
    float weight;
};

std::vector<Tap> tapsAlong(irr::u32 above, irr::u32 below) {
    std::vector<Tap> taps(below);
    for (irr::u32 i = 0; i < below; ++i) {
        const double at = (i + 0.5) * above / below - 0.5;
        const auto first = static_cast<irr::u32>(std::floor(at));
        taps[i] = {first, std::min(first + 1, above - 1), static_cast<float>(at - first)};
    }
    return taps;
}

irr::u32 blend(const irr::u32* row0, const irr::u32* row1, const Tap& x, float wy) {
    irr::u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](irr::u32 texel) { return static_cast<float>((texel >> shift) & 0xff); };
        const float top = channel(row0[x.first]) * (1 - x.weight) + channel(row0[x.second]) * x.weight;
        const float bottom = channel(row1[x.first]) * (1 - x.weight) + channel(row1[x.second]) * x.weight;
        const auto value = static_cast<irr::u32>(top * (1 - wy) + bottom * wy + 0.5f);
        result |= std::min<irr::u32>(value, 255) << shift;
    }
    return result;
}

// The common case, both sides halving exactly, in integers: the rounded mean of four texels.
irr::u32 mean4(irr::u32 a, irr::u32 b, irr::u32 c, irr::u32 d) {
    irr::u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const irr::u32 sum =
            ((a >> shift) & 0xff) + ((b >> shift) & 0xff) + ((c >> shift) & 0xff) + ((d >> shift) & 0xff);
        result |= ((sum + 2) / 4) << shift;
    }
    return result;
}

void makeLevel(const irr::u32* above, irr::u32 width, irr::u32 height, irr::u32* below, irr::u32 w,
               irr::u32 h) {
    if (width == 2 * w && height == 2 * h) {
        for (irr::u32 y = 0; y < h; ++y) {
            const irr::u32* row = above + std::size_t{2 * y} * width;
            for (irr::u32 x = 0; x < w; ++x)
                below[std::size_t{y} * w + x] =
                    mean4(row[2 * x], row[2 * x + 1], row[width + 2 * x], row[width + 2 * x + 1]);
        }
        return;
    }
    const std::vector<Tap> columns = tapsAlong(width, w);
    const std::vector<Tap> rows = tapsAlong(height, h);
    for (irr::u32 y = 0; y < h; ++y) {
        const irr::u32* row0 = above + std::size_t{rows[y].first} * width;
        const irr::u32* row1 = above + std::size_t{rows[y].second} * width;
        for (irr::u32 x = 0; x < w; ++x)
            below[std::size_t{y} * w + x] = blend(row0, row1, columns[x], rows[y].weight);
    }
}

// The formats the engine makes 32-bit textures of: 24 and 32 bits, and 16 bits when it widens them.
bool hasLevelFormat(const irr::video::IImage* picture) {
    const irr::video::ECOLOR_FORMAT format = picture->getColorFormat();
    return format == irr::video::ECF_A8R8G8B8 || format == irr::video::ECF_R8G8B8 ||
           format == irr::video::ECF_A1R5G5B5;
}

bool isPowerOfTwo(irr::u32 n) {
    return (n & (n - 1)) == 0;
}

// True when the engine will make this picture's texture at the picture's own size in 32-bit texels, the
// only kind the mipmaps made here are made for: from pictures of 24 and 32 bits, and from 16-bit ones while
// the engine widens every texture to 32 bits (its default).
bool madeAt32Bits(irr::video::IVideoDriver* driver, const irr::video::IImage* picture) {
    using namespace irr::video;
    const irr::core::dimension2du size = picture->getDimension();
    const irr::core::dimension2du largest = driver->getMaxTextureSize();
    const bool asLoaded = !driver->getTextureCreationFlag(ETCF_ALWAYS_16_BIT) &&
                          !driver->getTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED) &&
                          !driver->getTextureCreationFlag(ETCF_NO_ALPHA_CHANNEL);
    const bool anySize =
        driver->queryFeature(EVDF_TEXTURE_NPOT) || (isPowerOfTwo(size.Width) && isPowerOfTwo(size.Height));
    if (driver->getDriverType() != EDT_OPENGL || !asLoaded || !anySize || size.Width > largest.Width ||
        size.Height > largest.Height || !hasLevelFormat(picture))
        return false;
    return picture->getColorFormat() != ECF_A1R5G5B5 || driver->getTextureCreationFlag(ETCF_ALWAYS_32_BIT);
}

} // namespace

std::vector<irr::u32> mipmapLevels(const irr::u32* texels, irr::u32 width, irr::u32 height) {
    std::vector<irr::u32> levels;
    const irr::u32* above = texels;
    std::size_t aboveStart = 0;
    while (width > 1 || height > 1) {
        const irr::u32 w = width > 1 ? width / 2 : 1;
        const irr::u32 h = height > 1 ? height / 2 : 1;
        const std::size_t start = levels.size();
        levels.resize(start + std::size_t{w} * h);
        if (above != texels)
            above = levels.data() + aboveStart; // the resize may have moved it
        makeLevel(above, width, height, levels.data() + start, w, h);
        above = levels.data() + start;
        aboveStart = start;
        width = w;
        height = h;
    }
    return levels;
}

void forEachLevel(const irr::u32* texels, irr::u32 width, irr::u32 height, const std::vector<irr::u32>& below,
                  int deepest, const std::function<void(const irr::u32*, irr::u32, irr::u32, int)>& visit) {
    std::size_t next = 0;
    for (int level = 0; level <= deepest; ++level) {
        visit(texels, width, height, level);
        if (width == 1 && height == 1)
            return;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        texels = below.data() + next;
        next += std::size_t{width} * height;
    }
}

std::vector<irr::u32> pictureLevels(irr::video::IVideoDriver* driver, irr::video::IImage* picture) {
    if (!hasLevelFormat(picture))
        return {};
    // The levels are made from the texels the engine will make of the picture, converted as it converts them.
    const irr::core::dimension2du size = picture->getDimension();
    irr::video::IImage* texels = driver->createImage(irr::video::ECF_A8R8G8B8, size);
    picture->copyTo(texels);
    std::vector<irr::u32> levels =
        mipmapLevels(static_cast<const irr::u32*>(texels->lock()), size.Width, size.Height);
    texels->unlock();
    texels->drop();
    return levels;
}

irr::video::ITexture* addPictureTexture(irr::video::IVideoDriver* driver, const irr::io::path& name,
                                        irr::video::IImage* picture, std::vector<irr::u32>* madeLevels) {
    if (!driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS) || !madeAt32Bits(driver, picture))
        return driver->addTexture(name, picture);
    std::vector<irr::u32> levels = madeLevels ? std::move(*madeLevels) : pictureLevels(driver, picture);
    return driver->addTexture(name, picture, levels.empty() ? nullptr : levels.data());
}

} // namespace zorvik
