#pragma once

#include <string>
#include <vector>

#include "projects/project_info.h"

// How projects are filed under the writer's contexts. A context name is
// compared exactly, letter case included: "Essays" and "essays" are two
// contexts.

// Whether one of the project's contexts is `context`.
bool HoldsContext(const ProjectInfo& project, const std::string& context);

// Appends `context` unless the project holds it already.
void FileIntoContext(ProjectInfo& project, const std::string& context);

// Removes the first entry equal to `context`; false when there was none.
bool UnfileFromContext(ProjectInfo& project, const std::string& context);

// The ticks of the filing dialog written back: project i is filed into
// `context` when ticked[i] is set and taken out of it otherwise. The two
// lists are of the same length.
void ApplyContextTicks(const std::vector<ProjectInfo*>& projects, const std::vector<bool>& ticked,
                       const std::string& context);

// Renames the user context `old_name` to `new_name` in the list of user
// contexts (its first entry) and in every project's contexts (every entry).
void RenameContext(std::vector<std::string>& user_contexts,
                   const std::vector<ProjectInfo*>& projects, const std::string& old_name,
                   const std::string& new_name);
