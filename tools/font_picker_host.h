#pragma once

#include <string>

// What the font pickers change in the main window: the pad's face, the
// notes' face, and the pad's ruled lines from a chosen size. The main
// window implements it; the pickers cannot depend on the window itself.
class IFontPickerHost {
  public:
    // Puts the face on the pad (or on every note) and stores it as "font"
    // (or "notes_font").
    virtual void SetPadFace(const std::string& face) = 0;
    virtual void SetNotesFace(const std::string& face) = 0;
    // The height in pixels of the pad's page, which the ruled lines share.
    virtual int PadViewHeight() const = 0;
    // The pad shows `count` ruled lines.
    virtual void ShowLines(int count) = 0;
    virtual ~IFontPickerHost() = default;
};
