#pragma once

class UndoStack;
struct PaperInfo;

// How the desk, the text views and the notes reach the window they lie in.
class iTopWindow {
  public:
    // Hides the panel kept for covering the window; none is ever made.
    virtual void HideCoverPanel() = 0;
    virtual UndoStack* GetUndoStack() = 0;
    virtual void SetNotesShown(bool shown) = 0;
    virtual void FadeMenuIn() = 0;
    virtual void FadeMenuOut() = 0;
    virtual void Relayout() = 0;
    virtual void FocusFrame() = 0;
    virtual PaperInfo* GetPaper() = 0;
    virtual const char* GetProjectFolder() = 0;
    virtual void TweetText(const char* text) = 0;
    virtual ~iTopWindow() = default;
};
