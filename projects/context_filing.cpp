/*
 * Edits the context names stored in each project, and the user's own list when a context is
 * renamed. FileIntoContext checks through HoldsContext before appending, so repeating it changes
 * nothing, and ApplyContextTicks turns each tick into one filing or unfiling call.
 */
#include "projects/context_filing.h"

#include <algorithm>

bool HoldsContext(const ProjectInfo& project, const std::string& context) {
    return std::find(project.contexts.begin(), project.contexts.end(), context) !=
           project.contexts.end();
}

void FileIntoContext(ProjectInfo& project, const std::string& context) {
    if (!HoldsContext(project, context)) {
        project.contexts.push_back(context);
    }
}

bool UnfileFromContext(ProjectInfo& project, const std::string& context) {
    auto found = std::find(project.contexts.begin(), project.contexts.end(), context);
    if (found == project.contexts.end()) {
        return false;
    }
    project.contexts.erase(found);
    return true;
}

void ApplyContextTicks(const std::vector<ProjectInfo*>& projects, const std::vector<bool>& ticked,
                       const std::string& context) {
    // Stopping at the shorter list keeps both indexes in range; projects beyond it stay as they
    // are.
    const std::size_t count = std::min(projects.size(), ticked.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (ticked[i]) {
            FileIntoContext(*projects[i], context);
        } else {
            // Unticked projects that never held the context are unaffected, so the result can be
            // ignored.
            UnfileFromContext(*projects[i], context);
        }
    }
}

void RenameContext(std::vector<std::string>& user_contexts,
                   const std::vector<ProjectInfo*>& projects, const std::string& old_name,
                   const std::string& new_name) {
    auto found = std::find(user_contexts.begin(), user_contexts.end(), old_name);
    if (found != user_contexts.end()) {
        *found = new_name;
    }
    // Runs even when the user list had no such entry, so the projects are renamed regardless.
    for (ProjectInfo* project : projects) {
        std::replace(project->contexts.begin(), project->contexts.end(), old_name, new_name);
    }
}
