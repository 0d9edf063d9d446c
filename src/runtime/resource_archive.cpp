/*
 * Lets the engine open the program's embedded pictures by file name, as if they lay in an archive
 * on disk. The constructor lists the named BILD entries, and opening one finds its bytes through
 * findResource and wraps them in a memory file, without copying.
 */
#include "runtime/resource_archive.h"

#include "runtime/resources.h"

namespace zorvik {
namespace {

class ResourceArchive : public irr::io::IFileArchive {
  public:
    explicit ResourceArchive(irr::io::IFileSystem* fileSystem)
        : fileSystem(fileSystem), fileList(fileSystem->createEmptyFileList("", true, true)) {
        for (std::size_t i = 0; i < embeddedResourceCount; ++i) {
            const ResourceEntry& entry = embeddedResourceEntries[i];
            if (entry.name && irr::core::stringc(entry.type) == "BILD")
                fileList->addItem(entry.name, 0, static_cast<irr::u32>(entry.end - entry.begin), false, i);
        }
        // The engine's file list searches by bisection, so it is sorted once all names are in.
        fileList->sort();
    }
    ~ResourceArchive() override { fileList->drop(); }

    irr::io::IReadFile* createAndOpenFile(const irr::io::path& filename) override {
        const ResourceBytes bytes = findResource(filename.c_str(), "BILD");
        if (!bytes)
            return nullptr;
        // The final false keeps the reader from freeing the bytes, which belong to the resource
        // table.
        return fileSystem->createMemoryReadFile(const_cast<unsigned char*>(bytes.data),
                                                static_cast<irr::s32>(bytes.size), filename, false);
    }

    irr::io::IReadFile* createAndOpenFile(irr::u32 index) override {
        if (index >= fileList->getFileCount())
            return nullptr;
        // Sorting has changed the order, so an index here is a place in the list, not in the
        // resource table; going by name avoids mixing them up.
        return createAndOpenFile(fileList->getFileName(index));
    }

    const irr::io::IFileList* getFileList() const override { return fileList; }

  private:
    // Borrowed, not grabbed: the file system holds this archive, and a reference back would keep
    // both alive.
    irr::io::IFileSystem* fileSystem;
    irr::io::IFileList* fileList;
};

} // namespace

void addResourceArchive(irr::IrrlichtDevice* device) {
    irr::io::IFileSystem* fileSystem = device->getFileSystem();
    irr::io::IFileArchive* archive = new ResourceArchive(fileSystem);
    // The file system takes the reference without grabbing.
    fileSystem->addFileArchive(archive);
}

} // namespace zorvik
