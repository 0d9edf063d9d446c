// SPDX-License-Identifier: MIT
#pragma once

// The embedded resources: every picture and the music are part of the executable. Names are found without
// regard to case; the types ("BILD" pictures, "MP3" music, "ICON" the icon) are kept apart.

#include <irrlicht.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zorvik {

struct ResourceEntry {
    const char* name; // stored name, upper case
    const char* type;
    const unsigned char* begin;
    const unsigned char* end;
};

// The bytes of one resource, valid and unchanged for the whole run. Empty when nothing was found.
struct ResourceBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// The table compiled into the executable (generated from assets/resources.txt).
extern const ResourceEntry embeddedResourceEntries[];
extern const std::size_t embeddedResourceCount;

ResourceBytes findResource(const char* name, const char* type);

// Tests put a table of their own in place of the embedded one; nullptr puts the embedded one back.
void useResourceTable(const ResourceEntry* entries, std::size_t count);

// The table that lookups go to now: the embedded one or a test's.
struct ResourceTable {
    const ResourceEntry* entries;
    std::size_t count;
};
ResourceTable activeResourceTable();

// The embedded picture of that name as decoded, for the caller to drop; null when it is missing or broken.
irr::video::IImage* decodeResourcePicture(const char* name);

// Starts decoding these embedded pictures, and making their mipmaps, in this order on a thread of their own;
// loadResourceTexture takes them from there as it makes their textures, which stay as they were.
void decodePicturesAhead(const std::vector<std::string>& names);

// Waits for that decoding to end and drops the pictures nobody took.
void finishDecodingAhead();

// Decodes the embedded picture of that name through the engine's texture cache: the same name yields the
// same texture. A name that is not embedded gives null and the engine's "Could not load texture" warning.
// inspect, when given, sees the decoded picture before it becomes the texture (not when the cache answers).
irr::video::ITexture* loadResourceTexture(const char* name,
                                          const std::function<void(irr::video::IImage*)>& inspect = nullptr);

} // namespace zorvik
