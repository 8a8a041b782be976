#pragma once

#include <string>

class MainWindow;

// The main window's desk commands: notes and photos added, changing desks
// (directly, through the desks overview and by undoing a change), folding
// the pad away or letting it fill the window.

// Adds a note of the n-th menu colour (yellow, blue, green, purple, pink,
// orange) to the current desk and makes it the colour of new notes.
void AddNote(MainWindow& window, int colour_index);
// Adds a note of the current colour holding the text to the current desk,
// with the undo record of a new note.
void AddNoteWithText(MainWindow& window, const std::string& text);
// Lays a photo on the current desk and asks for its picture.
void AddPicture(MainWindow& window);
// Before a note or photo is added: the notes are shown, and a pad that
// fills the window goes back onto its page as Toggle Showing Notes puts it.
void ShowNotes(MainWindow& window);

// Shows desk 0-3 with its notes; the notes of the desk left are saved
// first. With `with_undo` the change can be undone. Choosing the desk shown
// changes nothing.
void ChangeDesk(MainWindow& window, int desk, bool with_undo);
// Opens the desks overview over the client area; a desk chosen there is
// shown, with an undo record.
void ShowDesks(MainWindow& window);

// Opens the notes overview over the client area, where the items of the
// current desk are moved and deleted; the desk behind it draws no items
// meanwhile.
void ArrangeNotes(MainWindow& window);

// Folds the pad away, or brings it back when it is folded or folding.
void ToggleShowingPad(MainWindow& window);
// Shows the notes around the pad page or makes the pad fill the window; the
// pad comes back if it was folded away. With `store_preference`
// "full_page" remembers whether the pad now fills the window.
void ToggleShowingNotes(MainWindow& window, bool store_preference);
