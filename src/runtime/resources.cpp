#include "runtime/resources.h"

#include "runtime/globals.h"

#include <strings.h>

namespace zorvik {
namespace {

const ResourceEntry* activeEntries = nullptr;
std::size_t activeCount = 0;

// Handed to the engine for a name that finds nothing: an empty memory file then fails to decode cleanly.
const unsigned char noBytes[1] = {0};

} // namespace

void useResourceTable(const ResourceEntry* entries, std::size_t count) {
    activeEntries = entries;
    activeCount = entries ? count : 0;
}

ResourceBytes findResource(const char* name, const char* type) {
    const ResourceEntry* entries = activeEntries ? activeEntries : embeddedResourceEntries;
    const std::size_t count = activeEntries ? activeCount : embeddedResourceCount;
    if (!name || !type)
        return {};
    for (std::size_t i = 0; i < count; ++i) {
        const ResourceEntry& entry = entries[i];
        if (strcasecmp(entry.name, name) == 0 && strcasecmp(entry.type, type) == 0)
            return {entry.begin, static_cast<std::size_t>(entry.end - entry.begin)};
    }
    return {};
}

irr::video::ITexture* loadResourceTexture(const char* name) {
    irr::io::IFileSystem* fileSystem = device->getFileSystem();
    const ResourceBytes bytes = findResource(name, "BILD");
    irr::io::IReadFile* file =
        fileSystem->createMemoryReadFile(const_cast<unsigned char*>(bytes ? bytes.data : noBytes),
                                         static_cast<irr::s32>(bytes.size), name, false);
    irr::video::ITexture* texture = driver->getTexture(file);
    file->drop();
    return texture;
}

} // namespace zorvik
