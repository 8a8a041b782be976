// Filing projects under contexts: the filing dialog's ticks written back and
// a context renamed everywhere.
#include "projects/context_filing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Contexts = std::vector<std::string>;

// Only the contexts are set; the other fields keep their defaults.
ProjectInfo Project(Contexts contexts) {
    ProjectInfo project;
    project.contexts = std::move(contexts);
    return project;
}

// One project, one tick for the context "Essays", and the contexts expected afterwards, in order;
// `what` is printed when the case fails.
struct TickCase {
    const char* what;
    Contexts before;
    bool ticked;
    Contexts after;
};

class ApplyTicksTest : public testing::TestWithParam<TickCase> {};

TEST_P(ApplyTicksTest, WritesTheTickIntoTheContexts) {
    const TickCase& c = GetParam();
    ProjectInfo project = Project(c.before);
    // The ticks run parallel to the projects, one flag for the project at the same place, and the
    // record is changed through its pointer.
    ApplyContextTicks({&project}, {c.ticked}, "Essays");
    EXPECT_EQ(project.contexts, c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTicksTest,
    testing::Values(
        TickCase{"ticked, not yet filed: appended", {"Poems"}, true, {"Poems", "Essays"}},
        TickCase{"ticked, filed already: no second entry",
                 {"Essays", "Poems"},
                 true,
                 {"Essays", "Poems"}},
        TickCase{"unticked, filed: taken out", {"Poems", "Essays"}, false, {"Poems"}},
        TickCase{"unticked, filed twice: only the first entry goes",
                 {"Essays", "Poems", "Essays"},
                 false,
                 {"Poems", "Essays"}},
        TickCase{"unticked, not filed: unchanged", {"Poems"}, false, {"Poems"}},
        TickCase{"another letter case is another context: ticked adds the exact name",
                 {"essays"},
                 true,
                 {"essays", "Essays"}},
        TickCase{"another letter case is another context: unticked keeps it",
                 {"ESSAYS"},
                 false,
                 {"ESSAYS"}}));

// Two unticked projects lose "Essays" and two ticked ones hold it afterwards: c already had it and
// stays as it was, d starts with no context and gets it.
TEST(ApplyContextTicks, TakesSeveralProjectsOutAtOnceAndLeavesOthersAlone) {
    ProjectInfo a = Project({"Essays"});
    ProjectInfo b = Project({"Poems", "Essays"});
    ProjectInfo c = Project({"Essays", "Letters"});
    ProjectInfo d = Project({});
    ApplyContextTicks({&a, &b, &c, &d}, {false, false, true, true}, "Essays");
    EXPECT_EQ(a.contexts, Contexts{});
    EXPECT_EQ(b.contexts, Contexts{"Poems"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(c.contexts, (Contexts{"Essays", "Letters"}));
    EXPECT_EQ(d.contexts, Contexts{"Essays"});
}

TEST(ApplyContextTicks, NoProjectsChangesNothing) {
    ApplyContextTicks({}, {}, "Essays");
}

// The renamed entry keeps its place in the list. A project holding the name twice has both entries
// renamed, while unticking takes out only the first; "essays" in small letters is another context
// and stays.
TEST(RenameContext, RenamesTheListEntryAndEveryProjectEntry) {
    Contexts user_contexts{"Poems", "Essays", "Letters"};
    ProjectInfo a = Project({"Essays"});
    ProjectInfo b = Project({"Poems", "Essays", "Essays"});
    ProjectInfo c = Project({"essays"});
    RenameContext(user_contexts, {&a, &b, &c}, "Essays", "Articles");
    EXPECT_EQ(user_contexts, (Contexts{"Poems", "Articles", "Letters"}));
    EXPECT_EQ(a.contexts, Contexts{"Articles"});
    EXPECT_EQ(b.contexts, (Contexts{"Poems", "Articles", "Articles"}));
    EXPECT_EQ(c.contexts, Contexts{"essays"});
}

TEST(UnfileFromContext, SaysWhetherAnEntryWent) {
    ProjectInfo project = Project({"Essays"});
    EXPECT_TRUE(UnfileFromContext(project, "Essays"));
    // The first call took the only entry, so the second finds none and answers false.
    EXPECT_FALSE(UnfileFromContext(project, "Essays"));
    EXPECT_FALSE(HoldsContext(project, "Essays"));
}

}  // namespace
