#pragma once

#include <wx/gdicmn.h>

#include <cstdint>

#include "desk/desk_coordinates.h"
#include "desk/notes_file.h"
#include "text/text_entry_window.h"

class FloatWindow;
class MainBack;

// An item lying on a desk: a sticky note or a photo. Items are not windows:
// the desk surface draws them into its back buffer. Each keeps its place in
// desk coordinates and recomputes its pixel position whenever the surface
// is laid out, so it follows the pad through resizing and zoom.
class WeeWin : public TextEntryWindow {
  public:
    WeeWin(MainBack* surface, double u, double v);
    ~WeeWin() override;

    const char* kind_name() const override { return "ww"; }

    // Called when the item is finally dropped (deleted for good).
    virtual void Discard() {}
    // Ends text editing: the item shows its drawn form again.
    virtual void EndEditing() {}

    wxPoint PixelPosition() const { return wxPoint(m_x, m_y); }
    double U() const { return m_u; }
    double V() const { return m_v; }
    void SetDeskPosition(double u, double v);

    // The pixel position from the desk coordinates (as the surface lays
    // out its items).
    virtual void UpdatePosition();
    // The same, and while the item lies over the visible pad it is shown in
    // a floating window above it, which goes when it leaves the pad.
    void UpdateFloatingPosition();
    // Follows the mouse at (mx, my), surface pixels.
    void DragTo(int mx, int my);
    // Goes where DragTo would put it, without a floating window: for a view
    // that draws the item over the pad itself.
    void PlaceAt(int mx, int my);
    // An item left over the pad goes out to the nearer side of it.
    void PushBesidePad();
    // The item lies over the pad area (strictly between its edges).
    bool OverPad() const { return m_over_pad; }
    // The item's floating window closed: the item is pushed out to the
    // nearer side of the pad and the main window takes the keyboard.
    virtual void FloatClosed();
    // The floating window is being destroyed by someone else.
    void FloatDestroyed(FloatWindow* window);
    FloatWindow* Float() const { return m_float; }

    // The side of the item's square in the placement arithmetic.
    virtual int PlacementSide() const = 0;
    // The area a click hits, from the pixel position.
    virtual wxSize HitSize() const = 0;
    // Draws the item with its top-left corner at (x, y).
    virtual void DrawAt(wxDC& surface, int x, int y) = 0;
    // What the notes file keeps of the item.
    virtual DeskItem Record() const = 0;
    virtual wxString Text() const { return wxString(); }

    // Draws the item at its own place, unless its floating window shows it.
    void paint(wxDC& surface) override;

    MainBack* Surface() const { return m_surface; }
    // Names this item for as long as the program runs: no other item ever
    // gets the same number, even one that later takes the freed item's
    // memory, so what keeps the number finds this item or none.
    std::uint64_t Id() const { return m_id; }

  protected:
    // A new floating window for the item at screen position (x, y).
    virtual FloatWindow* MakeFloat(wxWindow* owner, int x, int y) = 0;
    void DestroyFloat();

    MainBack* m_surface;
    const std::uint64_t m_id;
    FloatWindow* m_float = nullptr;  // a top-level window, destroyed by the item
    int m_x = 0;
    int m_y = 0;
    double m_u;
    double m_v;
    bool m_over_pad = false;
};
