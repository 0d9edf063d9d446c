// SPDX-License-Identifier: MIT
#include "platform/globals.h"
#include "platform/resources.h"
#include "support/null_device.h"
#include "support/shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zorvik;
using zorvik::testing::NullDeviceTest;

namespace {

// The table below stores pointers into these strings. They must be defined before it, as objects
// in one file are initialised in order, and they must stay unchanged while it is in use.
const std::string tinyPng = zorvik::testing::readFile(ZORVIK_FIXTURES "/tiny.png");
const std::string tinyJpg = zorvik::testing::readFile(ZORVIK_FIXTURES "/tiny.jpg");
// No test here decodes these bytes. Lookups compare only their address and their count of 4.
const unsigned char musicBytes[] = {0xFF, 0xFB, 0x90, 0x64};

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// A table shaped like the embedded one: upper-case names, pictures and music kept apart.
const ResourceEntry fixtureTable[] = {
    {"TINY.PNG", "BILD", bytesOf(tinyPng), bytesOf(tinyPng) + tinyPng.size()},
    {"ASTZEUG1.JPG", "BILD", bytesOf(tinyJpg), bytesOf(tinyJpg) + tinyJpg.size()},
    {"MUSIC.MP3", "MP3", musicBytes, musicBytes + sizeof musicBytes},
};

// Gives each test the null device together with the small table above, so results don't depend on
// which assets are embedded.
class ResourceLookup : public NullDeviceTest {
  protected:
    void SetUp() override {
        // The override replaces the base's set-up, so it has to call it for the device to exist.
        NullDeviceTest::SetUp();
        useResourceTable(fixtureTable, std::size(fixtureTable));
    }
};

} // namespace

// A null pointer stands for "not found". Name and type must both match: "music.mp3" is found as
// "mp3" in any case, but not as "BILD".
TEST_F(ResourceLookup, NamesMatchWithoutRegardToCaseAndTypesStayApart) {
    struct Case {
        const char* name;
        const char* type;
        const unsigned char* expected;
    } cases[] = {
        {"music.mp3", "MP3", musicBytes},       {"MUSIC.MP3", "mp3", musicBytes},
        {"music.mp3", "BILD", nullptr},         {"astzeug1.JPG", "BILD", bytesOf(tinyJpg)},
        {"tiny.png", "BILD", bytesOf(tinyPng)}, {"tiny.png", "MP3", nullptr},
        {"missing.png", "BILD", nullptr},
    };
    for (const Case& c : cases) {
        const ResourceBytes found = findResource(c.name, c.type);
        // This compares addresses, not contents, so a lookup that returned a copy of the right
        // bytes would fail.
        EXPECT_EQ(found.data, c.expected) << c.name << " / " << c.type;
    }
    // The bytes are served in place, with their full count.
    EXPECT_EQ(findResource("music.mp3", "MP3").size, sizeof musicBytes);
}

TEST_F(ResourceLookup, TexturesDecodeWhateverTheCaseOfTheExtension) {
    // "astzeug1.JPG" has an upper-case extension, which the engine's extension test misses: the data test
    // must recognise the JPEG.
    for (const char* name : {"tiny.png", "astzeug1.JPG"})
        EXPECT_NE(loadResourceTexture(name), nullptr) << name;
    EXPECT_EQ(log.count("Could not load texture"), 0);
}

// The second request spells the name in another case, so the texture must be recognised without
// regard to case. The driver's count rises by one for the two requests, which shows that no
// duplicate was made.
TEST_F(ResourceLookup, TheSameNameGivesTheSameTexture) {
    const irr::u32 before = driver->getTextureCount();
    irr::video::ITexture* first = loadResourceTexture("tiny.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loadResourceTexture("TINY.png"), first);
    EXPECT_EQ(driver->getTextureCount(), before + 1);
}

TEST_F(ResourceLookup, AMissingNameGivesNullAndOneWarning) {
    EXPECT_EQ(loadResourceTexture("nothere.png"), nullptr);
    EXPECT_EQ(log.count("Could not load texture"), 1);
}

// Decoding ahead must not change what a caller sees. The list includes a missing name, whose
// failure has to surface as a null texture and a single warning in total, not one for the decoding
// and another for the load.
TEST_F(ResourceLookup, PicturesDecodedAheadBecomeTheirTexturesAsBefore) {
    // Decoded directly as the reference for the size check. The test holds this image itself and
    // drops it at the end.
    irr::video::IImage* onTheSpot = decodeResourcePicture("tiny.png");
    ASSERT_NE(onTheSpot, nullptr);
    decodePicturesAhead({"tiny.png", "nothere.png"});
    // Starts as 0 by 0, so if the callback were not run during the load, the comparison with the
    // real size would fail.
    irr::core::dimension2du seen;
    irr::video::ITexture* texture =
        loadResourceTexture("TINY.PNG", [&](irr::video::IImage* picture) { seen = picture->getDimension(); });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(seen, onTheSpot->getDimension()) << "the picture is shown on its way, as when decoded here";
    EXPECT_NE(loadResourceTexture("astzeug1.JPG"), nullptr) << "a picture not decoded ahead";
    EXPECT_EQ(loadResourceTexture("nothere.png"), nullptr);
    EXPECT_EQ(log.count("Could not load texture"), 1);
    finishDecodingAhead();
    onTheSpot->drop();
}

// Looking up each row by its own name and type must lead back to that row's bytes. If two rows
// shared both, the lookup could return only one of them, and the check would fail for the other.
TEST(EmbeddedResources, EveryTableRowIsBuiltIn) {
    // Every embedded entry has a name, a type and bytes; no name appears twice under one type.
    for (std::size_t i = 0; i < embeddedResourceCount; ++i) {
        const ResourceEntry& entry = embeddedResourceEntries[i];
        // Stops the test at a null name, since the following lines print it and look it up.
        ASSERT_NE(entry.name, nullptr);
        EXPECT_GT(entry.end - entry.begin, 0) << entry.name;
        EXPECT_EQ(findResource(entry.name, entry.type).data, entry.begin) << entry.name;
    }
}

TEST_F(ResourceLookup, TheEngineSeesThePicturesOfTheTableInUse) {
    // Engine loaders that take a path (the bitmap font) ask the file system first.
    irr::io::IFileSystem* fileSystem = device->getFileSystem();
    EXPECT_TRUE(fileSystem->existFile("tiny.png"));
    EXPECT_TRUE(fileSystem->existFile("Astzeug1.jpg"));
    EXPECT_FALSE(fileSystem->existFile("music.mp3")) << "not a picture";
    // The device and its file system stay the same while the table is taken away. The picture must
    // vanish at once, so the file system has to consult the current table rather than a list made
    // at set-up.
    useResourceTable(nullptr, 0);
    EXPECT_FALSE(fileSystem->existFile("tiny.png"));
}
