#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desk/back_window.h"
#include "desk/desk_painter.h"
#include "desk/desk_stacks.h"
#include "desk/note_cascade.h"
#include "desk/notes_file.h"
#include "desk/surface_layout.h"
#include "desk/wee_win.h"
#include "widgets/callback_interfaces.h"

class ItemMenu;
class stickies_popup_menu;
struct Mood;
class IDeskHost;
class NoteWindow;
class Timer;
class Poloroid;
class base_text_view;
class page_view;
class rtf_page_view;
class text_panel;
class WordCountLabel;

// What an item's menu asks of the focused item. The colours keep the note
// menu's ids, in the order of the notes menu.
enum class NoteCommand { kYellow = 1, kBlue, kGreen, kPurple, kPink, kOrange, kDelete = 100 };

// The desk surface: the writing pad lying on a desk, with the sticky notes
// and photos of the current one of four desks around it. The pad views are
// child windows placed on the page; everything else (the mood, the desk
// number, the items, the pad's shadow) is drawn into a back buffer first.
// The surface turns the mouse, the timers and the pad's events into changes
// of the items (kept in DeskStacks), of where things lie (SurfaceLayout)
// and of what is drawn (DeskPainter).
class MainBack : public BackWindow, public ITimerUser {
  public:
    enum EventId { kPadOverflowId = 1, kPadFitsId = 2, kPadClickedId = 3 };

    MainBack(IDeskHost* host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
             const wxSize& size = wxSize(500, 500));
    ~MainBack() override;

    // The pad page: top-left in pixels, size in page units at zoom 1.
    void SetPadRect(double left, double top, double width, double height);
    void SetScale(double scale);
    double Scale() const { return m_layout.Scale(); }
    // Places the pad views and every item of the current desk.
    void LayoutDesk();
    // Where the items find the pad: its page, or while the pad is hidden the
    // page folding into the strip down the middle of the desk.
    DeskGeometry Geometry() const;
    // The pad as a page on the desk (on), or its views filling the whole
    // surface (off). The text target is cleared.
    void SetDeskLayout(bool on);
    bool DeskLayout() const { return m_layout.DeskLayout(); }

    // Folds the pad away into a strip down the middle of the desk, or brings
    // it back, in ten steps of 10 ms; the items follow it.
    void SetPadHidden(bool hide);
    // From the first step of hiding until showing has finished.
    bool PadHidden() const { return m_layout.PadHidden(); }
    // The direction of the last SetPadHidden: folding away (or folded).
    bool PadHiding() const { return m_layout.Hiding(); }
    // 0: the pad lies as a page; 1: it is folded into the strip.
    double HideProgress() const { return m_layout.FoldProgress(); }
    // ITimerUser: one step of hiding or showing the pad.
    void TimerFired(int timer_id) override;

    // Shows the rich-text pad view or the plain one.
    void SetRichTextMode(bool on);
    bool RichTextMode() const { return m_rich_text; }
    // The plain pad shows its scroll bar only while its text overflows
    // (on), or always; the page gives or takes the bar's room at once.
    void SetHideScroll(bool on);
    base_text_view* PadView() const;

    // Find and replace in the pad view shown (never in a note), from its
    // caret and selection; see text/view_search.h. Nothing wraps around the
    // ends of the text and nothing is said when nothing is found.
    bool FindNext(const wxString& find, bool ignore_case);
    bool FindPrevious(const wxString& find, bool ignore_case);
    bool ReplaceSelection(const wxString& replacement);
    bool ReplaceAndFindNext(const wxString& find, const wxString& replacement, bool ignore_case);
    // The number of replacements.
    long ReplaceAll(const wxString& find, const wxString& replacement, bool ignore_case);
    page_view* PlainPadView() const { return m_pad; }
    // The word count under the pad.
    WordCountLabel* WordCount() const { return m_count; }
    rtf_page_view* RichPadView();

