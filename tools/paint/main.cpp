// SPDX-License-Identifier: MIT
// paint: writes every picture of the show into the repository: the embedded pictures, the title font and the
// icon into assets/, the desktop icons into assets/icons/ and the contact sheet into docs/. Deterministic:
// every run writes the same bytes.
//
//   paint <repository root>

#include "contact_sheet.h"
#include "files.h"
#include "icon.h"
#include "pictures.h"
#include "title_font.h"
#include "typeface.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

using namespace zorvik::paint;

namespace {

enum class Format { Jpeg, Png, GreyBmp };

struct Picture {
    const char* name; // stored name in the resource table
    Format format;
    Image (*paint)();
};

// In the order of the resource table. DECKE.JPG and the title font are written separately.
const Picture pictures[] = {
    {"JB1.JPG", Format::Jpeg, paintNebula},
    {"JB2.JPG", Format::Jpeg, paintAurora},
    {"JB3.JPG", Format::Jpeg, paintMosaic},
    {"JB4.PNG", Format::Png, paintCoral},
    {"JB5.JPG", Format::Jpeg, paintSunRose},
    {"JB6.JPG", Format::Jpeg, paintMarbling},
    {"JB7.JPG", Format::Jpeg, paintRidges},
    {"JB8.JPG", Format::Jpeg, paintMeadow},
    {"JB9.JPG", Format::Jpeg, paintTideLines},
    {"JB10.JPG", Format::Jpeg, paintReeds},
    {"JB11.JPG", Format::Jpeg, paintDunes},
    {"JB12.JPG", Format::Jpeg, paintMist},
    {"JB13.JPG", Format::Jpeg, paintSeedHead},
    {"ASTZEUG1.JPG", Format::Jpeg, paintBark},
    {"RF1.PNG", Format::Png, paintCouple},
    {"RF2.PNG", Format::Png, paintVisitor},
    {"RF3.PNG", Format::Png, paintTallVisitor},
    {"RF4.PNG", Format::Png, paintChild},
    {"BODEN.JPG", Format::Jpeg, paintFloorboards},
    {"TAPETE.JPG", Format::Jpeg, paintWallpaper},
    {"BAUMBACK1.JPG", Format::Jpeg, paintNightTree},
    {"ROCKWALL_HEIGHT.BMP", Format::GreyBmp, paintRockHeight},
};

constexpr int jpegQuality = 92;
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
    return {};
}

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
        std::size_t embeddedBytes = 0;
        std::vector<SheetEntry> sheet;
        auto save = [&](const std::string& name, const Bytes& bytes, double seconds) {
            writeFile((assets / name).string(), bytes);
            embeddedBytes += bytes.size();
            std::printf("%-20s %8zu bytes %6.2f s\n", name.c_str(), bytes.size(), seconds);
        };

        Typeface typeface(ZORVIK_TYPEFACE);
        {
            const Stopwatch watch;
            Image font = paintTitleFont(typeface);
            save("BIGFONT.PNG", encodePng(font), watch.seconds());
            sheet.push_back({"BIGFONT.PNG", std::move(font)});
        }
        for (const Picture& picture : pictures) {
            const Stopwatch watch;
            Image image = picture.paint();
            const Bytes bytes = encode(image, picture.format);
            save(picture.name, bytes, watch.seconds());
            // The ceiling's picture is the floor's, byte for byte.
            if (std::string(picture.name) == "BODEN.JPG")
                save("DECKE.JPG", bytes, 0);
            sheet.push_back({picture.name, std::move(image)});
        }
        {
            const Stopwatch watch;
            save("ICON.ICO", encodeIcon(), watch.seconds());
            for (int pixels : desktopIconSizes)
                writeFile((icons / ("zorvik-" + std::to_string(pixels) + ".png")).string(),
                          encodePng(paintEmblem(pixels)));
            sheet.push_back({"ICON.ICO", paintEmblem(256)});
        }
        writeFile((docs / "pictures.png").string(), encodePng(paintContactSheet(sheet, typeface)));
        std::printf("embedded %zu bytes in %.1f s\n", embeddedBytes, total.seconds());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "paint: %s\n", e.what());
        return 1;
    }
}
