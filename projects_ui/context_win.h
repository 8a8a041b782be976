#pragma once

#include <wx/frame.h>

#include <array>
#include <map>
#include <string>

#include "projects_ui/input_box.h"
#include "settings/i_prefs_user.h"
#include "widgets/callback_interfaces.h"

class IProjectsWindowHost;
class ImageButton;
class ScrollBar;
struct ProjectInfo;
enum class ProjectOpenResult;

// The floating "Projects" window beside the pad: the contexts on the left
// (three views of every project, then the writer's own contexts), the
// projects of the chosen context on the right and the current project's
// title on top. From it the writer switches, renames and closes projects,
// makes, renames and deletes contexts and files projects under them. It
// keeps no lists of its own: they are rebuilt from the application store
// whenever the store tells its listeners that something changed. Its close
// box only hides it.
class ContextWin : public wxFrame,
                   public IButtonUser,
                   public IListViewUser,
                   public IScrollUser,
                   public IPrefsUser,
                   public i_input,
                   public i_labelbox_click {
  public:
    // The ids its buttons report.
    enum ButtonId {
        kCloseProject = 2,
        kEditProjectTitle = 3,
        kNewContext = 5,
        kRemoveContext = 6,
        kEditContextName = 7,
        kAddProjectsToContext = 8,
        kRemoveProjectFromContext = 9,
    };
    enum ListId { kContextsList = 0, kProjectsList = 1 };
    // The contexts column's first rows: views of the projects, not contexts.
    enum ContextRow { kActiveRow = 0, kAllRow = 1, kUnfiledRow = 2, kFirstUserContextRow = 3 };

    ContextWin(wxWindow* parent, IProjectsWindowHost& host);
    ~ContextWin() override;

    // Shows the current project's title (the main window calls it whenever
    // it retitles itself).
    void SetTitleText(const std::string& title);

    // The parts, for the window's users and tests.
    LabelBox* TitleLabel() const { return m_title_label; }
    input_box* ProjectNameBox() const { return m_project_name_box; }
    input_box* ContextNameBox() const { return m_context_name_box; }
    ListView* List(int list_id) const { return m_lists[list_id]; }
    ScrollBar* ListScrollBar(int list_id) const { return m_scroll_bars[list_id]; }
    bool ListOverflows(int list_id) const { return m_scroll_shown[list_id]; }
    ImageButton* Button(int button_id) const;
    // Rows of a list that fit its height.
    int VisibleRows() const;

    // IButtonUser
    void ButtonPressed(int button_id) override;
    // IListViewUser
    void RowClickedAgain(ListView* list, int list_id, int row, const char* text,
                         void* data) override;
    void RowSelected(ListView* list, int list_id, int row, const char* text, void* data) override;
    void RowRemoveClicked(ListView* list, int list_id, int row, const char* text,
                          void* data) override;
    // IScrollUser
    void Scrolled(int scrollbar_id) override;
    // IPrefsUser: the projects or contexts may have changed.
    void PrefsChanged() override;
    // i_input: an in-place edit ends.
    void input_lost_focus(input_box* box) override;
    void input_entered(input_box* box) override;
    // i_labelbox_click: the title label starts renaming the project.
    void labelbox_clicked(LabelBox* label) override;

  protected:
    // Shows a message box over this window and returns the button pressed
    // (wxID_OK, wxID_YES, wxID_NO...). Tests answer instead of the writer.
    virtual int ShowMessage(const std::string& caption, const std::string& text, long style);

  private:
    void HideEditors();
    void RebuildLists(bool reselect);
    void FillContexts(bool reselect);
    void FillProjects();
    void LayOut(bool reset_scrolling);
    void LayOutList(int list_id, const wxPoint& position, int width, int narrowed_width);
    void BringSelectionIntoView(int list_id);
    void SetFirstVisibleRow(int list_id, int row);
    bool UserContextSelected() const;

    void ContextChosen(int row, const std::string& text);
    void ProjectChosen(ProjectInfo* project);
    ProjectOpenResult OpenChosenProject(ProjectInfo* project, bool& was_open);
    void KeepCurrentProject();
    void ProjectNotFound(const ProjectInfo* project, const std::string& uuid,
                         const std::string& title);

    void StartEditingProjectTitle();
    void StartEditingContextName();
    void CommitProjectTitle();
    void CommitContextName();

    void CloseCurrentProject();
    void ChooseNextProject(const std::string& closed_uuid);
    void NewContext();
    void RemoveContext();
    void AddProjectsToContext();
    void RemoveProjectFromContext();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);

    IProjectsWindowHost& m_host;
    LabelBox* m_title_label = nullptr;
    input_box* m_project_name_box = nullptr;
    input_box* m_context_name_box = nullptr;
    std::map<int, ImageButton*> m_buttons;
    std::array<ListView*, 2> m_lists{};
    std::array<ScrollBar*, 2> m_scroll_bars{};
    std::array<bool, 2> m_scroll_shown{};
    int m_list_height = 0;
    wxSize m_laid_out_size;  // the client size of the last layout
};
