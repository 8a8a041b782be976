#pragma once

#include <string>

#include "mainwin/export_writers.h"

class MainBack;
class MainWindow;

// The export commands of the File menu: the pad as a text file or an RTF
// document, each with or without the notes of the four desks, written to a
// new file the writer chooses. Exports never change the project, its file
// name or the window's title.

// Commands 9 (false) and 10 (true): asks for a file, then writes the pad as
// text. True when a file was written.
bool ExportText(MainWindow& window, bool with_notes);
// Commands 11 (false) and 12 (true): saves the project, asks for a file,
// then writes the pad as an RTF document. True when a file was written.
bool ExportRtf(MainWindow& window, bool with_notes);

// The note texts of the four desks as the desk surface holds them, saved or
// not: in desk order, each desk's notes from the bottom of its stack up (the
// order its notes file keeps); photos are left out.
DeskNoteTexts SurfaceNoteTexts(const MainBack& surface);

// When the extension is appended to the chosen name and a file of the
// resulting name exists, the file dialog has not asked about it: asks the
// writer whether to replace it. True when the export may go ahead.
bool MayReplaceExportTarget(MainWindow& window, const std::string& chosen, ExportFormat format);

// The work of the export commands once a file is chosen: writes the window's
// pad (and, with notes, the desks' notes) to `chosen`, with ".txt" or ".rtf"
// appended unless it already ends so, replacing any file of that name. A
// file that cannot be written is reported to the writer in the warning box
// and false returned; a previous file of that name is then left whole.
bool WriteExport(MainWindow& window, const std::string& chosen, ExportFormat format,
                 bool with_notes);