    // Items of the current desk. Adding makes a note at desk coordinates
    // (u, v); an empty colour takes the current sticky colour.
    NoteWindow* AddNoteAt(double u, double v, const std::string& colour);
    // The next note of the cascade in the margin left of the pad, made the
    // text target, with an undo record.
    NoteWindow* AddNextNote();
    // The next note of the cascade holding the text, with an undo record;
    // the text target stays where it was (the text came from another
    // window).
    NoteWindow* AddNextNoteWithText(const wxString& text);
    // A new note (with an undo record) or photo at the top-left corner of
    // the desk, following the mouse until the button is released; the
    // photo then asks for its picture and goes again without one.
    void StartDragNewNote();
    void StartDragNewPhoto();
    // A photo with an empty frame at desk coordinates (u, v) on the current
    // desk; it records nothing.
    Poloroid* AddPhotoAt(double u, double v);
    // The next photo of the cascade the notes walk too, made the text
    // target; it records nothing.
    Poloroid* AddNextPhoto();
    // The next photo of the cascade, which asks the writer for its picture
    // at once. When the chooser is cancelled or the picture cannot be
    // opened the photo is taken off again and leaves nothing behind; true
    // when a photo with its picture was added. It records nothing.
    bool AddPictureFromChooser();
    // Takes the item off the current desk and hands it to the caller; null
    // when it is not there. With `relayout` the window lays out again.
    std::unique_ptr<WeeWin> RemoveItem(WeeWin* item, bool relayout);
    // Appends an item to desk 0-3; false (and the item freed) otherwise.
    bool AddItemToDesk(std::unique_ptr<WeeWin> item, int desk);
    // Takes the item off desk 0-3 (the current desk as RemoveItem does);
    // null when it is not there.
    std::unique_ptr<WeeWin> TakeItemFromDesk(WeeWin* item, int desk, bool relayout);
    // Puts an item back on desk 0-3 at `index` among the others (the end
    // when beyond); false (and the item freed) for another desk.
    bool RestoreItem(std::unique_ptr<WeeWin> item, int desk, std::size_t index);
    // The desk 0-3 the item lies on, or -1. The pointer is only compared.
    int DeskOf(const WeeWin* item) const { return m_items.DeskOf(item); }
    // The item of any desk with that Id(), or null when it is on none.
    WeeWin* FindItem(std::uint64_t id) const { return m_items.Find(id); }
    // Takes the item off the current desk and hands it to an undo record,
    // which puts it back when undone and discards it (a photo's folder
    // with it) only when dropped; false when it is not on the desk.
    bool DeleteItem(WeeWin* item);
    // The same for the text target item; false when the target is the pad
    // or none.
    bool DeleteFocusedItem();
    // Moves the item from desk `from` to desk `to`, ending its editing;
    // with `with_undo` the move is recorded. The desk it lies on puts it on
    // top there. Nothing when the item is not on `from`.
    void MoveItemToDesk(WeeWin* item, int from, int to, bool with_undo);
    // Frees every item of the four desks.
    void ClearDesks();
    const std::vector<std::unique_ptr<WeeWin>>& DeskList(int desk) const {
        return m_items.Desk(desk);
    }

    void SetDesk(int desk);
    int CurrentDesk() const { return m_items.Current(); }
    void SetNotesFont(const wxString& face);
    // Draws the text of every note again, on every desk: its misspelt words
    // are underlined or not as spelling is now checked.
    void RedrawNoteTexts();
    // The pad's face, in the plain and the rich view; the plain pad fits
    // the face to its ruled lines again.
    void SetPadFont(const wxString& face);
    // A command of an item's menu for the focused item: kDelete deletes it
    // with an undo record; a colour colours a note, and that colour becomes
    // the current one.
    void ApplyNoteCommand(NoteCommand command);
    // Opens the item's menu (the note menu or the photo menu) at `at` and
    // carries out the command chosen there.
    void OpenItemMenu(WeeWin* item, const wxPoint& at, text_panel* text = nullptr,
                      long text_position = -1);
    IDeskHost* Host() const { return m_host; }

    // Gives the desk the mood's picture through the store; a change from
    // the mood last given here is recorded when `with_undo`.
    void SetDeskMood(const std::shared_ptr<const Mood>& mood, bool with_undo = true);
    // Null when none was given or the mood has since been removed.
    std::shared_ptr<const Mood> DeskMood() const { return m_mood.lock(); }
    // Scratches the target note out, or back in.
    void ToggleScratched();

