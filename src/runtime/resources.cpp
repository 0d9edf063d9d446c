/*
 * Finds resources by name and type in one active table, which is the embedded one unless another
 * has been set, and turns pictures from it into textures. The table and its bytes are used in
 * place, so a table that is set must outlive its use.
 */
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

// Null entries bring the embedded table back, whatever the count; a table that isn't null but has
// count 0 hides it and finds nothing.
void useResourceTable(const ResourceEntry* entries, std::size_t count) {
    activeEntries = entries;
    activeCount = entries ? count : 0;
}

ResourceTable activeResourceTable() {
    if (activeEntries)
        return {activeEntries, activeCount};
    return {embeddedResourceEntries, embeddedResourceCount};
}

// Name and type must both match, ignoring case, and the first match wins. The end pointer lies one
// past the last byte, so the difference is the size.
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

// Uses the global device and driver, so setUpDevice has to run first.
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
