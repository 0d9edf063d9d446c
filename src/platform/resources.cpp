// SPDX-License-Identifier: MIT
#include "platform/resources.h"

#include "platform/decoding_queue.h"
#include "platform/globals.h"
#include "platform/mipmaps.h"

#include <memory>
#include <strings.h>

namespace zorvik {
namespace {

const ResourceEntry* activeEntries = nullptr;
std::size_t activeCount = 0;

// The pictures being decoded ahead, while there are any.
std::unique_ptr<DecodingQueue> ahead;

irr::video::IImage* decodeNow(const char* name) {
    const ResourceBytes bytes = findResource(name, "BILD");
    if (!bytes || bytes.size == 0)
        return nullptr;
    irr::io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(
        const_cast<unsigned char*>(bytes.data), static_cast<irr::s32>(bytes.size), name, false);
    irr::video::IImage* picture = driver->createImageFromFile(file);
    file->drop();
    return picture;
}

// The engine's JPEG loader keeps the name of the file it reads in a variable of its own, so pictures are
// decoded on one thread at a time: a picture not decoded ahead waits until that decoding has ended.
DecodedPicture decoded(const char* name) {
    if (ahead && ahead->holds(name))
        return ahead->take(name);
    if (ahead)
        ahead->finish();
    return {decodeNow(name), {}};
}

} // namespace

void useResourceTable(const ResourceEntry* entries, std::size_t count) {
    activeEntries = entries;
    activeCount = entries ? count : 0;
}

ResourceTable activeResourceTable() {
    if (activeEntries)
        return {activeEntries, activeCount};
    return {embeddedResourceEntries, embeddedResourceCount};
}

ResourceBytes findResource(const char* name, const char* type) {
    const ResourceTable table = activeResourceTable();
    if (!name || !type)
        return {};
    for (std::size_t i = 0; i < table.count; ++i) {
        const ResourceEntry& entry = table.entries[i];
        if (strcasecmp(entry.name, name) == 0 && strcasecmp(entry.type, type) == 0)
            return {entry.begin, static_cast<std::size_t>(entry.end - entry.begin)};
    }
    return {};
}

irr::video::IImage* decodeResourcePicture(const char* name) {
    if (ahead)
        ahead->finish();
    return decodeNow(name);
}

void decodePicturesAhead(const std::vector<std::string>& names) {
    ahead.reset();
    ahead = std::make_unique<DecodingQueue>(names, [](const std::string& name) {
        DecodedPicture made{decodeNow(name.c_str()), {}};
        if (made.picture)
            made.levels = pictureLevels(driver, made.picture);
        return made;
    });
}

void finishDecodingAhead() {
    ahead.reset();
}

irr::video::ITexture* loadResourceTexture(const char* name,
                                          const std::function<void(irr::video::IImage*)>& inspect) {
    const ResourceBytes bytes = findResource(name, "BILD");
    if (!bytes || bytes.size == 0) {
        // The engine's own image probes seek relative to the end of the file and read before the start of
        // one shorter than their footer, so a missing picture never reaches them; the warning is the one the
        // engine gives for any picture it cannot load.
        device->getLogger()->log("Could not load texture", name ? name : "", irr::ELL_WARNING);
        return nullptr;
    }
    if (irr::video::ITexture* known = driver->findTexture(name))
        return known;
    DecodedPicture made = decoded(name);
    irr::video::IImage* picture = made.picture;
    if (picture && inspect)
        inspect(picture);
    std::vector<irr::u32>* levels = made.levels.empty() ? nullptr : &made.levels;
    irr::video::ITexture* texture = picture ? addPictureTexture(driver, name, picture, levels) : nullptr;
    if (picture)
        picture->drop();
    // The engine's own messages for a picture it loads or cannot load.
    if (texture)
        device->getLogger()->log("Loaded texture", name, irr::ELL_INFORMATION);
    else
        device->getLogger()->log("Could not load texture", name, irr::ELL_WARNING);
    return texture;
}

} // namespace zorvik
