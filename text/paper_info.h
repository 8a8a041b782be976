#pragma once

#include <string>
#include <vector>

// A kind of writing paper: its size and margins in millimetres, how many
// ruled lines it has and whether they show, and the caret position saved
// with a project. The program acts on `lines` and `visible_lines`; the other
// fields are kept and written back as read.
struct PaperInfo {
    int width_mm = 0;
    int height_mm = 0;
    bool visible_lines = true;
    std::string name;
    std::string desc;
    int lines = 0;
    int margin_left = 0;
    int margin_right = 0;
    int margin_top = 0;
    int margin_bottom = 0;
    int caret_para = -1;  // -1: unknown
    int caret_char = -1;

    // Reads a paper file ("paper.xml" or one of the shipped papers). The
    // caret is forgotten first and taken only when both of its values are
    // there. A missing file, one without a whole "paper" element, and one
    // whose sizes no paper has (each side 10 to 1000 mm, 1 to 10,000
    // lines) leave the other fields as they were; false then.
    bool read_paper(const std::string& path);

    // Writes every field; false when the file could not be written.
    bool write_paper(const std::string& path) const;
};

// One entry of a folder of the paper tree, as its "folders.xml" lists it.
struct PaperFolderEntry {
    std::string name;
    std::string desc;
    std::string sub_folder;  // a folder entry's sub-folder name, else empty
    std::string file;        // a paper entry's file name, else empty

    bool IsFolder() const { return !sub_folder.empty(); }
};

// The entries of a paper folder (its path ends with "/"): every complete
// folder entry, then every complete paper entry. Empty when "folders.xml" is
// missing or unreadable.
std::vector<PaperFolderEntry> ReadPaperFolder(const std::string& folder);
