#include "mainwin/view_commands.h"

#include <wx/font.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

#include "desk/main_back.h"
#include "mainwin/main_window.h"
#include "mainwin/project_session.h"
#include "mainwin/projects_view.h"
#include "mainwin/view_undo.h"
#include "store/app_store.h"
#include "text/page_view.h"
#include "text/paper_info.h"
#include "text/text_panel.h"
#include "text/undo_stack.h"
#include "tools/float_font_picker.h"
#include "tools/font_picker.h"
#include "tools/font_picker_host.h"
#include "tools/font_picker_panel.h"

namespace {

// The fewest and most ruled lines Bigger and Smaller Text go to, and the
// fewest the font dialog's size gives.
constexpr int kFewestLines = 5;
constexpr int kMostLines = 200;

MainBack& Surface(MainWindow& window) {
    return *window.GetProjectsView()->Desk();
}

void Repaint(MainWindow& window) {
    Surface(window).Refresh(false);
    Surface(window).Update();
}

}  // namespace

void SetFullScreen(MainWindow& window, bool on, bool with_undo) {
    const bool was = window.IsFullScreen();
    if (on != was) {
        window.ShowFrameFullScreen(on, g_store->GetBoolPref("full_screen_menu"));
        if (with_undo) {
            window.GetUndoStack()->push(std::make_unique<undo_full_screen>(&window, was, on));
        }
    }
    g_store->SetBoolPref("is_full_screen", window.IsFullScreen());
}

void SetZoom(MainWindow& window, double factor, bool with_undo) {
    const double scale = std::clamp(factor, kMinZoom, kMaxZoom) * 0.5;
    const double old_scale = g_store->GetDoublePref("scale");
    if (scale == old_scale) {
        return;
    }
    // The projects view lays the page out from the stored scale.
    g_store->SetDoublePref("scale", scale);
    window.Relayout();
    Repaint(window);
    if (with_undo) {
        window.GetUndoStack()->push(std::make_unique<change_zoom>(&window, old_scale, scale));
    }
}

void ZoomBy(MainWindow& window, double step) {
    SetZoom(window, g_store->GetDoublePref("scale") * 2 * step, true);
}

void SetLines(MainWindow& window, int count) {
    window.GetPaper()->lines = count;
    page_view* pad = window.GetProjectsView()->PlainPad();
    pad->set_line_count(pad->font_face(), count);
    g_store->SetIntPref("lines", count);
    Repaint(window);
}

void BiggerText(MainWindow& window) {
    const int count = window.GetPaper()->lines;
    if (count > kFewestLines) {
        SetLines(window, count - 1);
    }
}

void SmallerText(MainWindow& window) {
    const int count = window.GetPaper()->lines;
    if (count < kMostLines) {
        SetLines(window, count + 1);
    }
}

void ToggleDrawnLines(MainWindow& window) {
    page_view* pad = window.GetProjectsView()->PlainPad();
    const bool shown = !pad->lines_shown();
    pad->show_lines(shown);
    // A rich-text pad is never ruled.
    PaperInfo& paper = *window.GetPaper();
    paper.visible_lines = shown && !Surface(window).RichTextMode();
    // A paper that cannot be written here is written (or said) by the next
    // save of the project.
    const std::string& folder = window.Session().Folder();
    if (!folder.empty()) {
        paper.write_paper(folder + "/paper.xml");
    }
    Surface(window).Refresh(false);
}

void SetPadFont(MainWindow& window, const std::string& face) {
    Surface(window).SetPadFont(wxString::FromUTF8(face));
    g_store->SetPref("font", face);
}

void SetNotesFont(MainWindow& window, const std::string& face) {
    Surface(window).SetNotesFont(wxString::FromUTF8(face));
    g_store->SetPref("notes_font", face);
}

namespace {

// What the font pickers change in the window.
class WindowFontHost : public IFontPickerHost {
  public:
    explicit WindowFontHost(MainWindow& window) : m_window(window) {}
    void SetPadFace(const std::string& face) override { SetPadFont(m_window, face); }
    void SetNotesFace(const std::string& face) override { SetNotesFont(m_window, face); }
    int PadViewHeight() const override { return Surface(m_window).page_size().GetHeight(); }
    void ShowLines(int count) override { SetLines(m_window, count); }

