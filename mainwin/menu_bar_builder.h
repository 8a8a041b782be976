#pragma once

#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

class IMenuUser;
class wxFrame;

// A menu of the menu bar (or a submenu) and the ids of its items.
class Menu {
  public:
    Menu();
    void AddItem(const wxString& text, int id);
    void AddCheckItem(const wxString& text, int id);
    void AddSeparator();

    wxMenu* GetMenu() const { return m_menu; }
    const std::vector<int>& ItemIds() const { return m_ids; }

  private:
    wxMenu* m_menu;  // owned by the menu bar or the parent menu once attached
    std::vector<int> m_ids;
};

// Builds the frame's menu bar and hands every menu command that reaches the
// frame to its user as a plain command number.
class MenuBarBuilder {
  public:
    explicit MenuBarBuilder(IMenuUser* user);
    ~MenuBarBuilder();

    // A new menu with its first item, appended to the bar under the title.
    Menu* AddMenu(const wxString& title, const wxString& first_item, int first_id);
    // Installs the bar on the frame and starts passing its commands on.
    void Attach(wxFrame* frame);

    wxMenuBar* GetMenuBar() const { return m_bar; }
    const std::vector<std::unique_ptr<Menu>>& Menus() const { return m_menus; }

  private:
    class CommandHandler;

    IMenuUser* m_user;
    wxMenuBar* m_bar;  // owned by the frame once attached
    std::vector<std::unique_ptr<Menu>> m_menus;
    std::unique_ptr<CommandHandler> m_handler;
    wxFrame* m_frame = nullptr;
};
