#pragma once

#include <string>

class UndoStack;

// What the desk, its notes and its photos ask of the window they lie in.
// The main window implements it; the desk's tests record the calls.
class IDeskHost {
  public:
    // Where the desk's actions are recorded; null records nothing.
    virtual UndoStack* GetUndoStack() = 0;
    // The notes were shown or hidden by the desk (its last item went, or an
    // item came to an empty desk).
    virtual void SetNotesShown(bool shown) = 0;
    // The items of the shown desk changed: the window lays out again.
    virtual void Relayout() = 0;
    // The keyboard goes back to the window.
    virtual void FocusFrame() = 0;
    // The working folder the photos keep their pictures in; empty while the
    // project has none on disk.
    virtual std::string GetProjectFolder() const = 0;
    // A note's text, UTF-8, to be sent as a tweet.
    virtual void TweetText(const std::string& text) = 0;
    // The mouse came near the left edge of the desk, or left it again.
    virtual void FadeMenuIn() = 0;
    virtual void FadeMenuOut() = 0;
    // Tells the writer that something the writer asked for failed.
    virtual void ShowError(const std::string& message) = 0;
    virtual ~IDeskHost() = default;
};
