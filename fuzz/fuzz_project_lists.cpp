// The project lists ("open_files" of the data folder): any bytes read into
// the lists without writing anywhere but that file and its damaged copy,
// and lists that were read are written and read back unchanged. "$DATA" in
// the input stands for the data folder's path.
#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "projects/project_store.h"
#include "settings/preferences.h"

namespace {

// The records the file keeps: those with an identifier.
bool SameProjects(const ProjectStore::ProjectList& a, const ProjectStore::ProjectList& b) {
    std::vector<const ProjectInfo*> kept_a;
    std::vector<const ProjectInfo*> kept_b;
    for (const auto& record : a) {
        if (!record->uuid.empty()) {
            kept_a.push_back(record.get());
        }
    }
    for (const auto& record : b) {
        if (!record->uuid.empty()) {
            kept_b.push_back(record.get());
        }
    }
    if (kept_a.size() != kept_b.size()) {
        return false;
    }
    for (size_t i = 0; i < kept_a.size(); ++i) {
        const ProjectInfo& x = *kept_a[i];
        const ProjectInfo& y = *kept_b[i];
        if (x.project_title != y.project_title || x.uuid != y.uuid ||
            x.project_file != y.project_file || x.path != y.path || x.contexts != y.contexts) {
            return false;
        }
    }
    return true;
}

// The list's text with every "$DATA" made the data folder's path, so that
// inputs can name its working folders: the list follows no other folder.
std::string WithDataFolder(std::string_view text, const std::string& folder) {
    static constexpr std::string_view kMark = "$DATA";
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(kMark); at != std::string_view::npos; at = text.find(kMark, from)) {
        out.append(text.substr(from, at - from));
        out += folder;
        from = at + kMark.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer wx;
    fuzz::Require(wx.IsOk(), "wxWidgets starts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = fuzz::ScratchFolder() + "/data";
    std::filesystem::create_directories(folder);
    fuzz::EmptyFolder(folder);
    fuzz::WriteBytes(folder + "/open_files", WithDataFolder(fuzz::AsText(data, size), folder));

    Preferences notify;
    ProjectStore store(folder, notify);
    store.LoadProjectLists();
    for (const fuzz::TreeEntry& entry : fuzz::TreeBelow(folder)) {
        fuzz::Require(entry.path == "open_files" || entry.path == "open_files_bad.xml",
                      "reading the lists writes nothing but their file");
    }
    if (store.OpenFolders().empty()) {
        return 0;  // lists without an open folder are never written
    }
    fuzz::Require(store.SaveProjectLists(), "lists that were read can be written");
    ProjectStore again(folder, notify);
    again.LoadProjectLists();
    fuzz::Require(again.OpenFolders() == store.OpenFolders(), "the open folders read back");
    fuzz::Require(again.UserContexts() == store.UserContexts(), "the contexts read back");
    fuzz::Require(SameProjects(again.Projects(), store.Projects()), "the projects read back");
    return 0;
}
