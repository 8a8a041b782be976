/*
 * Reads and writes the "pinfo.xml" that gives a project folder its identity, and holds the tests
 * for a usable project file path and for a folder with a pad. When the file cannot be loaded, a
 * fresh identity is made and written at once, so that the next load can find the same one. A
 * record changed after loading reaches the disk only when its caller saves it.
 */
#include "projects/project_info.h"

#include <wx/xml/xml.h>

#include "platform/file_system.h"
#include "platform/names.h"
#include "platform/uuid.h"
#include "projects/project_store.h"
#include "settings/xml_document_file.h"

bool IsProjectFilePath(const std::string& path) {
    return !path.empty() && path[0] == '/' &&
           (platform::HasExtension(path, ".itx") || platform::HasExtension(path, ".txt"));
}

bool HoldsPadFile(const std::string& folder) {
    // Whatever stands at the pad's name counts: a folder there is a damaged
    // project, whose notes and photos are still the writer's, not debris.
    for (const char* pad : {"/pad.txt", "/pad.rtf"}) {
        if (platform::FileExists(folder + pad) || platform::FolderExists(folder + pad)) {
            return true;
        }
    }
    return false;
}

// Contexts are appended and not cleared first, so the record passed in should be a new one;
// loading twice would list them twice.
void ProjectInfo::LoadProjectInfo(const std::string& folder, const std::string& given_file,
                                  const ProjectStore& store) {
    project_title.clear();
    uuid.clear();
    project_file = given_file;

    std::string file = folder + "/pinfo.xml";
    wxXmlDocument doc;
    if (LoadXmlDocumentFileKeepingDamaged(file, doc) != XmlFileLoad::Loaded) {
        // Missing or damaged: start the project afresh under a new identity.
        uuid = platform::NewUuid();
        project_title = store.NextNewProjectName();
        SaveProjectInfo(folder);
        return;
    }
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext()) {
        std::string name = XmlNodeName(child);
        if (name == "project_title") {
            project_title = XmlNodeText(child);
        } else if (name == "project_file") {
            // The first acceptable path wins: once project_file is set, by the caller or by an
            // earlier element, later ones are passed over.
            if (project_file.empty() && IsProjectFilePath(XmlNodeText(child))) {
                project_file = XmlNodeText(child);
            }
        } else if (name == "uuid") {
            uuid = XmlNodeText(child);
        } else if (name == "contexts") {
            for (const wxXmlNode* c = child->GetChildren(); c; c = c->GetNext()) {
                if (XmlNodeName(c) == "context") {
                    contexts.push_back(XmlNodeText(c));
                }
            }
        }
    }
    // The file is not rewritten here; RecordForWorkingFolder does that when it saves the record.
    if (uuid.empty()) {
        uuid = platform::NewUuid();
    }
    if (project_title.empty()) {
        project_title = store.NextNewProjectName();
    }
}

bool ProjectInfo::SaveProjectInfo(const std::string& folder) const {
    wxXmlDocument doc;
    // The document owns its root and the root owns its children, so nothing here is deleted by
    // hand.
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "project_info");
    doc.SetRoot(root);
    AddXmlTextElement(root, "project_title", project_title);
    AddXmlTextElement(root, "uuid", uuid);
    AddXmlTextElement(root, "project_file", project_file);
    wxXmlNode* list = AddXmlElement(root, "contexts");
    for (const std::string& context : contexts) {
        if (!context.empty()) {
            AddXmlTextElement(list, "context", context);
        }
    }
    return SaveXmlDocumentFile(doc, folder + "/pinfo.xml");
}
