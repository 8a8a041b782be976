// The list of a folder of the paper tree ("folders.xml"): any bytes read as
// a list of entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "text/paper_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::ScratchFolder() + "/";
    fuzz::WriteBytes(folder + "folders.xml", fuzz::AsText(data, size));
    size_t text = 0;
    for (const PaperFolderEntry& entry : ReadPaperFolder(folder)) {
        text += entry.name.size() + entry.desc.size() + entry.sub_folder.size() + entry.file.size();
    }
    fuzz::Require(text <= size, "the entries hold no more text than the file");
    return 0;
}