  private:
    MainWindow& m_window;
};

wxFont PadFont(MainWindow& window) {
    return window.GetProjectsView()->ActivePad()->control()->GetFont();
}

// The toolkit's font dialog, opened on the pad's font or on the notes'
// face at the toolkit's size; the face chosen goes on, and for the pad the
// size sets the lines.
void ChooseInFontDialog(MainWindow& window, bool notes, bool override_face) {
    if (notes) {
        const wxFont initial(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize(),
                             wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                             wxString::FromUTF8(g_store->GetPref("notes_font")));
        const wxFont chosen = window.ChooseFont(initial);
        if (!chosen.IsOk()) {
            return;
        }
        const std::string face = chosen.GetFaceName().utf8_string();
        SetNotesFont(window, face);
        if (override_face) {
            g_store->SetPref("override_notes_font", face);
        }
        return;
    }
    const wxFont chosen = window.ChooseFont(PadFont(window));
    if (!chosen.IsOk()) {
        return;
    }
    const std::string face = chosen.GetFaceName().utf8_string();
    SetPadFont(window, face);
    if (override_face) {
        g_store->SetPref("override_font", face);
    }
    // The size chosen sets how many lines fill the page.
    if (const int size = chosen.GetPointSize(); size > 0) {
        SetLines(window, std::max(kFewestLines, Surface(window).page_size().GetHeight() / size));
    }
}

// The window's one covering picker: made on first use, then laid over the
// client area again each time.
FontPicker& WindowFontPicker(MainWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* picker = dynamic_cast<FontPicker*>(child)) {
            picker->CoverClientArea();
            return *picker;
        }
    }
    return *new FontPicker(&window, std::make_unique<WindowFontHost>(window),
                           CoverDialog::ClientAreaOnScreen(&window));
}

// The program's own picker, floating or covering, set up on the face in
// use (and the pad's size); it puts the writer's choice on itself.
void ChooseInFontPicker(MainWindow& window, bool notes, bool override_face) {
    const std::string face = g_store->GetPref(notes ? "notes_font" : "font");
    const int size = notes ? -1 : PadFont(window).GetPointSize();
    if (g_store->GetBoolPref("use_dialog_font")) {
        FloatFontPicker picker(&window, std::make_unique<WindowFontHost>(window),
                               notes ? "Choose Notes Font" : "Choose Pad Font");
        picker.Panel()->SetUp(face, size, notes, override_face);
        picker.ShowModal();
        return;
    }
    FontPicker& picker = WindowFontPicker(window);
    picker.Panel()->SetUp(face, size, notes, override_face);
    picker.ShowCovering();
}

}  // namespace

void ChangeFont(MainWindow& window, bool notes, bool override_face, bool standard_dialog) {
    const auto choose = [&] {
        if (standard_dialog || !g_store->GetBoolPref("use_netbook_font_overlay")) {
            ChooseInFontDialog(window, notes, override_face);
        } else {
            ChooseInFontPicker(window, notes, override_face);
        }
    };
    // Whichever way the face was chosen, a change is recorded against what
    // was in use before, so Undo brings the old face (and lines) back.
    if (notes) {
        const std::string old_face = g_store->GetPref("notes_font");
        const std::string old_override = g_store->GetPref("override_notes_font");
        choose();
        const std::string face = g_store->GetPref("notes_font");
        if (face != old_face ||
            (override_face && g_store->GetPref("override_notes_font") != old_override)) {
            window.GetUndoStack()->push(std::make_unique<change_notes_font>(
                &window, old_face, face, override_face, old_override));
        }
        return;
    }

    const auto current = [&window] {
        return change_font::State{g_store->GetPref("font"), window.GetPaper()->lines,
                                  g_store->GetPref("override_font")};
    };
    const change_font::State before = current();
    choose();
    const change_font::State after = current();
    if (after.face != before.face || after.lines != before.lines ||
        after.override_face != before.override_face) {
        window.GetUndoStack()->push(
            std::make_unique<change_font>(&window, before, after, override_face));
    }
}
