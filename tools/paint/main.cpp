// SPDX-License-Identifier: MIT
// paint: writes every picture of the show into the repository: the embedded pictures, the title font and the
// icon into assets/, one for each row of the resource table that names a painting, the desktop icons into
// assets/icons/ and the contact sheet into docs/. Deterministic: every run writes the same bytes.
//
//   paint <repository root>

#include "contact_sheet.h"
#include "files.h"
#include "icon.h"
#include "pictures.h"
#include "resource_table.h"
#include "title_font.h"
#include "typeface.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

using namespace zorvik::paint;

namespace {

// The choice follows the extension of the stored name alone; GreyBmp drops the colour and keeps
// the luminance.
enum class Format { Jpeg, Png, GreyBmp };

// The paintings the resource table's rows name; the title font and the icon are painted apart.
const std::map<std::string, Image (*)()> paintings = {
    {"nebula", paintNebula},
    {"aurora", paintAurora},
    {"mosaic", paintMosaic},
    {"coral", paintCoral},
    {"sun-rose", paintSunRose},
    {"marbling", paintMarbling},
    {"ridges", paintRidges},
    {"meadow", paintMeadow},
    {"tide-lines", paintTideLines},
    {"reeds", paintReeds},
    {"dunes", paintDunes},
    {"mist", paintMist},
    {"seed-head", paintSeedHead},
    {"bark", paintBark},
    {"couple", paintCouple},
    {"visitor", paintVisitor},
    {"tall-visitor", paintTallVisitor},
    {"child", paintChild},
    {"floorboards", paintFloorboards},
    {"wallpaper", paintWallpaper},
    {"night-tree", paintNightTree},
    {"rock-height", paintRockHeight},
};

// The file format a stored name's extension asks for.
Format formatOf(const std::string& name) {
    // Without a dot rfind returns npos, and adding 1 wraps to 0, so the whole name is taken as the
    // extension. The comparison is case-sensitive: "jpg" ends in the exception.
    const std::string extension = name.substr(name.rfind('.') + 1);
    if (extension == "JPG")
        return Format::Jpeg;
    if (extension == "PNG")
        return Format::Png;
    if (extension == "BMP")
        return Format::GreyBmp;
    throw std::runtime_error(name + ": no picture format for ." + extension);
}

constexpr int jpegQuality = 92;
// Separate from the sizes inside encodeIcon: 64 and 128 pixels exist only as desktop icons.
constexpr int desktopIconSizes[] = {16, 32, 48, 64, 128, 256};

Bytes encode(const Image& image, Format format) {
    switch (format) {
    case Format::Jpeg:
        return encodeJpeg(image, jpegQuality);
    case Format::Png:
        return encodePng(image);
    case Format::GreyBmp:
        return encodeGreyBmp(image);
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

// Runs from its construction through the initializer of start. The steady clock is unaffected by
// changes to the system time.
class Stopwatch {
  public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

  private:
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

} // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, so a calling script can tell it from a failed run, which returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <repository root>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        const std::filesystem::path assets = root / "assets", icons = assets / "icons", docs = root / "docs";
        for (const auto& dir : {assets, icons, docs})
            std::filesystem::create_directories(dir);
        const Stopwatch total;
        // Counts what goes through save; the desktop icons and the contact sheet are written
        // directly and stay out of the total.
        std::size_t embeddedBytes = 0;
        std::vector<SheetEntry> sheet;
        std::set<std::string> onSheet;
        auto save = [&](const std::string& name, const Bytes& bytes, double seconds) {
            writeFile((assets / name).string(), bytes);
            embeddedBytes += bytes.size();
            std::printf("%-20s %8zu bytes %6.2f s\n", name.c_str(), bytes.size(), seconds);
        };

        // Loaded once and used twice, for the title font in the loop and for the contact sheet
        // after it.
        Typeface typeface(ZORVIK_TYPEFACE);
        // The order of the rows also sets the order of the contact sheet. A row that fits none of
        // the three branches is skipped without a message.
        for (const ResourceRow& row : readResourceTable(ZORVIK_RESOURCE_TABLE)) {
            const Stopwatch watch;
            // The title font and the emblem are matched by name before the type is looked at,
            // because the paintings map does not hold them and the lookup would throw.
            if (row.painting == "title-font") {
                Image font = paintTitleFont(typeface);
                // Encoded before the next line moves the image into the sheet.
                save(row.name, encodePng(font), watch.seconds());
                sheet.push_back({row.name, std::move(font)});
            } else if (row.painting == "emblem") {
                save(row.name, encodeIcon(), watch.seconds());
                for (int pixels : desktopIconSizes)
                    writeFile((icons / ("zorvik-" + std::to_string(pixels) + ".png")).string(),
                              encodePng(paintEmblem(pixels)));
                sheet.push_back({row.name, paintEmblem(256)});
            } else if (row.type == "BILD") {
                const auto painting = paintings.find(row.painting);
                // An unknown name stops the run at once, so a typing error in the table cannot
                // pass unnoticed.
                if (painting == paintings.end())
                    throw std::runtime_error(row.name + ": no painting is called '" + row.painting + "'");
                Image image = painting->second();
                // Checked before saving, so a picture whose size contradicts the table isn't
                // written.
                if (image.width() != row.width || image.height() != row.height)
                    throw std::runtime_error(row.name + ": painted " + std::to_string(image.width()) + "x" +
                                             std::to_string(image.height()) + ", the table says " +
                                             std::to_string(row.width) + "x" + std::to_string(row.height));
                // Must come before the image is moved to the sheet below. A painting that several
                // rows name is painted and saved for each, but the sheet shows it under the name
                // of the first.
                save(row.name, encode(image, formatOf(row.name)), watch.seconds());
                // The sheet shows every painting once (the ceiling is the floor's).
                if (onSheet.insert(row.painting).second)
                    sheet.push_back({row.name, std::move(image)});
            }
        }
        // Comes last because it needs the pictures collected from the whole table.
        writeFile((docs / "pictures.png").string(), encodePng(paintContactSheet(sheet, typeface)));
        std::printf("embedded %zu bytes in %.1f s\n", embeddedBytes, total.seconds());
        return 0;
    } catch (const std::exception& e) {
        // Nothing is rolled back: files saved before the failure stay in the directories.
        std::fprintf(stderr, "paint: %s\n", e.what());
        return 1;
    }
}
