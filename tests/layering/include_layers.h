#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The one-way layering of the source folders: which folder's code may include
// which other folders' headers. The README's layout table is the one place
// the rule is written; these functions read it and hold the tree to it.
namespace layering {

// Each folder ("platform", "tests/support", ...) and the folders it may use.
using LayerTable = std::map<std::string, std::set<std::string>>;

// Reads the rows of the table whose header has a "May use" column: the first
// cell names the folder, the "May use" cell the folders it may include, each
// in backticks with a trailing slash. Empty, with `error` set, when no such
// table is found or a row names a folder twice.
LayerTable ReadLayerTable(const std::string& markdown, std::string& error);

// A path of folders that leads from a folder back to itself, the first
// folder repeated at the end; empty when the table runs one way.
std::vector<std::string> FindCircle(const LayerTable& table);

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string header;  // as written between the quotes
};

// Every `#include "folder/..."` under the table's folders that the table does
// not allow. A folder's own tests ("desk/tests/") may also use the test
// support. Headers named without a folder are the including folder's own.
std::vector<Include> ForbiddenIncludes(const std::string& root, const LayerTable& table);

// Top-level folders of `root` holding C++ sources that the table does not
// name (build trees, whose names start with "build", and hidden folders
// aside): code there would escape the rule.
std::vector<std::string> FoldersOutsideTable(const std::string& root, const LayerTable& table);

}  // namespace layering
