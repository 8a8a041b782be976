#pragma once

#include <string>

#include "widgets/callback_interfaces.h"
#include "widgets/cover_dialog.h"

class ImageButton;
class MainWindow;
class PaperBox;
class wxStaticLine;

// Where the writer changes the paper: a covering dialog over the main
// window's client area that browses the paper tree in a PaperBox between two
// rules, with "Done" below and a close button in the top right corner.
// Choosing a paper in the grid applies it to the window and makes it the
// paper of new projects; "Done" applies the selected paper; close changes
// nothing. Open it with ShowCovering and destroy it afterwards.
class PaperPicker : public CoverDialog, public IPaperBoxUser, public IButtonUser {
  public:
    enum ButtonId { kCloseButton = 0, kDoneButton = 1 };

    // Covers the main window's client area.
    explicit PaperPicker(MainWindow* main_window);
    // `pos` and `size` are in screen coordinates.
    PaperPicker(MainWindow* main_window, const wxPoint& pos, const wxSize& size);

    // A paper chosen in the grid (its full path): applied to the window and
    // stored as the "paper" and "lines" preferences; then the picker closes.
    void PaperChosen(const char* paper_path) override;
    // "Done" applies the grid's selected paper, if any, storing "paper" only;
    // close changes nothing. Both close the picker.
    void ButtonPressed(int button_id) override;

    // The "paper" preference for a paper file: its path inside the resource
    // folder, with "/" between folder names.
    static std::string PaperPreference(const std::string& paper_path);

    PaperBox* Box() const { return m_box; }
    ImageButton* DoneButton() const { return m_done_button; }
    ImageButton* CloseButton() const { return m_close_button; }
    wxStaticLine* UpperLine() const { return m_upper_line; }
    wxStaticLine* LowerLine() const { return m_lower_line; }

    static constexpr int kMaxBoxHeight = 500;

  private:
    // Applies a readable paper file and stores "paper" (and "lines" when
    // asked); an unreadable file changes nothing. True when applied.
    bool UsePaper(const std::string& paper_path, bool store_lines);
    void OnPaint(wxPaintEvent& event);

    MainWindow* m_main_window;
    PaperBox* m_box = nullptr;
    ImageButton* m_done_button = nullptr;
    ImageButton* m_close_button = nullptr;
    wxStaticLine* m_upper_line = nullptr;
    wxStaticLine* m_lower_line = nullptr;
};
