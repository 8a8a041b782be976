/*
 * Carries clicks, moves, timer ticks and choices from a control to its owner through virtual
 * calls. Methods declared "= 0" must be implemented, while those with an empty body may be left
 * out by an owner with no use for them. Where a call passes an id, one object can serve several
 * controls and tell them apart by it. The virtual destructors let an implementing object be
 * deleted through its interface.
 */
#pragma once

// The interfaces through which drawn controls report to their owners. Each
// control gets a pointer to one of these and an id chosen by the owner; it
// never owns the interface, and the owner outlives its controls.

class ListView;
class LabelBox;

class IButtonUser {
  public:
    virtual void ButtonPressed(int button_id) = 0;
    virtual ~IButtonUser() = default;
    // Passes no id, so a user of several buttons cannot tell from the call which one is meant.
    virtual void ButtonHover() {}
};

class IClick {
  public:
    virtual void Clicked(int click_id) = 0;
    virtual ~IClick() = default;
};

class IMouseMoveInfo {
  public:
    virtual void MouseMoved(int move_id, int x, int y) = 0;
    virtual ~IMouseMoveInfo() = default;
};

class ITimerUser {
  public:
    virtual void TimerFired(int timer_id) = 0;
    virtual ~ITimerUser() = default;
};

class IScrollUser {
  public:
    virtual void ScrollHover() {}
    virtual void Scrolled(int scrollbar_id) {}
    virtual ~IScrollUser() = default;
};

class IScrollReceiver {
  public:
    virtual void SliderMoved(int slider_id, int value) = 0;
    // Brings no value: a receiver that acts only on release has to keep the last one from
    // SliderMoved.
    virtual void SliderReleased(int slider_id) = 0;
    virtual ~IScrollReceiver() = default;
};

class IListViewUser {
  public:
    // The list comes along with its id, so the receiver can act on the sending list without
    // keeping its own pointer.
    virtual void RowClickedAgain(ListView* list, int list_id, int row, const char* text,
                                 void* data) = 0;
    virtual void RowSelected(ListView* list, int list_id, int row, const char* text,
                             void* data) = 0;
    virtual void RowRemoveClicked(ListView* list, int list_id, int row, const char* text,
                                  void* data) = 0;
    virtual void ListHover() {}
    virtual ~IListViewUser() = default;
};

class IFontUser {
  public:
    virtual void FontChosen(const char* face) = 0;
    virtual ~IFontUser() = default;
};

class IMenuUser {
  public:
    virtual void MenuCommand(int command_id) = 0;
    virtual ~IMenuUser() = default;
};

class IPaperBoxUser {
  public:
    virtual ~IPaperBoxUser() = default;
    virtual void PaperChosen(const char* paper_path) = 0;
};

class i_labelbox_click {
  public:
    // Identifies the sender by pointer rather than by id, so a user of several labels compares
    // addresses.
    virtual void labelbox_clicked(LabelBox* label) {}
    virtual ~i_labelbox_click() = default;
};
