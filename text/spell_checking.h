#pragma once

#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;

// Spelling as you type in the text controls that ask for it (the pad and
// the notes): while checking is on, every one of them underlines the words
// its language's dictionary does not know; off, none does. Controls come
// and go; the state holds for each one from the moment it is added.
class SpellChecking {
  public:
    // The program's one set of checked controls.
    static SpellChecking& Get();

    void Add(wxTextCtrl* control);
    void Remove(wxTextCtrl* control);

    // Checks every control in `language` (a dictionary name), or none when
    // `on` is false or `language` is empty. False when the language has no
    // dictionary: nothing is checked then.
    bool Set(bool on, const std::string& language);

    // Called whenever what is underlined may have changed (checking turned
    // on or off, another language, a word added or ignored from a text's
    // menu): text drawn without a control is to be drawn again.
    void SetChangedHandler(std::function<void()> handler);

    bool IsOn() const { return m_on; }
    const std::string& Language() const { return m_language; }

  private:
    void DetachAll();
    void Changed();

    bool m_on = false;
    std::string m_language;
    std::vector<wxTextCtrl*> m_controls;
    std::function<void()> m_changed;
};
