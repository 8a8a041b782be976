#pragma once

#include <wx/menu.h>

#include <string>
#include <vector>

class MainBack;
class IDeskHost;
class text_panel;

// The pop-up menus of the items on a desk. The surface opens the note menu
// or the photo menu when the writer right-clicks an item or clicks the green
// arrow beside the focused one; the click has just made that item the
// surface's text target, and every command acts on it. The surface asks the
// opened menu for the chosen id and hands it to the menu's Command, so a
// choice made in a submenu is carried out by the top menu.
class ItemMenu : public wxMenu {
  public:
    explicit ItemMenu(MainBack* surface) : m_surface(surface) {}
    // Carries out the command with this id.
    virtual void Command(int id) = 0;

  protected:
    MainBack* m_surface;
};

// Ids shared by the menus.
enum ItemMenuId {
    kItemChangePhoto = 1,  // photo menu; 1-6 are the note colours in the note menu
    kItemToggleScratched = 10,
    kItemDelete = 100,
    kItemFirstDesk = 201,  // "Desk 1" .. "Desk 4": 201-204
    kItemLastDesk = 299,
    kItemTweet = 500,
    kItemStyleNormal = 501,
    kItemStyleBlackAndWhite = 502,
    kItemStyleSepia = 503,
    kItemFirstSuggestion = 600,  // the spelling suggestions at the top of the note menu
    kItemLastSuggestion = 699,
};

// "Desk 1" .. "Desk 4".
class desks_popup_menu : public ItemMenu {
  public:
    explicit desks_popup_menu(MainBack* surface);
    void Command(int id) override;
};

// "Normal", "Black & White", "Sepia".
class pic_type_popup_menu : public ItemMenu {
  public:
    explicit pic_type_popup_menu(MainBack* surface);
    void Command(int id) override;
};

// The note menu: colours, scratching out, tweeting, moving and deleting.
// Opened on a misspelt word of the note's text, it starts with that word's
// spelling suggestions; choosing one puts it in place of the word, as an
// edit Undo takes back.
class stickies_popup_menu : public ItemMenu {
  public:
    explicit stickies_popup_menu(MainBack* surface);
    void Command(int id) override;

    // Offers the suggestions for the word at `position` of the text, or
    // none (a null text: the menu was opened elsewhere on the note).
    void ShowSuggestions(text_panel* text, long position);

  private:
    text_panel* m_text = nullptr;
    long m_word_from = 0;
    long m_word_to = 0;
    std::vector<std::string> m_suggestions;
    std::vector<wxMenuItem*> m_suggestion_items;  // the separator after them too
};

// The photo menu: another picture, moving, style and deleting. After every
// command the main window takes the keyboard again.
class poloroid_popup_menu : public ItemMenu {
  public:
    poloroid_popup_menu(IDeskHost* host, MainBack* surface);
    void Command(int id) override;

  private:
    IDeskHost* m_host;
};
