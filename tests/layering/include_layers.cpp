/*
 * Checks the #include lines of a source tree against a Markdown table that lists, for each folder,
 * the folders it may use. ReadLayerTable() turns the text into a map, FindCircle() searches that
 * map for folders that use each other in a loop, and ForbiddenIncludes() and FoldersOutsideTable()
 * walk the files on disk and hold them against it. Both walks give a file to the longest table
 * folder containing it, so a nested folder with its own row is judged by that row alone.
 */
#include "tests/layering/include_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {
namespace {

// Starts after the leading bar and stores a cell only when its closing bar is met, so text after
// the last bar is dropped. "| a | b |" gives " a " and " b ", with their spaces.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

// The `name/` spans of a cell, without the slash.
std::vector<std::string> FolderNames(const std::string& cell) {
    std::vector<std::string> names;
    std::size_t at = 0;
    // From "`store/`, `wx`, `tests/support/`" this takes "store" and "tests/support"; "wx" has no
    // slash and is passed over. A backtick without a partner ends the search.
    while ((at = cell.find('`', at)) != std::string::npos) {
        std::size_t end = cell.find('`', at + 1);
        if (end == std::string::npos) {
            break;
        }
        std::string name = cell.substr(at + 1, end - at - 1);
        if (!name.empty() && name.back() == '/') {
            name.pop_back();
            names.push_back(name);
        }
        at = end + 1;
    }
    return names;
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// The table folder a file belongs to, and whether it is one of that
// folder's tests.
std::string OwningFolder(const std::string& relative, const LayerTable& table, bool& is_test) {
    is_test = false;
    std::string best;
    for (const auto& [folder, uses] : table) {
        // The slash belongs to the comparison, so "store" matches "store/mood.h" but not
        // "storeroom/a.h". Of several matches the longest wins, whatever the order of the table.
        if (relative.compare(0, folder.size() + 1, folder + "/") == 0 &&
            folder.size() > best.size()) {
            best = folder;
        }
    }
    if (!best.empty()) {
        // Only a "tests" folder directly inside the owning folder counts: for "store" that is
        // "store/tests/a.cpp", not "store/x/tests/a.cpp".
        is_test = relative.compare(best.size() + 1, 6, "tests/") == 0;
    }
    return best;
}

// The table folder a header path names: the longest table folder it starts
// with, else its first component.
std::string NamedFolder(const std::string& header, const LayerTable& table) {
    std::string best;
    for (const auto& [folder, uses] : table) {
        if (header.compare(0, folder.size() + 1, folder + "/") == 0 &&
            folder.size() > best.size()) {
            best = folder;
        }
    }
    // A folder the table does not know still gets a name, so an include of it is reported instead
    // of slipping through.
    return best.empty() ? header.substr(0, header.find('/')) : best;
}

}  // namespace

// On failure the table comes back empty and `error` says why; on success `error` is left
// untouched, so the caller should pass it in empty.
LayerTable ReadLayerTable(const std::string& markdown, std::string& error) {
    LayerTable table;
    std::istringstream lines(markdown);
    std::string line;
    // -1 means that no header with "May use" has been seen in the current table; rows are read as
    // data only after one has.
    int uses_column = -1;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '|') {
            // Only a table that gave at least one folder ends the reading. After any other table
            // the column is forgotten, and the search goes on further down.
            if (uses_column >= 0 && !table.empty()) {
                break;  // the table ended
            }
            uses_column = -1;
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (uses_column < 0) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].find("May use") != std::string::npos) {
                    uses_column = static_cast<int>(i);
                }
            }
            continue;
        }
        if (static_cast<int>(cells.size()) <= uses_column) {
            continue;
        }
        const std::vector<std::string> folders = FolderNames(cells[0]);
        if (folders.empty()) {
            continue;  // the line under the header
        }
        // A row may name several folders in its first cell; each gets an entry with the same set
        // of uses.
        for (const std::string& folder : folders) {
            if (table.count(folder) != 0) {
                error = "the layer table names " + folder + "/ twice";
                return {};
            }
            const std::vector<std::string> uses = FolderNames(cells[uses_column]);
            table[folder] = std::set<std::string>(uses.begin(), uses.end());
        }
    }
    if (table.empty()) {
        error = "no table with a \"May use\" column";
    }
    return table;
}

// Searches depth first and returns the first circle found, with its starting folder repeated at
// the end, or nothing. If a uses b, b uses c and c uses b, the path is a, b, c when b turns up
// again, and the result is b, c, b.
std::vector<std::string> FindCircle(const LayerTable& table) {
    std::map<std::string, int> state;  // 1: on the current path, 2: done
    std::vector<std::string> path;
    std::vector<std::string> circle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        auto row = table.find(folder);
        if (row != table.end()) {
            for (const std::string& used : row->second) {
                // Looking up a folder not seen before adds it with state 0, meaning not visited.
                // Folders that are used but have no row are visited too and simply end there.
                if (state[used] == 1) {
                    auto from = std::find(path.begin(), path.end(), used);
                    circle.assign(from, path.end());
                    circle.push_back(used);
                    return true;
                }
                if (state[used] == 0 && visit(used)) {
                    return true;
                }
            }
        }
        path.pop_back();
        // Reached only when nothing below the folder led to a circle, so later paths can skip it
        // and each folder is visited once.
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, uses] : table) {
        if (state[folder] == 0 && visit(folder)) {
            return circle;
        }
    }
    return {};
}

std::vector<Include> ForbiddenIncludes(const std::string& root, const LayerTable& table) {
    std::vector<Include> forbidden;
    for (const auto& [folder, uses] : table) {
        const fs::path top = fs::path(root) / folder;
        // A row for a folder that is not on disk is no error here.
        if (!fs::is_directory(top)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) {
                continue;
            }
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            bool is_test = false;
            if (OwningFolder(relative, table, is_test) != folder) {
                continue;  // a folder of the table nested in this one checks it
            }
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                const std::size_t hash = text.find_first_not_of(" \t");
                if (hash == std::string::npos || text.compare(hash, 8, "#include") != 0) {
                    continue;
                }
                const std::size_t open = text.find('"', hash);
                const std::size_t close =
                    open == std::string::npos ? open : text.find('"', open + 1);
                if (close == std::string::npos) {
                    continue;  // a system header
                }
                const std::string header = text.substr(open + 1, close - open - 1);
                // A bare file name gives no folder to look up in the table.
                if (header.find('/') == std::string::npos) {
                    continue;
                }
                const std::string named = NamedFolder(header, table);
                // A folder may include its own headers without listing itself, and its tests may
                // use "tests/support" without the row saying so.
                const bool allowed = named == folder || uses.count(named) != 0 ||
                                     (is_test && named == "tests/support");
                if (!allowed) {
                    forbidden.push_back({relative, number, header});
                }
            }
        }
    }
    return forbidden;
}

std::vector<std::string> FoldersOutsideTable(const std::string& root, const LayerTable& table) {
    std::vector<std::string> outside;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        // Passes over files lying directly in the root, hidden folders, and names starting with
        // "build", such as "build-debug".
        if (!top.is_directory() || name[0] == '.' || name.compare(0, 5, "build") == 0) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) {
                continue;
            }
            bool is_test = false;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (OwningFolder(relative, table, is_test).empty()) {
                outside.push_back(fs::relative(entry.path().parent_path(), root).generic_string());
                // One finding is enough for a top-level folder, so the result holds at most one
                // entry for each: the folder of the first uncovered file met, which may lie
                // deeper, as in "tools/gen".
                break;
            }
        }
    }
    return outside;
}

}  // namespace layering
