// The file "open_files": the open working folders, the user contexts and
// every project record.
#include <wx/xml/xml.h>

#include <algorithm>

#include "platform/atomic_file.h"
#include "projects/project_info.h"
#include "projects/project_store.h"
#include "settings/xml_document_file.h"

namespace {

// A working folder of this data folder: "file_" and a number, directly in
// it. The folders of the list are loaded, saved into and deleted when their
// project closes (or when they hold no pad at start), so a list naming any
// other folder, damaged or made by hand, is not followed there; the working
// folders it missed are adopted from the data folder instead.
bool IsWorkingFolderOf(const std::string& data_folder, const std::string& dir) {
    const std::string prefix = data_folder + "/file_";
    return dir.size() > prefix.size() && dir.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(dir.begin() + static_cast<std::ptrdiff_t>(prefix.size()), dir.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void ReadOpenFolder(const wxXmlNode* file, const std::string& data_folder,
                    ProjectStore::OpenFiles& open_files) {
    std::string dir;
    std::string uuid;
    for (const wxXmlNode* c = file->GetChildren(); c; c = c->GetNext()) {
        std::string name = XmlNodeName(c);
        if (name == "dir") {
            dir = XmlNodeText(c);
        } else if (name == "uuid") {
            uuid = XmlNodeText(c);
        }
        // "filename" is an older field; it is read past.
    }
    if (IsWorkingFolderOf(data_folder, dir) && !uuid.empty()) {
        open_files[dir] = uuid;
    }
}

void ReadContexts(const wxXmlNode* list, std::vector<std::string>& contexts) {
    for (const wxXmlNode* c = list->GetChildren(); c; c = c->GetNext()) {
        if (XmlNodeName(c) == "context") {
            contexts.push_back(XmlNodeText(c));
        }
    }
}

std::unique_ptr<ProjectInfo> ReadProject(const wxXmlNode* project) {
    auto record = std::make_unique<ProjectInfo>();
    for (const wxXmlNode* c = project->GetChildren(); c; c = c->GetNext()) {
        std::string name = XmlNodeName(c);
        if (name == "title") {
            record->project_title = XmlNodeText(c);
        } else if (name == "uuid") {
            record->uuid = XmlNodeText(c);
        } else if (name == "file") {
            if (IsProjectFilePath(XmlNodeText(c))) {
                record->project_file = XmlNodeText(c);
            }
        } else if (name == "path") {
            record->path = XmlNodeText(c);
        } else if (name == "contexts") {
            ReadContexts(c, record->contexts);
        }
    }
    return record;
}

}  // namespace

void ProjectStore::LoadProjectLists() {
    // Saves cut off by a crash or a full disk leave their temporary files
    // behind; those of another running copy's saves are still held and
    // stay.
    platform::RemoveStaleTemporaries(m_data_folder);
    m_open_files.clear();
    wxXmlDocument doc;
    if (LoadXmlDocumentFileKeepingDamaged(OpenFilesPath(), doc) != XmlFileLoad::Loaded) {
        ScanProjectFolders(nullptr, true);
        return;
    }
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext()) {
        std::string name = XmlNodeName(child);
        if (name == "file") {
            ReadOpenFolder(child, m_data_folder, m_open_files);
        } else if (name == "contexts") {
            ReadContexts(child, m_user_contexts);
        } else if (name == "projects") {
            for (const wxXmlNode* p = child->GetChildren(); p; p = p->GetNext()) {
                if (XmlNodeName(p) == "project") {
                    m_projects.push_back(ReadProject(p));
                }
            }
        }
    }
    AdoptStrayFolders();
    DropLostClosedProjects();
}

bool ProjectStore::SaveProjectLists() const {
    if (m_open_files.empty()) {
        return true;
    }
    wxXmlDocument doc;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "open_files");
    doc.SetRoot(root);
    for (const auto& [dir, uuid] : m_open_files) {
        wxXmlNode* file = AddXmlElement(root, "file");
        AddXmlTextElement(file, "dir", dir);
        AddXmlTextElement(file, "uuid", uuid);
    }
    wxXmlNode* contexts = AddXmlElement(root, "contexts");
    for (const std::string& context : m_user_contexts) {
        AddXmlTextElement(contexts, "context", context);
    }
    wxXmlNode* projects = AddXmlElement(root, "projects");
    for (const auto& record : m_projects) {
        if (record->uuid.empty()) {
            continue;
        }
        wxXmlNode* project = AddXmlElement(projects, "project");
        AddXmlTextElement(project, "title", record->project_title);
        AddXmlTextElement(project, "file", record->project_file);
        AddXmlTextElement(project, "path", record->path);
        AddXmlTextElement(project, "uuid", record->uuid);
        wxXmlNode* list = AddXmlElement(project, "contexts");
        for (const std::string& context : record->contexts) {
            AddXmlTextElement(list, "context", context);
        }
    }
    return SaveXmlDocumentFile(doc, OpenFilesPath());
}
