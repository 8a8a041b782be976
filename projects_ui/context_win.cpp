/*
 * Shows a floating frame with the contexts on the left, the projects of the chosen context on the
 * right, the current project's title above and small buttons around them. The preferences
 * "context" and "user_context" say what is listed. Most actions change the store or the
 * preferences and then call NotifyPrefsUsers, which comes back through PrefsChanged and rebuilds
 * both lists. Saving, opening and closing projects is left to the host. Project rows carry plain
 * pointers to store records, so a forgotten record must outlive the rows that show it. An in-place
 * editor that is hidden first loses its text; one that loses the focus commits it.
 */
#include "projects_ui/context_win.h"

#include <wx/dcbuffer.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/tile_picture.h"
#include "projects/context_filing.h"
#include "projects_ui/edit_context_projects.h"
#include "projects_ui/projects_window_host.h"
#include "store/app_store.h"
#include "widgets/image_button.h"
#include "widgets/label_box.h"
#include "widgets/list_view.h"
#include "widgets/scroll_bar.h"

namespace {

// wxFRAME_FLOAT_ON_PARENT keeps the frame above its parent and needs a parent that is not null.
const long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN |
                    wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT;
const wxSize kClientSize(300, 200);
const wxColour kBlue(56, 117, 215);
constexpr int kRowHeight = ListView::kRowHeight;
// Out of 255, so the dialog is about 94 percent opaque.
constexpr int kDialogOpacity = 240;

struct ButtonSpec {
    int id;
    const char* texture;
    const char* tooltip;
};
// The constructor makes one button from each row. A new id also needs a case in ButtonPosition, or
// it lands on the default place, and one in ButtonPressed, or it does nothing.
const ButtonSpec kButtons[] = {
    {ContextWin::kCloseProject, "xclose", "Close Current Active Project"},
    {ContextWin::kEditProjectTitle, "edit", "Edit Project Name"},
    {ContextWin::kNewContext, "plus", "New Context"},
    {ContextWin::kRemoveContext, "minus", "Remove Context"},
    {ContextWin::kEditContextName, "edit", "Edit Context Name"},
    {ContextWin::kAddProjectsToContext, "plus", "Add a Project to Context"},
    {ContextWin::kRemoveProjectFromContext, "minus", "Remove Current Project from Context"},
};

// Where a button lies in a client area of width w and height h.
wxPoint ButtonPosition(int id, int w, int h) {
    // In the first client area of 300 by 200 the close button lies at (282, 5), the title's edit
    // button at (267, 5) and the lower buttons at y 185. The two for projects start at x 101 and
    // 116, just right of the third that the contexts take.
    switch (id) {
        case ContextWin::kCloseProject:
            return {w - 18, 5};
        case ContextWin::kEditProjectTitle:
            return {w - 33, 5};
        case ContextWin::kNewContext:
            return {1, h - 15};
        case ContextWin::kRemoveContext:
            return {16, h - 15};
        case ContextWin::kEditContextName:
            return {31, h - 15};
        case ContextWin::kAddProjectsToContext:
            return {w / 3 + 1, h - 15};
        // This is the place of kRemoveProjectFromContext.
        default:
            return {w / 3 + 16, h - 15};
    }
}

// The face of the in-place editors: the face the labels and rows are
// drawn in.
wxFont EditorFont() {
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Verdana");
}

wxString RightTrimmed(const wxString& text) {
    // Trim changes the string it is called on, hence the copy. Leading blanks stay; a text of
    // blanks alone becomes empty, which both commit methods treat as no edit.
    wxString trimmed = text;
    return trimmed.Trim(true);
}

ProjectStore& Store() {
    return g_store->Projects();
}

// The pointers stay owned by the store and are good only as long as it keeps the records.
std::vector<ProjectInfo*> AllProjects() {
    std::vector<ProjectInfo*> all;
    for (const auto& project : Store().Projects()) {
        all.push_back(project.get());
    }
    return all;
}

// Compares addresses and never reads through the pointer, so it can be asked about a record that
// may be gone already.
bool InStore(const ProjectInfo* project) {
    const auto& list = Store().Projects();
    return std::any_of(list.begin(), list.end(),
                       [project](const auto& record) { return record.get() == project; });
}

}  // namespace

