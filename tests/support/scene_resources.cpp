// SPDX-License-Identifier: MIT
#include "support/scene_resources.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zorvik::testing {
namespace {

using irr::video::SColor;

// 5 x 7 capitals for the title words; every other character is a solid block.
struct Glyph {
    wchar_t character;
    // Top row first, five characters a row, '#' for ink.
    const char* rows[7];
};
const Glyph glyphs[] = {
    {L'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {L'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {L'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {L'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {L'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {L'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {L'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {L'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {L'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {L'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {L'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {L'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {L'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
};

// The engine's bitmap font format: pixel (0,0) marks upper-left corners, (1,0) lower-right corners, (2,0)
// is the background; glyph i is character 32 + i. Glyphs are drawn at twice their size, one per cell.
constexpr int glyphCount = 64;
constexpr int scale = 2;
// Ten pixels of glyph and a margin of two on either side make 14, so ink covers columns 2 to 11
// and never touches the corner markers.
constexpr int cellWidth = 5 * scale + 4;
constexpr int cellHeight = 7 * scale + 4;
const SColor upperLeft(255, 255, 0, 0);
const SColor lowerRight(255, 255, 255, 0);
const SColor background(255, 0, 0, 255);
const SColor ink(255, 255, 255, 255);

irr::video::IImage* fontImage(irr::video::IVideoDriver* driver) {
    irr::video::IImage* image = driver->createImage(
        irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(glyphCount * cellWidth, cellHeight));
    image->fill(background);
    for (int g = 0; g < glyphCount; ++g) {
        const int x0 = g * cellWidth;
        // Cell 33, for example, holds character 65, 'A'.
        const wchar_t character = static_cast<wchar_t>(32 + g);
        const auto glyph = std::find_if(std::begin(glyphs), std::end(glyphs), [&](const Glyph& candidate) {
            return candidate.character == character;
        });
        for (int y = 0; y < 7 * scale; ++y)
            for (int x = 0; x < 5 * scale; ++x) {
                // Dividing by scale turns each character of a row into a 2 x 2 block: x = 6, y = 3
                // reads rows[1][3]. Characters without a glyph become solid, except cell 0, the
                // space, which stays blank.
                const bool set = glyph != std::end(glyphs) ? glyph->rows[y / scale][x / scale] == '#' : g > 0;
                if (set)
                    image->setPixel(x0 + 2 + x, 2 + y, ink);
            }
        // The two markers span the whole cell: cell 1 runs from (14, 0) to (27, 17).
        image->setPixel(x0, 0, upperLeft);
        image->setPixel(x0 + cellWidth - 1, cellHeight - 1, lowerRight);
    }
    // Only the corner of the first glyph can carry the lower-right marker sample at (1,0).
    image->setPixel(1, 0, lowerRight);
    return image;
}

// Diagonal colour bands over a checkerboard: every part of the picture differs from its neighbours, so a
// turned or lit copy never matches the plain one.
irr::video::IImage* patternImage(irr::video::IVideoDriver* driver, int seed, bool cutout) {
    constexpr irr::u32 size = 64;
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::u32>(size, size));
    for (irr::u32 y = 0; y < size; ++y)
        for (irr::u32 x = 0; x < size; ++x) {
            // A band is 8 steps of x + y wide and the six colours repeat. The seed shifts them by
            // one band, so seeds 0 to 5 give different pictures and seed 6 equals seed 0.
            const int band = static_cast<int>((x + y) / 8 + seed) % 6;
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            const irr::u32 high = dark ? 170 : 250;
            const irr::u32 low = dark ? 30 : 90;
            // Bands 0 to 5 come out red, yellow, green, cyan, blue and magenta.
            const irr::u32 r = band == 0 || band == 1 || band == 5 ? high : low;
            const irr::u32 gr = band == 1 || band == 2 || band == 3 ? high : low;
            const irr::u32 b = band == 3 || band == 4 || band == 5 ? high : low;
            // Cut-outs: a figure in the middle, clear around it.
            const bool inside = !cutout || (x > 16 && x < 48 && y > 4);
            image->setPixel(x, y, SColor(inside ? 255 : 0, r, gr, b));
        }
    return image;
}

// The bytes of image written by the engine's writer for name's extension.
std::string encode(irr::IrrlichtDevice* device, irr::video::IImage* image, const std::string& name) {
    // The memory file cannot grow, so an encoded picture has to fit into this 1 MiB.
    std::vector<char> buffer(1 << 20);
    irr::io::IWriteFile* file = device->getFileSystem()->createMemoryWriteFile(
        buffer.data(), static_cast<irr::s32>(buffer.size()), name.c_str(), false);
    // JPEG at full quality, so the pattern survives.
    const bool written = device->getVideoDriver()->writeImageToFile(image, file, 100);
    // The write position is the encoded length; a failed write gives an empty string.
    const long size = written ? file->getPos() : 0;
    file->drop();
    // Releases the caller's reference: the image passed in must not be used after this call.
    image->drop();
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// The position in this list is the picture's seed, so a name inserted in the middle changes the
// patterns of those after it.
const char* const pictureNames[] = {
    "JB1.JPG",
    "JB2.JPG",
    "JB3.JPG",
    "JB4.PNG",
    "JB5.JPG",
    "JB6.JPG",
    "JB7.JPG",
    "JB8.JPG",
    "JB10.JPG",
    "JB12.JPG",
    "JB13.JPG",
    "ASTZEUG1.JPG",
    "RF1.PNG",
    "RF2.PNG",
    "RF3.PNG",
    "RF4.PNG",
    "BODEN.JPG",
    "TAPETE.JPG",
    "ROCKWALL_HEIGHT.BMP",
};
constexpr const char* fontName = "BIGFONT.PNG";

// The match is exact and case-sensitive, so names must be given in capitals as in the list.
bool leftOut(const std::vector<std::string>& leaveOut, const char* name) {
    return std::find(leaveOut.begin(), leaveOut.end(), name) != leaveOut.end();
}

} // namespace

SceneResources::SceneResources(irr::IrrlichtDevice* device, const std::vector<std::string>& leaveOut) {
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    if (!leftOut(leaveOut, fontName))
        add(fontName, encode(device, fontImage(driver), fontName));
    int seed = 0;
    for (const char* name : pictureNames) {
        // The RF pictures in the list are PNGs, which can store the alpha a cut-out needs; JPEG
        // has none.
        const bool cutout = std::strncmp(name, "RF", 2) == 0;
        if (!leftOut(leaveOut, name))
            add(name, encode(device, patternImage(driver, seed, cutout), name));
        // Counts left-out names too, so leaving one out does not alter the other pictures.
        ++seed;
    }
}

SceneResources::~SceneResources() {
    // Runs before the members are destroyed, so the table is emptied while the bytes it points to
    // still exist.
    useResourceTable(nullptr, 0);
}

void SceneResources::add(const char* storedName, const std::string& encoded) {
    names.emplace_back(storedName);
    bytes.push_back(encoded);
    // The entries keep raw pointers into names and bytes. Appending to a deque leaves its existing
    // strings in place, whereas a growing vector would move them, and short strings hold their
    // characters inside the object.
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.back().data());
    entries.push_back({names.back().c_str(), "BILD", begin, begin + bytes.back().size()});
}

void SceneResources::install() const {
    // Hands over a pointer to this object's entries, so it must outlive their use.
    useResourceTable(entries.data(), entries.size());
}

void NullSceneTest::SetUp() {
    NullDeviceTest::SetUp();
    resources = std::make_unique<SceneResources>(nullDevice);
    resources->install();
    // Drops what building the pictures logged, so a test counts only its own lines.
    log.lines.clear();
}

void NullSceneTest::TearDown() {
    // Goes first, while the device still exists; the base tear-down then drops it.
    resources.reset();
    NullDeviceTest::TearDown();
}

} // namespace zorvik::testing
