#pragma once

#include <wx/menu.h>

#include <string>
#include <vector>

class MainWindow;

// The "User Moods..." submenu of the Mood menu: "&Add..." makes a mood of a
// picture file, "A&rrange" names, orders out and removes the writer's own
// moods, and one item per user mood puts it on the desk. Its commands reach
// it through the main window, which passes on every id from 15000 to 15999.
class user_moods_menu : public wxMenu {
  public:
    static constexpr int kAdd = 15000;
    static constexpr int kArrange = 15001;
    static constexpr int kFirstMood = 15002;

    explicit user_moods_menu(MainWindow& window);

    // One item per user mood, in the store's order; "A&rrange" enabled
    // exactly when there are some.
    void Rebuild();
    void MenuCommand(int id);

    // Makes a user mood of the picture file: copies it and its thumbnail
    // into a new "mood_N" folder, asks for its name, lists and saves it and
    // puts it on the desk. False, after saying why when `show_errors`, when
    // the file is not a picture that can be read or the copies could not be
    // written; nothing is left behind then.
    bool AddUserMood(const std::string& path, bool show_errors);

  private:
    MainWindow& m_window;
    wxMenuItem* m_arrange;
    std::vector<wxMenuItem*> m_mood_items;
};
