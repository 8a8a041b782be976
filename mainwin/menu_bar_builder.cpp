/*
 * Collects menus into a bar, then Attach hands the bar to a frame and pushes a handler ahead of
 * the frame's own, which forwards command ids to the user. The frame must still exist when the
 * builder is destroyed.
 */
#include "mainwin/menu_bar_builder.h"

#include <wx/frame.h>

#include "widgets/callback_interfaces.h"

Menu::Menu() : m_menu(new wxMenu) {}

void Menu::AddItem(const wxString& text, int id) {
    m_menu->Append(id, text, wxEmptyString);
    m_ids.push_back(id);
}

void Menu::AddCheckItem(const wxString& text, int id) {
    m_menu->AppendCheckItem(id, text, wxEmptyString);
    m_ids.push_back(id);
}

void Menu::AddSeparator() {
    // Records no id, so indexes in m_ids lag behind menu positions after a separator.
    m_menu->AppendSeparator();
}

// Pushed onto the frame's handler chain: every menu command, from the bar or
// from the accelerators, becomes a call of the user.
class MenuBarBuilder::CommandHandler : public wxEvtHandler {
  public:
    explicit CommandHandler(IMenuUser* user) : m_user(user) {
        // Without Skip() the event stops here and the frame's own menu handlers don't see it.
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_user->MenuCommand(event.GetId()); });
    }

  private:
    IMenuUser* m_user;
};

MenuBarBuilder::MenuBarBuilder(IMenuUser* user) : m_user(user), m_bar(new wxMenuBar) {}

MenuBarBuilder::~MenuBarBuilder() {
    if (m_frame) {
        // Only unlinks the handler; m_handler frees it after this body.
        m_frame->RemoveEventHandler(m_handler.get());
    } else {
        // No frame took ownership, so the bar and its appended menus are freed here.
        delete m_bar;
    }
}

Menu* MenuBarBuilder::AddMenu(const wxString& title, const wxString& first_item, int first_id) {
    m_menus.push_back(std::make_unique<Menu>());
    // Stays valid as m_menus grows, because the vector moves only the owning pointers.
    Menu* menu = m_menus.back().get();
    menu->AddItem(first_item, first_id);
    m_bar->Append(menu->GetMenu(), title);
    return menu;
}

void MenuBarBuilder::Attach(wxFrame* frame) {
    m_frame = frame;
    m_handler = std::make_unique<CommandHandler>(m_user);
    frame->PushEventHandler(m_handler.get());
    frame->SetMenuBar(m_bar);
}