ContextWin::ContextWin(wxWindow* parent, IProjectsWindowHost& host) : m_host(host) {
    // The buffered paint DC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, "Projects", wxPoint(140, 100), wxDefaultSize, kStyle);
    SetClientSize(kClientSize);
    SetBackgroundColour(kBlue);

    m_title_label = new LabelBox(this, "Verdana", true);
    m_title_label->SetText("Project Name");
    m_title_label->SetTextColour(*wxBLACK);
    m_title_label->SetLabelBackgroundColour(kBlue);
    m_title_label->SetDeskBackground(true);
    m_title_label->SetLabelUser(this);
    // The editor shares the label's place; at most one of the two is meant to be seen at a time.
    m_project_name_box = new input_box(this, this, wxTE_CENTRE);
    m_project_name_box->Hide();

    for (const ButtonSpec& spec : kButtons) {
        auto* button = new ImageButton(this, this, spec.texture, spec.id, wxID_ANY, wxPoint(0, 0));
        button->SetToolTip(spec.tooltip);
        button->SetPaintBackground(true);
        m_buttons[spec.id] = button;
    }
    // A list and its scroll bar are filed under the same id, which is how Scrolled finds the list
    // from the bar.
    for (int id : {kContextsList, kProjectsList}) {
        m_scroll_bars[id] = new ScrollBar(id, this, this, wxSB_VERTICAL);
        m_scroll_bars[id]->Hide();
        m_lists[id] = new ListView(id, this, this, wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
    }
    // A child of the contexts list, so it is placed in the list's coordinates. The lists must
    // therefore exist before it.
    m_context_name_box = new input_box(m_lists[kContextsList], this);
    m_context_name_box->Hide();

    Bind(wxEVT_PAINT, &ContextWin::OnPaint, this);
    Bind(wxEVT_SIZE, &ContextWin::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &ContextWin::OnClose, this);
    // The buttons take the mouse while the pointer is over them; losing it
    // changes nothing here.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});

    // Done once the children exist, since a notification rebuilds the lists and uses them all.
    g_store->AddPrefsUser(this);
    LayOut(true);
    RebuildLists(true);
}

ContextWin::~ContextWin() {
    // Without this the store would go on notifying a destroyed window.
    g_store->RemovePrefsUser(this);
}

// Changes the label only, not the project. The next RebuildLists puts the current project's title
// back if there is one.
void ContextWin::SetTitleText(const std::string& title) {
    m_title_label->SetText(title);
    m_title_label->Render();
    m_title_label->Refresh(false);
}

ImageButton* ContextWin::Button(int button_id) const {
    // Looked up with find, so an unknown id gives null and adds no entry.
    auto found = m_buttons.find(button_id);
    return found == m_buttons.end() ? nullptr : found->second;
}

int ContextWin::VisibleRows() const {
    // Whole rows only: a row cut off at the bottom edge is not counted.
    return m_list_height / kRowHeight;
}

int ContextWin::ShowMessage(const std::string& caption, const std::string& text, long style) {
    wxMessageDialog box(this, wxString::FromUTF8(text), wxString::FromUTF8(caption),
                        style | wxCENTRE);
    return box.ShowModal();
}

// ---- The lists -------------------------------------------------------------

void ContextWin::HideEditors() {
    // What was typed is dropped. The box is hidden by the time a loss of focus is handled, and
    // input_lost_focus ignores a hidden box.
    if (m_project_name_box->IsShown()) {
        m_title_label->Show();
        m_project_name_box->Hide();
    }
    if (m_context_name_box->IsShown()) {
        m_context_name_box->Hide();
    }
}

bool ContextWin::UserContextSelected() const {
    // Also false when nothing is selected, since row -1 lies below the first user context.
    return m_lists[kContextsList]->SelectedRow() >= kFirstUserContextRow;
}

// With reselect the context row is found again from the preferences. ContextChosen passes false
// because the clicked row is selected already.
void ContextWin::RebuildLists(bool reselect) {
    HideEditors();
    m_lists[kProjectsList]->SelectRow(-1);
    // Without a current project the label keeps the text it had.
    if (const ProjectInfo* current = m_host.CurrentProject()) {
        m_title_label->SetText(current->project_title);
        m_title_label->Render();
        m_title_label->Refresh(false);
    }
    // Contexts go before projects: FillContexts disables the button that takes a project out of a
    // context, and FillProjects may enable it again.
    FillContexts(reselect);
    FillProjects();
    // Comes after filling, because the number of rows decides whether a list gets a scroll bar.
    // Scrolling is left alone here and set from the selection next.
    LayOut(false);
    BringSelectionIntoView(kContextsList);
    BringSelectionIntoView(kProjectsList);
}

void ContextWin::FillContexts(bool reselect) {
    ListView* contexts = m_lists[kContextsList];
    contexts->ClearRows();
    // The order must match kActiveRow, kAllRow and kUnfiledRow, with the user's contexts following
    // from kFirstUserContextRow.
    for (const char* view : {"Active", "All", "Unfiled"}) {
        contexts->AddRow(view, nullptr, false);
    }
    const std::vector<std::string>& user_contexts = Store().UserContexts();
    for (const std::string& name : user_contexts) {
        contexts->AddRow(name, nullptr, false);
    }

    const std::string view = g_store->GetPref("context");
    int row = -1;
    if (view == "active") {
        row = kActiveRow;
    } else if (view == "all") {
        row = kAllRow;
    } else if (view == "unfiled") {
        row = kUnfiledRow;
    }
    // Any value other than the three built-in ones means a user context. This is settled before
    // the search below changes row.
    const bool user = row < 0;
    if (reselect) {
        if (user) {
            auto found = std::find(user_contexts.begin(), user_contexts.end(),
                                   g_store->GetPref("user_context"));
            // With the contexts "Home" and "Work", the preference "Work" is found at index 1 and
            // selects row kFirstUserContextRow + 1. A name that is no longer there selects
            // nothing.
            row = found == user_contexts.end()
                      ? -1
                      : kFirstUserContextRow + static_cast<int>(found - user_contexts.begin());
        }
        contexts->SelectRow(row);
    } else {
        contexts->Redraw();
    }
    // These three act on a user context and mean nothing for the built-in views.
    m_buttons[kAddProjectsToContext]->SetDisabled(!user);
    m_buttons[kRemoveContext]->SetDisabled(!user);
    m_buttons[kEditContextName]->SetDisabled(!user);
    // Disabled until FillProjects finds the current project among the rows of a user context.
    m_buttons[kRemoveProjectFromContext]->SetDisabled(true);
}

void ContextWin::FillProjects() {
    ListView* projects = m_lists[kProjectsList];
    projects->ClearRows();
    const std::string view = g_store->GetPref("context");
    const std::string user_context = g_store->GetPref("user_context");
    // The same rule as in FillContexts; the two must agree, or the buttons would not fit the rows
    // shown.
    const bool user = view != "active" && view != "all" && view != "unfiled";
    const ProjectInfo* current = m_host.CurrentProject();
    int selected = -1;
    for (const auto& record : Store().Projects()) {
        ProjectInfo* project = record.get();
        const bool open = Store().IsProjectOpen(*project);
        // Stays true for the view "all", which has no test of its own below.
        bool listed = true;
        if (view == "active") {
            listed = open;
        } else if (view == "unfiled") {
            listed = project->contexts.empty();
        } else if (user) {
            listed = HoldsContext(*project, user_context);
        }
        if (!listed) {
            continue;
        }
        if (project == current) {
            // Taken before the row is added, so the count is the index the new row will get.
            selected = projects->RowCount();
        }
        // An open project is closed with the close button, never dropped
        // from the lists.
        projects->AddRow(project->project_title, project, view != "active" && !open);
    }
    // Still -1 when the current project is not in this view, which leaves the list without a
    // selection.
    projects->SelectRow(selected);
    if (user && selected >= 0) {
        m_buttons[kRemoveProjectFromContext]->SetDisabled(false);
    }
}

void ContextWin::LayOut(bool reset_scrolling) {
    const wxSize client = GetClientSize();
    const int w = client.x;
    const int h = client.y;
    const int t = w / 3;
    // The lists begin at y 30 and leave 15 for the lower buttons. A height of 200 gives 155, so
    // they end at 185, where those buttons begin.
    m_list_height = h - 45;
    // Remembered for OnSize, which ignores an event that reports this same size.
    m_laid_out_size = client;
    m_title_label->SetSize(5, 5, w - 45, 20);
    m_project_name_box->SetSize(5, 5, w - 45, 20);
    for (const auto& [id, button] : m_buttons) {
        button->Move(ButtonPosition(id, w, h));
    }
    m_scroll_bars[kContextsList]->SetSize(t - 16, 30, 15, m_list_height);
    m_scroll_bars[kProjectsList]->SetSize(w - 19, 30, 15, m_list_height);
    // At a width of 300, t is 100: the contexts list starts at x 3 and is 97 wide, or 82 with its
    // scroll bar. The projects list starts at x 101 and is 196 wide, or 181 with its bar.
    LayOutList(kContextsList, wxPoint(3, 30), t - 3, t - 18);
    LayOutList(kProjectsList, wxPoint(t + 1, 30), w - t - 4, w - t - 19);
    if (reset_scrolling) {
        SetFirstVisibleRow(kContextsList, 0);
        SetFirstVisibleRow(kProjectsList, 0);
    }
}

void ContextWin::LayOutList(int list_id, const wxPoint& position, int width, int narrowed_width) {
    ListView* list = m_lists[list_id];
    ScrollBar* bar = m_scroll_bars[list_id];
    const int rows = list->RowCount();
    // Two rows of room are kept below the last one; a list that needs more
    // than its height narrows for its scroll bar.
    const bool overflows = m_list_height < (rows + 2) * kRowHeight;
    // In a list ten rows high, 8 rows fit without a bar and a ninth brings it.
    m_scroll_shown[list_id] = overflows;
    list->SetSize(position.x, position.y, overflows ? narrowed_width : width, m_list_height);
    if (overflows) {
        // One less than the rows in view, as in SetFirstVisibleRow. With ten rows in view and 12
        // in all, the page is 9 and the thumb can reach 12 - 9 = 3, which leaves one empty row
        // below the last.
        const int page = m_list_height / kRowHeight - 1;
        bar->SetScrollbar(bar->GetThumbPosition(), page, rows, page);
    }
    bar->Show(overflows);
}

// Moves the list and its bar together. Scrolled goes the other way, from the bar to the list.
void ContextWin::SetFirstVisibleRow(int list_id, int row) {
    m_lists[list_id]->SetFirstVisibleRow(row);
    ScrollBar* bar = m_scroll_bars[list_id];
    const int page = VisibleRows() - 1;
    bar->SetScrollbar(row, page, m_lists[list_id]->RowCount(), page);
}

// With ten rows in view, selected row 8 needs no scrolling, while row 9 makes row 1 the first and
// so also ends at the ninth place. Without a selection the row is -1 and the list goes to its top.
void ContextWin::BringSelectionIntoView(int list_id) {
    const int selected = m_lists[list_id]->SelectedRow();
    const int visible = VisibleRows();
    // The selection stays at least two rows above the bottom edge.
    SetFirstVisibleRow(list_id, selected > visible - 2 ? selected + 2 - visible : 0);
}

// ---- Choosing a context or a project ----------------------------------------

void ContextWin::RowSelected(ListView*, int list_id, int row, const char* text, void* data) {
    HideEditors();
    if (list_id == kContextsList) {
        // The text is copied into a std::string for this call, so it does not depend on the rows
        // that RebuildLists clears.
        ContextChosen(row, text);
    } else {
        ProjectChosen(static_cast<ProjectInfo*>(data));
    }
}

void ContextWin::ContextChosen(int row, const std::string& text) {
    m_lists[kProjectsList]->SelectRow(-1);
    switch (row) {
        case kActiveRow:
            g_store->SetPref("context", "active");
            break;
        case kAllRow:
            g_store->SetPref("context", "all");
            break;
        case kUnfiledRow:
            g_store->SetPref("context", "unfiled");
            break;
        default:
            // The name is stored beside the kind of view. The built-in views leave the old name in
            // place, where it has no effect on the lists.
            g_store->SetPref("context", "user");
            g_store->SetPref("user_context", text);
            break;
    }
    // The clicked row is selected already, so only the projects need a new selection.
    RebuildLists(false);
}

void ContextWin::ProjectChosen(ProjectInfo* project) {
    if (project == m_host.CurrentProject()) {
        ListView* projects = m_lists[kProjectsList];
        // Nothing is opened again; a row cut off at the bottom is only moved into view. With row 4
        // first and ten rows in view, rows 4 to 13 are whole, and a click on row 14 makes row 5
        // the first.
        if (projects->SelectedRow() >= projects->FirstVisibleRow() + VisibleRows()) {
            SetFirstVisibleRow(kProjectsList, projects->FirstVisibleRow() + 1);
        }
        return;
    }
    // The host may replace the record while it opens the project: what is
    // needed of it afterwards is copied first.
    const std::string uuid = project->uuid;
    const std::string title = project->project_title;
    bool was_open = false;
    // After this call project may point at a record that is gone. From here on it serves only as
    // an address to compare.
    switch (OpenChosenProject(project, was_open)) {
        case ProjectOpenResult::kOpened:
            if (const ProjectInfo* current = m_host.CurrentProject()) {
                // Taken from the host's current project and not from the copied uuid, since
                // opening may have brought a new record.
                g_store->SetPref("selected_project", current->uuid);
                m_title_label->SetText(current->project_title);
                m_title_label->Render();
            }
            // Opening from a project file makes a project open (and may
            // give it a new record): the lists follow.
            RebuildLists(true);
            break;
        case ProjectOpenResult::kNotFound:
            ProjectNotFound(project, uuid, title);
            break;
        case ProjectOpenResult::kCancelled:
        case ProjectOpenResult::kHeldElsewhere:
        case ProjectOpenResult::kFailed:
            // None of these three changes what is shown, so the selection goes back to the current
            // project.
            KeepCurrentProject();
            break;
    }
}

ProjectOpenResult ContextWin::OpenChosenProject(ProjectInfo* project, bool& was_open) {
    // The folder is copied out before the save, so the choice below does not depend on the record
    // staying as it was.
    const std::optional<std::string> folder = Store().OpenFolderOfUuid(project->uuid);
    was_open = folder.has_value();
    // The shown project is saved before anything else is shown; when that
    // fails it stays.
    if (!m_host.SaveProjectQuietly(false)) {
        return ProjectOpenResult::kFailed;
    }
    // A project that is open has a working folder, and switching to it does not need the project
    // file.
    if (folder) {
        return m_host.SwitchToOpenProject(*folder);
    }
    if (!platform::FileExists(project->project_file)) {
        return ProjectOpenResult::kNotFound;
    }
    return m_host.OpenProjectFromFile(project->project_file);
}

void ContextWin::KeepCurrentProject() {
    if (const ProjectInfo* current = m_host.CurrentProject()) {
        // The preference is written before the listeners are told, so that they find it pointing
        // at the project that stayed.
        g_store->SetPref("selected_project", current->uuid);
        m_title_label->SetText(current->project_title);
    }
    m_title_label->Render();
    m_title_label->Refresh(false);
    // The listeners, this window among them, select the current project
    // again.
    g_store->NotifyPrefsUsers();
}

void ContextWin::ProjectNotFound(const ProjectInfo* project, const std::string& uuid,
                                 const std::string& title) {
    // The record may have been replaced meanwhile. The address is tested first, then the uuid is
    // looked up; if neither is found there is nothing to forget, and only the message is shown.
    const ProjectInfo* record = InStore(project) ? project : Store().FindProjectByUuid(uuid);
    ProjectStore::Forgotten forgotten;
    if (record) {
        // The forgotten record is held here until the method ends.
        forgotten = Store().ForgetProject(record);
    }
    // Comes before the message, because a modal dialog handles events while it is open and the
    // rows must no longer show the forgotten record by then.
    g_store->NotifyPrefsUsers();
    ShowMessage("Warning : " + title,
                "Project not found on disk. It will be removed from the context list.",
                wxOK | wxICON_EXCLAMATION);
    // The record goes with `forgotten`, now that no row shows it.
    BringSelectionIntoView(kProjectsList);
}

void ContextWin::RowClickedAgain(ListView*, int list_id, int, const char*, void*) {
    HideEditors();
    if (list_id == kContextsList) {
        // Does nothing on the rows of the built-in views, which StartEditingContextName turns
        // away.
        StartEditingContextName();
    } else {
        // The editor opens over the title label and renames the current project, not whichever
        // record the row carries.
        StartEditingProjectTitle();
    }
}

void ContextWin::RowRemoveClicked(ListView*, int list_id, int, const char*, void* data) {
    HideEditors();
    if (list_id != kProjectsList) {
        return;
    }
    const auto* project = static_cast<const ProjectInfo*>(data);
    // Tested again here although open projects are not offered for removal: a row may be older
    // than the project's present state.
    if (!Store().IsProjectOpen(*project)) {
        // Held until the listeners have rebuilt their rows, which still point at the record.
        ProjectStore::Forgotten forgotten = Store().ForgetProject(project);
        g_store->NotifyPrefsUsers();
    }
}

void ContextWin::Scrolled(int scrollbar_id) {
    // The bar has moved already, so only the list follows.
    m_lists[scrollbar_id]->SetFirstVisibleRow(m_scroll_bars[scrollbar_id]->GetThumbPosition());
}

void ContextWin::PrefsChanged() {
    // Any notification ends an edit in progress, which is why NewContext starts its editor only
    // afterwards.
    HideEditors();
    RebuildLists(true);
    m_title_label->Render();
    m_title_label->Refresh(false);
    Refresh(false);
}

// ---- Editing in place ----------------------------------------------------------

void ContextWin::labelbox_clicked(LabelBox* label) {
    if (label == m_title_label) {
        StartEditingProjectTitle();
    }
}

void ContextWin::StartEditingProjectTitle() {
    // The box takes the label's place and text, and the label is hidden last.
    m_project_name_box->SetSize(m_title_label->GetRect());
    m_project_name_box->SetValue(m_title_label->GetText());
    m_project_name_box->SetFont(EditorFont());
    m_project_name_box->Show();
    m_project_name_box->SelectAll();
    m_project_name_box->SetFocus();
    m_title_label->Hide();
}

void ContextWin::StartEditingContextName() {
    ListView* contexts = m_lists[kContextsList];
    const int row = contexts->SelectedRow();
    // Covers both a built-in view and no selection at all.
    if (row < kFirstUserContextRow) {
        return;
    }
    m_context_name_box->SetValue(wxString::FromUTF8(contexts->GetSelectedText().value_or("")));
    // Row 5 with row 2 at the top lies three rows down. The box starts 4 pixels above that and
    // spans the list's width. The selected row must be in view for the box to be seen, which
    // RebuildLists sees to.
    m_context_name_box->SetSize(0, (row - contexts->FirstVisibleRow()) * kRowHeight - 4,
                                contexts->GetClientSize().x, kRowHeight);
    m_context_name_box->SetFont(EditorFont());
    m_context_name_box->Show();
    m_context_name_box->SelectAll();
    m_context_name_box->SetFocus();
}

void ContextWin::input_entered(input_box* box) {
    // A hidden box has been dealt with already, so its text is not committed again.
    if (!box->IsShown()) {
        return;
    }
    if (box == m_project_name_box) {
        // Hidden before the commit: hiding takes the focus away, and input_lost_focus would
        // otherwise commit the same text a second time.
        m_project_name_box->Hide();
        m_title_label->Show();
        CommitProjectTitle();
    } else {
        m_context_name_box->Hide();
        CommitContextName();
    }
}

void ContextWin::input_lost_focus(input_box* box) {
    // A box hidden already was put away without its edit.
    if (!box->IsShown()) {
        return;
    }
    // Hidden first, so that events raised by the commit find the edit finished.
    box->Hide();
    HideEditors();
    m_title_label->Show();
    if (box == m_project_name_box) {
        CommitProjectTitle();
    } else {
        CommitContextName();
    }
}

void ContextWin::CommitProjectTitle() {
    const wxString text = RightTrimmed(m_project_name_box->GetValue());
    ProjectInfo* current = m_host.CurrentProject();
    // The label still shows the old title and serves for the comparison. An empty or unchanged
    // title, or no current project, changes nothing.
    if (text.empty() || text == m_title_label->GetText() || !current) {
        return;
    }
    current->project_title = text.utf8_string();
    // The record has its new title by now, so the label and the rows are rebuilt from it.
    g_store->NotifyPrefsUsers();
    m_host.RetitleFromProject();
}

void ContextWin::CommitContextName() {
    const std::string text = RightTrimmed(m_context_name_box->GetValue()).utf8_string();
    // The old name comes from the preference, which names the context being shown, and not from
    // the row.
    const std::string old_name = g_store->GetPref("user_context");
    if (text.empty() || text == old_name) {
        return;
    }
    // The projects are passed along with the list of contexts because each one keeps the names of
    // its own contexts.
    RenameContext(Store().UserContexts(), AllProjects(), old_name, text);
    // Must precede the notification: the rebuild looks for this name, and with the old one it
    // would find no row to select.
    g_store->SetPref("user_context", text);
    g_store->NotifyPrefsUsers();
}

// ---- The buttons -----------------------------------------------------------------

void ContextWin::ButtonPressed(int button_id) {
    // Whatever the button does, an open editor is put away first, so an edit is not left standing
    // over rebuilt rows.
    HideEditors();
    switch (button_id) {
        case kCloseProject:
            CloseCurrentProject();
            break;
        case kEditProjectTitle:
            // The editor takes the focus once the button has let the
            // pointer go: giving the pointer back takes the focus away.
            CallAfter(&ContextWin::StartEditingProjectTitle);
            break;
        case kNewContext:
            NewContext();
            break;
        case kRemoveContext:
            RemoveContext();
            break;
        case kEditContextName:
            // Delayed for the same reason as the title editor.
            CallAfter(&ContextWin::StartEditingContextName);
            break;
        case kAddProjectsToContext:
            AddProjectsToContext();
            break;
        case kRemoveProjectFromContext:
            RemoveProjectFromContext();
            break;
        default:
            break;
    }
}

void ContextWin::CloseCurrentProject() {
    // Closing deletes the working folder: a project whose typing could not
    // be saved, or whose file could not be written after Yes, stays open.
    if (!m_host.SaveProjectQuietly(false)) {
        return;
    }
    // Asked only after the typing has been saved. No still closes the project, and Cancel leaves
    // it open.
    const SaveChangesAnswer answer = m_host.AskToSaveChanges();
    if (answer == SaveChangesAnswer::kCancel) {
        return;
    }
    if (answer == SaveChangesAnswer::kYes && !m_host.SaveProjectQuietly(true)) {
        return;
    }
    ProjectInfo* closed = m_host.CurrentProject();
    // Copied now, because the record may be gone by the time the next project is chosen.
    const std::string closed_uuid = closed ? closed->uuid : std::string();
    // A project that never had a file is gone once closed unsaved. The
    // record outlives the close: the host still points at it until then.
    ProjectStore::Forgotten forgotten;
    // A project with a file stays in the store as a closed one, even after No, and can be opened
    // from that file later.
    if (answer == SaveChangesAnswer::kNo && closed && closed->project_file.empty()) {
        forgotten = Store().ForgetProject(closed);
    }
    m_host.CloseCurrentProject();
    // Runs after the close. The uuid keeps the search from opening the closed project again.
    ChooseNextProject(closed_uuid);
    // The rows are rebuilt here while the forgotten record is still held, since they pointed at it
    // until now.
    g_store->NotifyPrefsUsers();
}

void ContextWin::ChooseNextProject(const std::string& closed_uuid) {
    // (a) Another open working folder, in folder order.
    const ProjectStore::OpenFiles open_folders = Store().OpenFolders();
    // A folder that cannot be switched to is passed over and the next one is tried.
    for (const auto& [folder, uuid] : open_folders) {
        if (uuid != closed_uuid &&
            m_host.SwitchToOpenProject(folder) == ProjectOpenResult::kOpened) {
            return;
        }
    }
    // (b) A closed project from its project file, in the store's order.
    // Closed projects without a file met on the way are dropped after.
    struct Candidate {
        std::string uuid;
        std::string file;
    };
    // Copied out before anything is opened, because the host may change the store's records while
    // this list is walked.
    std::vector<Candidate> candidates;
    for (const auto& record : Store().Projects()) {
        if (record->uuid != closed_uuid && !Store().IsProjectOpen(*record)) {
            candidates.push_back({record->uuid, record->project_file});
        }
    }
    std::vector<std::string> lost;
    bool opened = false;
    // Say A has no file, B fails to open and C opens: A is forgotten, B stays in the store and C
    // is shown. Projects after C are not looked at.
    for (const Candidate& candidate : candidates) {
        if (candidate.file.empty()) {
            lost.push_back(candidate.uuid);
        } else if (m_host.OpenProjectFromFile(candidate.file) == ProjectOpenResult::kOpened) {
            opened = true;
            break;
        }
    }
    for (const std::string& uuid : lost) {
        // Looked up again by uuid, since opening a project may have changed the records.
        if (const ProjectInfo* record = Store().FindProjectByUuid(uuid)) {
            Store().ForgetProject(record);
        }
    }
    // (c) Nothing to open: a new project.
    if (!opened) {
        m_host.StartNewProject();
    }
}

void ContextWin::NewContext() {
    // The name is put in the list and in both preferences before the notification, so the rebuild
    // selects the new row. The editor needs that, as it works on the selected row.
    const std::string name = Store().NextNewContextName();
    Store().UserContexts().push_back(name);
    g_store->SetPref("user_context", name);
    g_store->SetPref("context", "user");
    g_store->NotifyPrefsUsers();
    CallAfter(&ContextWin::StartEditingContextName);
}

void ContextWin::RemoveContext() {
    if (!UserContextSelected()) {
        return;
    }
    const std::string name = m_lists[kContextsList]->GetSelectedText().value_or("");
    // No is the default button, and any answer other than Yes keeps the context.
    if (ShowMessage("Please Confirm", "Delete context '" + name + "'?",
                    wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION) != wxID_YES) {
        return;
    }
    // The projects keep the name: a context made again under it lists them.
    std::vector<std::string>& contexts = Store().UserContexts();
    auto found = std::find(contexts.begin(), contexts.end(), name);
    if (found != contexts.end()) {
        contexts.erase(found);
    }
    // The view moves away from the deleted context. Otherwise no context row would be selected,
    // yet its projects would still be listed, because they keep the name.
    g_store->SetPref("context", "all");
    g_store->NotifyPrefsUsers();
}

void ContextWin::AddProjectsToContext() {
    if (!UserContextSelected()) {
        return;
    }
    EditContextProjects dialog(GetParent(), m_lists[kContextsList]->GetSelectedText().value_or(""));
    const wxRect over = GetScreenRect();
    const wxSize size = dialog.GetSize();
    // Centres the dialog over this window: at x 140 with a width of 300, a dialog 200 wide goes to
    // 140 + 50 = 190. A wider dialog sticks out equally on both sides.
    dialog.Move(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
    if (dialog.CanSetTransparent()) {
        dialog.SetTransparent(kDialogOpacity);
    }
    dialog.ShowModal();
    // Sent however the dialog was closed, as its result is not looked at.
    g_store->NotifyPrefsUsers();
}

void ContextWin::RemoveProjectFromContext() {
    ListView* projects = m_lists[kProjectsList];
    const int row = projects->SelectedRow();
    // The button can be pressed after the selection has changed, so the context and the row are
    // tested again before the row's data is read.
    if (!UserContextSelected() || row < 0 || row >= projects->RowCount()) {
        return;
    }
    // The row's own record: two projects may share a title.
    auto* project = static_cast<ProjectInfo*>(projects->RowData(row));
    // Takes the project out of this context only; it stays in the store and in its other contexts.
    UnfileFromContext(*project, m_lists[kContextsList]->GetSelectedText().value_or(""));
    g_store->NotifyPrefsUsers();
}

// ---- The frame -------------------------------------------------------------------

void ContextWin::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The blue is laid down first and is what shows when there is no picture.
    dc.SetBackground(wxBrush(kBlue));
    dc.Clear();
    if (const platform::TilePicture* mood = g_store->MoodPicture()) {
        mood->Fill(dc, wxRect(GetClientSize()));
    }
}

void ContextWin::OnSize(wxSizeEvent& event) {
    // Lets the toolkit do its own handling of the new size as well.
    event.Skip();
    // The toolkit also reports the size the window had already when it is
    // first shown: that keeps the lists as they are.
    if (GetClientSize() == m_laid_out_size) {
        return;
    }
    HideEditors();
    // A new size changes how many rows fit, so both lists start again from the top.
    LayOut(true);
    Refresh(false);
}

void ContextWin::OnClose(wxCloseEvent& event) {
    // The window lives as long as the main window: its close box only
    // puts it away.
    if (event.CanVeto()) {
        event.Veto();
        g_store->SetPref("show_projects_dialog", "0");
        Hide();
    } else {
        // A close that cannot be refused goes on to the default handling, which destroys the
        // window.
        event.Skip();
    }
}
