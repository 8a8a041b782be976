#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxScrolledWindow;
class wxStaticText;
struct ProjectInfo;

// The dialog that files projects under one of the writer's contexts: every
// project of the store with a check box, ticked when the project is filed
// under the context. Nothing changes until Apply writes the ticks back.
class EditContextProjects : public wxDialog {
  public:
    enum ButtonId { kCancel = 2, kApply = 3 };

    // Lists the store's projects as they are now, in the store's order.
    EditContextProjects(wxWindow* parent, const std::string& context);

    // Writes the ticks into the projects' contexts and tells the store's
    // listeners; a modal show then ends.
    void Apply();

    int ProjectCount() const { return static_cast<int>(m_boxes.size()); }
    wxCheckBox* CheckBox(int index) const { return m_boxes[index]; }
    wxStaticText* TitleLabel() const { return m_title; }
    wxScrolledWindow* ScrollingArea() const { return m_scrolling_area; }
    wxButton* ApplyButton() const { return m_apply; }
    wxButton* CancelButton() const { return m_cancel; }

  private:
    std::string m_context;
    std::vector<ProjectInfo*> m_projects;
    std::vector<wxCheckBox*> m_boxes;
    wxStaticText* m_title = nullptr;
    wxScrolledWindow* m_scrolling_area = nullptr;
    wxButton* m_apply = nullptr;
    wxButton* m_cancel = nullptr;
};