    // The topmost item of the current desk at (x, y), raised to the top and
    // made the text target; null when none.
    WeeWin* HitTestItems(int x, int y);

    // What a point of the notes overview hits: the topmost item whose delete
    // cross or body lies there.
    struct OverviewHit {
        WeeWin* item = nullptr;
        bool on_cross = false;
    };
    // The overview's hit test: an item hit on its body is raised to the top
    // and made the text target, as a click on the desk does; one hit on its
    // cross is left as it is.
    OverviewHit HitTestOverview(int x, int y);
    // What lies at (x, y) in the overview, changing nothing.
    OverviewHit OverviewItemAt(int x, int y) const;
    // Draws the notes overview: the items of the current desk in their
    // places on black, each with its delete cross, and two lines of help.
    void PaintOverview(wxDC& dc, CrossLook crosses);

    // Where the green arrow beside the focused item was last drawn; it is
    // drawn only while an item is the text target.
    wxPoint ArrowPosition() const { return m_arrow; }
    bool ArrowShown() const { return m_arrow_shown; }

    // Writes the items of desk 0-3 (another number: the current desk) to
    // "notes.xml" in the desk folder.
    bool SaveNotes(const std::string& space_folder, int desk = -1);
    // The items of desk 0-3 as the notes file keeps them, bottom first.
    DeskItems Records(int desk) const { return m_items.Records(desk); }
    // Replaces the items of the four desks by those of the project's
    // notes files; true when no file was damaged. A desk whose file was
    // damaged shows what could be read of it, and is added to `damaged`
    // when given.
    bool LoadNotes(const std::string& project_folder, std::vector<int>* damaged = nullptr);

    // TextEntryWindow of the pad.
    void callback(int id) override;
    wxSize page_size() const override;
    void set_focused(bool focused) override;
    // Draws the whole surface.
    void paint(wxDC& surface) override;

  protected:
    void EndDrag() override;
    // Shows the menu at `at` until the writer chooses or leaves it; the
    // chosen id, or wxID_NONE.
    virtual int ShowItemMenu(ItemMenu& menu, const wxPoint& at);

  private:
    // What a paint of the surface draws, as it is now.
    DeskScene Scene() const;
    // Puts a new item on top of the shown desk, placed and drawn.
    template <typename Item>
    Item* PutOnCurrentDesk(std::unique_ptr<Item> item);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    // The point lies on the green arrow beside the focused topmost item.
    bool OnArrow(const wxPoint& at) const;
    void StartDragNew(WeeWin* item);
    // A new photo asks for its picture; one without a picture is taken off
    // the desk and discarded. True when the photo keeps a picture.
    bool ChoosePictureOrDrop(Poloroid* photo);
    // The room the pad's scroll bar takes beside the page while shown.
    int ScrollBarRoom() const;
    static void PlaceView(base_text_view* view, const PixelRect& rect);
    const std::vector<std::unique_ptr<WeeWin>>& Current() const { return m_items.Shown(); }

    IDeskHost* m_host;
    page_view* m_pad;
    rtf_page_view* m_rich_pad = nullptr;  // made when first needed
    WordCountLabel* m_count;
    bool m_rich_text = false;

    DeskStacks<WeeWin> m_items;
    SurfaceLayout m_layout;
    DeskPainter m_painter;
    NoteCascade m_cascade;
    wxPoint m_arrow{0, 0};
    bool m_arrow_shown = false;

    std::unique_ptr<Timer> m_hide_timer;
    std::unique_ptr<stickies_popup_menu> m_note_menu;
    std::unique_ptr<ItemMenu> m_photo_menu;
    // The store's mood shown at start or given here last, held weakly: a
    // removed user mood is never followed.
    std::weak_ptr<const Mood> m_mood;
    std::unique_ptr<Timer> m_pick_timer;
    bool m_new_photo_dragged = false;
    // While a project's notes are loaded the window is laid out once at the
    // end, not after every item.
    bool m_loading_notes = false;
    std::uint64_t m_waiting_photo = 0;  // Id() of the photo dropped, about to ask for its picture
};
