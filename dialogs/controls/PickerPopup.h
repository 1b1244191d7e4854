#pragma once
// The popup palette a picker opens under itself: a grid of boxes (and, for
// colours, a strip above and below), one entry hot under the mouse or the
// keys, one chosen as the value it opened with. It holds the capture while it
// lives, reports each step to its picker and deletes itself when it ends.

#include <string>

#include "platform/Wnd.h"

// A picker's private messages to its parent: wParam the value, lParam the
// picker's control id. The arrow picker's are these plus ten.
inline constexpr UINT CPN_SELCHANGE = 2025;
inline constexpr UINT CPN_DROPDOWN = 2026;
inline constexpr UINT CPN_CLOSEUP = 2027;
inline constexpr UINT CPN_SELENDOK = 2028;
inline constexpr UINT CPN_SELENDCANCEL = 2029;
inline constexpr UINT APN_SELCHANGE = 2035;
inline constexpr UINT APN_DROPDOWN = 2036;
inline constexpr UINT APN_CLOSEUP = 2037;
inline constexpr UINT APN_SELENDOK = 2038;
inline constexpr UINT APN_SELENDCANCEL = 2039;

// The steps, as offsets from a picker's first message.
enum class EPickerNote { kSelChange = 0, kDropDown = 1, kCloseUp = 2, kSelEndOk = 3, kSelEndCancel = 4 };

// What a popup reports to.
class IPickerPopupOwner {
 public:
  virtual ~IPickerPopupOwner() = default;
  virtual void OnPopupNote(EPickerNote note, DWORD value) = 0;
};

class CPickerPopup : public CWnd {
 public:
  // Entries besides the boxes 0..n-1.
  static constexpr int kNoEntry = -1;
  static constexpr int kCustomEntry = -2;
  static constexpr int kDefaultEntry = -3;

  // Shows the popup under `pickerScreen` (above it when the screen's bottom
  // is too near, shifted to stay within its sides), takes the capture and
  // the focus. False when the window cannot be made.
  bool Open(IPickerPopupOwner& owner, const CRect& pickerScreen);
  // The picker goes: the popup ends as cancel and tells nobody.
  void Abandon();
  // The entry becomes hot and the popup ends with OK; without that entry it
  // ends as cancel and answers false.
  bool EndOn(int entry);

  // Paints the whole popup into `dc`, the entries the DC's clip leaves out skipped.
  void Draw(CDC& dc) const;

  int GetHot() const { return m_nHot; }
  int GetChosen() const { return m_nChosen; }
  DWORD GetValue() const { return m_current; }
  // Where the popup goes for a picker at `pickerScreen`, its size `size`, on
  // a screen of `screen` pixels.
  static CRect Place(const CRect& pickerScreen, CSize size, CSize screen);

 protected:
  explicit CPickerPopup(DWORD opening);

  DWORD OpeningValue() const { return m_opening; }
  // The layout, in client pixels: the popup's size, each entry's rectangle,
  // the entry at a point (kNoEntry over none).
  virtual CSize Size() const = 0;
  virtual int EntryCount() const = 0;
  virtual bool HasEntry(int entry) const { return entry >= 0 && entry < EntryCount(); }
  virtual CRect EntryRect(int entry) const = 0;
  virtual int EntryAt(CPoint point) const = 0;
  // The value the popup takes while the entry is hot.
  virtual DWORD ValueOf(int entry) const = 0;
  // The entry that matches the opening value, kNoEntry for none.
  virtual int ChosenEntry() const = 0;
  // Where an arrow key moves the hot entry from `hot`.
  virtual int NextEntry(int hot, UINT virtualKey) const = 0;
  virtual void DrawEntry(CDC& dc, int entry, bool hot, bool chosen) const = 0;
  // Fills the background behind the entries.
  virtual COLORREF Background() const = 0;
  // Ending with OK: the value the popup then holds.
  virtual DWORD ValueOnOk() { return m_current; }

  // An entry's ground and edge: `chosenGround` under the chosen entry unless
  // it is hot, a raised edge when hot, a sunken one when chosen.
  static void DrawEntryState(CDC& dc, const CRect& r, bool hot, bool chosen, COLORREF ground, COLORREF chosenGround);

  // Capture and deactivation, read by the ending: the colour dialog opened
  // on the way out must not end the popup a second time.
  bool IsEnding() const { return m_bEnding; }

  void PostNcDestroy() override;

 private:
  void SetHot(int entry);
  void End(bool ok);

 public:
  bool OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void OnCancelMode();

 private:
  IPickerPopupOwner* m_pOwner = nullptr;
  DWORD m_opening;
  DWORD m_current;
  int m_nHot = kNoEntry;
  int m_nChosen = kNoEntry;
  bool m_bEnding = false;

  DECLARE_MESSAGE_MAP()
};

// The message font of the system, in which the popups write.
LOGFONT PickerMessageFont();
