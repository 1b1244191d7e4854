#pragma once
// A control a dialog template names by class (a picker, a grid): made through
// the run-time class registry when its dialog starts, it paints itself into
// the canvas the runner gives it and handles its own mouse, keys, focus and
// capture. Runners hand it the user's input; tests drive it by control id.

#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/Types.h"

class CDC;
class CDialog;
class CDib;
class CRgn;

// The state of a list item its class draws.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;
// The item shown in a closed combo box's field.
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct SDrawItem {
  // -1 for a list without items or selection.
  int itemID = -1;
  uint64_t itemData = 0;
  UINT itemState = 0;
  // In the DC's pixels.
  CRect rcItem;
};

class CDialogControl : public CObject {
  DECLARE_DYNAMIC(CDialogControl)

 public:
  CDialogControl() = default;
  ~CDialogControl() override;
  CDialogControl(const CDialogControl&) = delete;
  CDialogControl& operator=(const CDialogControl&) = delete;

  CDialog* GetDialog() const { return m_pDialog; }
  int GetDlgCtrlID() const { return m_nId; }
  // Where the control sits in its dialog, in pixels.
  const CRect& GetWindowRect() const { return m_rect; }
  CRect GetClientRect() const { return CRect(0, 0, m_rect.Width(), m_rect.Height()); }
  // Moves or resizes the control; the runner follows.
  void MoveWindow(const CRect& rectInDialog);
  // The control's text, as the dialog keeps it (code page 936).
  std::string GetWindowText() const;
  bool IsWindowEnabled() const;
  bool HasFocus() const;
  bool HasCapture() const;
  // While the control holds the capture, the runner sends it every mouse
  // event of the dialog, in the control's coordinates.
  void SetCapture();
  void ReleaseCapture();
  // Has the runner paint the control again, whole or only `area` (client pixels).
  void Invalidate();
  void InvalidateRect(const CRect& area);

  // Paints the whole control into `dc`, sized as the client area.
  void Paint(CDC& dc) { OnPaint(dc); }
  // What the control shows inside `area` (client pixels) on `ground`: an image
  // of the area's box alone, painted through a DC clipped to the area, so that
  // a control that skips what its DC leaves out paints a small area quickly.
  CDib PaintArea(const CRgn& area, COLORREF ground);

  // Lists and combo boxes whose class draws them. A runner paints a closed
  // combo box through Paint when DrawsBox says so, and each item of the list
  // through DrawListItem when DrawsListItems says so.
  virtual bool DrawsBox() const { return false; }
  virtual bool DrawsListItems() const { return false; }
  // Pixels of one item, 0 for the list's own.
  virtual int ListItemHeight() const { return 0; }
  virtual void DrawListItem(CDC& dc, const SDrawItem& item) {
    (void)dc;
    (void)item;
  }
  // Draws item `index` (-1: none) in `rect` as the list shows it now.
  void DrawListItemAt(CDC& dc, int index, const CRect& rect, UINT state);

  // The control class registered under that name, or null. Controls keep a
  // registry of their own: the archive's creates stored objects only, and no
  // document may name a control into being.
  static const CRuntimeClass* ClassFromName(std::string_view name);
  static void RegisterClass(const CRuntimeClass* cls);

  // --- The dialog's side.
  void Attach(CDialog& dialog, int id, const CRect& rectInDialog);

  // Handlers, in the control's coordinates.
  virtual void OnCreate() {}
  virtual void OnPaint(CDC& dc);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnKeyDown(UINT virtualKey);
  virtual void OnChar(UINT character);
  // The mouse left the control (no capture needed to hear it).
  virtual void OnMouseLeave() {}
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  // The capture went elsewhere (or was released).
  virtual void OnCaptureChanged() {}
  // A control that opens a popup of entries (a picker): opens it and ends it
  // on entry `entry`, as a release of the mouse over that entry does; false
  // when the control offers no such entry.
  virtual bool OnUserPick(int entry) {
    (void)entry;
    return false;
  }
  // A control of a standard kind that the class takes over (an edit, a
  // spin) hears of the user's input before it lands: the whole text after a
  // keystroke, which it may change; a spin's step, which it may refuse.
  virtual void FilterUserText(std::string& text) { (void)text; }
  virtual bool OnSpinDelta(int pos, int delta) {
    (void)pos;
    (void)delta;
    return true;
  }
  // A notification of the control's own (a list's selection change) reaches
  // its class first; true keeps it from the dialog.
  virtual bool OnReflectedCommand(int code) {
    (void)code;
    return false;
  }
  // A combo box's list opened, at `listScreen` on the screen, or closed.
  virtual void OnDropDown(const CRect& listScreen) { (void)listScreen; }
  virtual void OnCloseUp() {}
  // The dialog ends or goes: a control with something open (a popup) closes it
  // here without notifying, since its dialog may be on its way out.
  virtual void OnDialogClosing() {}
  // The library cursor (by resource name) over the control, empty for the
  // arrow, and the tooltip it shows (code page 936, empty for none); the
  // runner asks as the mouse moves over it.
  virtual std::string CursorName() const { return {}; }
  virtual std::string ToolTipText() const { return {}; }

 private:
  CDialog* m_pDialog = nullptr;
  int m_nId = -1;
  CRect m_rect;
};

// An edit that keeps a number itself: the exchange routines show and read
// numbers through it.
class CNumberEdit : public CDialogControl {
  DECLARE_DYNAMIC(CNumberEdit)

 public:
  // False when the edit refuses the value (it keeps its text).
  virtual bool ShowNumber(float value) = 0;
  // False when the text is no number the edit takes.
  virtual bool ReadNumber(float& value) const = 0;
};

// A control class templates may name: DECLARE_DIALOG_CONTROL in the class,
// IMPLEMENT_DIALOG_CONTROL in its source file.
#define DECLARE_DIALOG_CONTROL(name) \
  DECLARE_DYNAMIC(name)              \
  static CObject* CreateObject();

#define IMPLEMENT_DIALOG_CONTROL(name, base)                                                   \
  CObject* name::CreateObject() { return new name; }                                          \
  const CRuntimeClass name::class##name = {#name, 0xFFFF, &name::CreateObject, RUNTIME_CLASS(base)}; \
  namespace {                                                                                 \
  const bool registered_##name = (CDialogControl::RegisterClass(RUNTIME_CLASS(name)), true);  \
  }
