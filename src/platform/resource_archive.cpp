// SPDX-License-Identifier: MIT
#include "platform/resource_archive.h"

#include "platform/resources.h"

namespace zorvik {
namespace {

// Presents the embedded pictures to Irrlicht as a read-only archive whose files read the resource
// bytes in place. Opening by name goes through findResource; opening by index first turns the
// index into a name through the list. That list is built on first use and rebuilt once the active
// table changes, so a list pointer or an index holds only until then.
class ResourceArchive : public irr::io::IFileArchive {
  public:
    // Not grabbed: the file system owns this archive, and a counted reference back would keep both
    // alive.
    explicit ResourceArchive(irr::io::IFileSystem* files) : fileSystem(files) {}
    ~ResourceArchive() override {
        if (fileList)
            fileList->drop();
    }

    irr::io::IReadFile* createAndOpenFile(const irr::io::path& filename) override {
        const ResourceBytes bytes = findResource(filename.c_str(), "BILD");
        if (!bytes)
            return nullptr;
        // The closing false leaves the bytes with the resource table, so dropping the file does
        // not free them.
        return fileSystem->createMemoryReadFile(const_cast<unsigned char*>(bytes.data),
                                                static_cast<irr::s32>(bytes.size), filename, false);
    }

    irr::io::IReadFile* createAndOpenFile(irr::u32 index) override {
        const irr::io::IFileList* list = getFileList();
        if (index >= list->getFileCount())
            return nullptr;
        // Goes by name because sorting can make list positions differ from table positions.
        return createAndOpenFile(list->getFileName(index));
    }

    // Lists the pictures of the table that lookups go to now, so the engine's existence checks agree with
    // what createAndOpenFile serves when a test swaps the table.
    const irr::io::IFileList* getFileList() const override {
        const ResourceTable table = activeResourceTable();
        // A table is recognised by its address and count alone, not by its contents.
        if (!fileList || table.entries != listedEntries || table.count != listedCount) {
            if (fileList)
                fileList->drop();
            fileList = fileSystem->createEmptyFileList("", true, true);
            for (std::size_t i = 0; i < table.count; ++i) {
                const ResourceEntry& entry = table.entries[i];
                if (entry.name && irr::core::stringc(entry.type) == "BILD")
                    fileList->addItem(entry.name, 0, static_cast<irr::u32>(entry.end - entry.begin), false,
                                      i);
            }
            // Irrlicht finds names in the list by binary search, which needs sorted items.
            fileList->sort();
            listedEntries = table.entries;
            listedCount = table.count;
        }
        return fileList;
    }

  private:
    irr::io::IFileSystem* fileSystem;
    mutable irr::io::IFileList* fileList = nullptr;
    mutable const ResourceEntry* listedEntries = nullptr;
    mutable std::size_t listedCount = 0;
};

} // namespace

void addResourceArchive(irr::IrrlichtDevice* device) {
    irr::io::IFileSystem* fileSystem = device->getFileSystem();
    irr::io::IFileArchive* archive = new ResourceArchive(fileSystem);
    // The file system takes the reference without grabbing.
    fileSystem->addFileArchive(archive);
}

} // namespace zorvik
