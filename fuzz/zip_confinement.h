#pragma once

#include <string>

namespace fuzz {

// A scratch place for one archive and the folder it unpacks into. The folder
// lies a few levels down, so that an entry that climbs out of it lands in a
// folder of the place, where Check() sees it, and not elsewhere on the disk.
class ZipConfinement {
  public:
    ZipConfinement();

    // The archive's path, beside the chain of folders.
    const std::string& Archive() const { return m_archive; }
    // The folder the archive unpacks into.
    const std::string& Target() const { return m_target; }

    // Back to the archive and the empty chain of folders.
    void Reset() const;

    // Stops the program unless everything the unpacking made lies inside the
    // target and no link was made there.
    void Check() const;

  private:
    std::string m_place;
    std::string m_archive;
    std::string m_target;
};

}  // namespace fuzz
