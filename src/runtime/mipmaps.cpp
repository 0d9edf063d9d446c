/*
 * Adds pictures to the video driver as textures, with mipmaps made here where they will fit. The
 * picture is brought to 32 bits a texel, each smaller level is averaged from the one above it, and
 * the levels go to the driver in one packed array. Where the driver makes no mipmaps or would
 * change the picture's texels, the picture is handed over untouched.
 */
#include "runtime/mipmaps.h"

namespace zorvik {
namespace {

// Averages each 8-bit channel on its own, alpha included, rounding halves up: channel values 0, 0,
// 1, 1 sum to 2, and (2 + 2) / 4 gives 1. The largest sum, 1020, gives 255, so no channel spills
// into the next.
irr::u32 mean4(irr::u32 a, irr::u32 b, irr::u32 c, irr::u32 d) {
    irr::u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const irr::u32 sum =
            ((a >> shift) & 0xff) + ((b >> shift) & 0xff) + ((c >> shift) & 0xff) + ((d >> shift) & 0xff);
        result |= ((sum + 2) / 4) << shift;
    }
    return result;
}

// Clearing the lowest set bit leaves nothing for a power of two: 8 & 7 is 0, but 12 & 11 is 8.
// Zero passes too.
bool isPowerOfTwo(irr::u32 n) {
    return (n & (n - 1)) == 0;
}

// True when the engine will make the texture from the picture's texels as they are, 32 bits each: only then
// do mipmaps made from them fit it.
bool takesPictureAsIs(irr::video::IVideoDriver* driver, const irr::video::IImage* picture) {
    using irr::video::ECF_A8R8G8B8;
    const irr::core::dimension2du size = picture->getDimension();
    const irr::core::dimension2du largest = driver->getMaxTextureSize();
    const bool fullDepth = !driver->getTextureCreationFlag(irr::video::ETCF_ALWAYS_16_BIT) &&
                           !driver->getTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_SPEED) &&
                           !driver->getTextureCreationFlag(irr::video::ETCF_NO_ALPHA_CHANNEL);
    // Without support for other sizes the engine rescales the picture to powers of two, and levels
    // made from the original would no longer match.
    const bool anySize = driver->queryFeature(irr::video::EVDF_TEXTURE_NPOT) ||
                         (isPowerOfTwo(size.Width) && isPowerOfTwo(size.Height));
    return driver->getDriverType() == irr::video::EDT_OPENGL && fullDepth && anySize &&
           size.Width <= largest.Width && size.Height <= largest.Height &&
           (picture->getColorFormat() == ECF_A8R8G8B8 || picture->getColorFormat() == irr::video::ECF_R8G8B8);
}

} // namespace

// Returns the levels below the picture, largest first and without gaps, down to 1 x 1. Sides halve
// rounding down and stop at 1: a 5 x 3 picture gives 2 x 1 and then 1 x 1, three texels in all,
// and its last column and row go unread. A 1 x 1 picture gives an empty result.
std::vector<irr::u32> boxFilterMipmaps(const irr::u32* texels, irr::u32 width, irr::u32 height) {
    std::vector<irr::u32> levels;
    bool fromLevels = false; // the level above is the picture itself until the first one is made
    std::size_t aboveStart = 0;
    while (width > 1 || height > 1) {
        const irr::u32 w = width > 1 ? width / 2 : 1;
        const irr::u32 h = height > 1 ? height / 2 : 1;
        const std::size_t start = levels.size();
        levels.resize(start + std::size_t{w} * h);
        // Taken anew after the resize, which may have moved the storage; that is why the level
        // above is remembered as an index and not as a pointer.
        const irr::u32* above = fromLevels ? levels.data() + aboveStart : texels;
        // The four texels above one below: a side of 1 takes its one texel twice.
        const std::size_t nextX = width > 1 ? 1 : 0;
        const std::size_t nextY = height > 1 ? width : 0;
        for (irr::u32 y = 0; y < h; ++y) {
            const irr::u32* row = above + std::size_t{y} * (height > 1 ? 2 : 1) * width;
            irr::u32* out = levels.data() + start + std::size_t{y} * w;
            for (irr::u32 x = 0; x < w; ++x) {
                const irr::u32* p = row + std::size_t{x} * (width > 1 ? 2 : 1);
                out[x] = mean4(p[0], p[nextX], p[nextY], p[nextX + nextY]);
            }
        }
        fromLevels = true;
        aboveStart = start;
        width = w;
        height = h;
    }
    return levels;
}

irr::video::ITexture* addPictureTexture(irr::video::IVideoDriver* driver, const irr::io::path& name,
                                        irr::video::IImage* picture) {
    if (!driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS) ||
        !takesPictureAsIs(driver, picture))
        return driver->addTexture(name, picture);
    irr::video::IImage* texels = picture;
    // Both branches leave this function holding one reference to texels, either from createImage
    // or from grab, so the single drop below suits both.
    if (picture->getColorFormat() != irr::video::ECF_A8R8G8B8) {
        texels = driver->createImage(irr::video::ECF_A8R8G8B8, picture->getDimension());
        picture->copyTo(texels);
    } else {
        texels->grab();
    }
    const irr::core::dimension2du size = texels->getDimension();
    std::vector<irr::u32> mipmaps =
        boxFilterMipmaps(static_cast<const irr::u32*>(texels->lock()), size.Width, size.Height);
    texels->unlock();
    // The levels only have to live through this call's arguments being used; a 1 x 1 picture has
    // none and passes null.
    irr::video::ITexture* texture =
        driver->addTexture(name, texels, mipmaps.empty() ? nullptr : mipmaps.data());
    texels->drop();
    return texture;
}

} // namespace zorvik
