// Project files and notebooks as they arrive: any bytes written as an
// archive and unpacked into a folder. Nothing may land outside that folder
// and no link may be made, whatever the archive holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "fuzz/zip_confinement.h"
#include "projects/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ZipConfinement place;
    place.Reset();
    fuzz::WriteBytes(place.Archive(), fuzz::AsText(data, size));
    UnpackArchive(place.Archive(), place.Target());
    place.Check();
    return 0;
}
