#pragma once
// A modal dialog in the class library's shape: a template of controls by id,
// OnInitDialog, data exchange, handlers by control id and EndDialog. The dialog
// keeps the state of its controls itself (text, check, list entries), so that a
// runner can show it as widgets or a test can drive it by control id.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogControl.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogWindow.h"
#include "platform/HelpRequest.h"
#include "platform/MessageBox.h"
#include "platform/Object.h"

class CWnd;
class CDC;
class CDataExchange;

// Notification codes of the commands that controls send.
inline constexpr int BN_CLICKED = 0;
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int EN_CHANGE = 0x0300;
// A spin moved on a click (after the position changed).
inline constexpr int UDN_DELTAPOS = -722;

class CDialog {
 public:
  // What shows the dialog (a runner) learns of changes made by the code.
  class IHost {
   public:
    virtual ~IHost() = default;
    virtual void OnControlChanged(int id) = 0;
    // Only that part of a custom control needs painting again (its client
    // pixels); a host that repaints whole controls treats it as a change.
    virtual void OnControlAreaChanged(int id, const CRect& area) {
      (void)area;
      OnControlChanged(id);
    }
    virtual void OnCaptionChanged() = 0;
    // A custom control took (`id`) or released (-1) the mouse capture.
    virtual void OnCaptureChanged(int id) { (void)id; }
    // The dialog moved the focus to control `id`.
    virtual void OnFocusChanged(int id) { (void)id; }
  };

  explicit CDialog(SDialogTemplate dialogTemplate, CWnd* parent = nullptr);
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Runs the dialog through the current UiRunner: IDOK, IDCANCEL or the value
  // given to EndDialog.
  virtual int DoModal();

  // Overridables, as in the class library.
  // Default: loads the controls from the members (UpdateData(false)).
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange& dx);
  // Default: UpdateData(true), and when that succeeds EndDialog(IDOK).
  virtual void OnOK();
  // Default: EndDialog(IDCANCEL).
  virtual void OnCancel();
  // Routes a control's command: the mapped handler, else OK and Cancel to
  // OnOK and OnCancel. True when something handled it.
  virtual bool OnCommand(int id, int code);

  // Virtual for the reason the runner's side below gives.
  virtual void EndDialog(int result);
  // Runs the data exchange; false (after its message) when a value is refused.
  bool UpdateData(bool saveAndValidate = true);

  CWnd* GetParent() const { return m_pParent; }
  const SDialogTemplate& GetTemplate() const { return m_template; }
  const std::string& GetTemplateName() const { return m_template.name; }

  // The caption, code page 936.
  void SetWindowText(const std::string& text);
  const std::string& GetWindowText() const { return m_caption; }

  // Controls by id (code page 936 texts). Unknown ids are ignored (getters give
  // empty values), as calls on a missing control do nothing.
  bool HasControl(int id) const;
  DlgControlKind GetControlKind(int id) const;
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  void SetDlgItemInt(int id, int value);
  int GetDlgItemInt(int id, bool* translated = nullptr) const;
  // Limits what the user can type to `maxBytes` (0: no limit); a typed text
  // is cut without splitting a two-byte character. Texts the code sets are
  // not cut, as with the edit control's limit.
  void LimitText(int id, int maxBytes);
  int GetLimitText(int id) const;
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  // Checks `checkId` and clears every other radio button from `firstId` to `lastId`.
  void CheckRadioButton(int firstId, int lastId, int checkId);
  // The checked radio button in [firstId, lastId], 0 when none.
  int GetCheckedRadioButton(int firstId, int lastId) const;
  void EnableDlgItem(int id, bool enable);
  bool IsDlgItemEnabled(int id) const;
  void ShowDlgItem(int id, bool show);
  bool IsDlgItemVisible(int id) const;
  // Lists and combo boxes.
  int AddString(int id, const std::string& text);
  void ResetContent(int id);
  int GetCount(int id) const;
  std::string GetLBText(int id, int index) const;
  void SetCurSel(int id, int index);
  int GetCurSel(int id) const;
  // A number each entry carries (0 when added).
  void SetItemData(int id, int index, uint64_t data);
  uint64_t GetItemData(int id, int index) const;
  // A combo box's list is open, and the entry highlighted in it (the
  // selection until the user moves over another).
  bool GetDroppedState(int id) const;
  int GetDroppedSel(int id) const;
  // The index of the first entry equal to `text`, or -1.
  int FindStringExact(int id, const std::string& text) const;
  // Ids of the radio buttons of the group that `firstId` starts, in order.
  std::vector<int> RadioGroup(int firstId) const;

  // Custom controls (null for other ids), as the class they were made of.
  CDialogControl* GetDlgControl(int id) const;
  template <class T>
  T* GetDlgControlAs(int id) const {
    return DynamicDowncast<T>(static_cast<CObject*>(GetDlgControl(id)));
  }
  // A point of the dialog's client area on the screen, as its runner placed it.
  CPoint ClientToScreen(CPoint client) const { return CPoint(client.x + m_screenOrigin.x, client.y + m_screenOrigin.y); }
  void SetScreenOrigin(CPoint origin) { m_screenOrigin = origin; }
  // Dialog units to pixels, by the base units of the dialog's font.
  CRect MapDialogRect(const CRect& dialogUnits) const;
  CSize GetBaseUnits() const { return m_baseUnits; }
  // The window's size in pixels, as the template and the base units make it.
  CSize GetWindowSize() const { return MapDialogRect(CRect(CPoint(0, 0), m_template.size)).Size(); }
  // Where the window goes on the screen (its top-left corner), as the dialog
  // chose while it started; without a choice its runner places it.
  void PlaceWindow(CPoint topLeftScreen) { m_placed = topLeftScreen; }
  const std::optional<CPoint>& GetPlacedWindow() const { return m_placed; }
  // The control with the keyboard focus (-1 for none), and moving it.
  int GetFocusId() const { return m_nFocusId; }
  void GotoDlgCtrl(int id);
  // The custom control holding the mouse capture, -1 for none.
  int GetCaptureId() const { return m_nCaptureId; }
  void SetControlCapture(int id);
  // Spins: the range runs either way (lower above upper turns the arrows round).
  void SetSpinRange(int id, int lower, int upper);
  void GetSpinRange(int id, int& lower, int& upper) const;
  void SetSpinPos(int id, int pos);
  int GetSpinPos(int id) const;
  // The spin's buddy, -1 when it has none.
  int GetSpinBuddy(int id) const;

  // --- The runner's side.
  // Pixels of four horizontal and eight vertical dialog units, set before the
  // dialog starts (custom controls are placed by them).
  void SetBaseUnits(CSize base) { m_baseUnits = base; }
  // Resets the controls from the template, then OnInitDialog. This and the
  // user's actions are virtual so that a runner built outside the library
  // (a host's test plug-in) drives the dialog with the library's own code.
  virtual void BeginModal();
  bool IsEnded() const { return m_bEnded; }
  int GetModalResult() const { return m_nResult; }
  void SetHost(IHost* host) { m_pHost = host; }
  // What the user does, by control id. Each runs the handlers the control's
  // notification reaches; actions on a disabled, hidden or missing control, or
  // after the dialog ended, do nothing and return false.
  virtual bool UserSetText(int id, const std::string& text);
  virtual bool UserSetCheck(int id, int check);
  virtual bool UserSelect(int id, int index);
  virtual bool UserClick(int id);
  virtual bool UserDoubleClick(int id);
  // Esc or the window's close button: the Cancel command.
  virtual void UserClose();
  // Mouse and keys on a custom control (a point in its own coordinates);
  // the focus moves to the control on a press.
  virtual bool UserMouse(int id, UINT message, CPoint point, UINT flags = 0);
  virtual bool UserKey(int id, UINT virtualKey);
  virtual bool UserChar(int id, UINT character);
  // A combo box's list opens at `listScreen`, the user highlights an entry
  // in it, it closes (without choosing: UserSelect chooses).
  virtual bool UserDropDown(int id, const CRect& listScreen);
  virtual bool UserHighlight(int id, int index);
  virtual bool UserCloseUp(int id);
  // A click on a spin's arrows: +1 for each step up, -1 for each down.
  virtual bool UserSpin(int id, int delta);
  // A picker's popup opened and ended on one of its entries.
  virtual bool UserPick(int id, int entry);
  virtual bool UserFocus(int id);

 protected:
  // Handler of control `id`'s notification `code`.
  void MapCommand(int id, std::function<void()> handler, int code = BN_CLICKED);
  template <typename T>
  void MapCommand(int id, void (T::*handler)(), int code = BN_CLICKED) {
    MapCommand(id, [this, handler] { (static_cast<T*>(this)->*handler)(); }, code);
  }
  // Handler of a spin's position change, before it happens (its position and
  // the step); false refuses the change.
  void MapSpin(int id, std::function<bool(int pos, int delta)> handler);

 private:
  struct SControlState {
    SDlgControl def;
    std::string text;
    int check = 0;
    std::vector<std::string> items;
    std::vector<uint64_t> itemData;
    int curSel = -1;
    bool dropped = false;
    int droppedSel = -1;
    bool enabled = true;
    bool visible = true;
    int maxLength = 0;
    std::unique_ptr<CDialogControl> custom;
    int spinLower = 0;
    int spinUpper = 100;
    int spinPos = 0;
    int spinBuddy = -1;
  };
  struct SHandler {
    int id;
    int code;
    std::function<void()> fn;
  };

  SControlState* Find(int id);
  const SControlState* Find(int id) const;
  bool IsActionable(const SControlState* c) const;
  void Changed(int id);
  void ResetControls();
  void MakeCustomControls();
  // Custom controls close what they have open, as their dialog goes.
  void CloseCustomControls();
  CDialogControl* ActionableCustom(int id);

  SDialogTemplate m_template;
  CWnd* m_pParent;
  std::string m_caption;
  std::vector<SControlState> m_controls;
  std::vector<SHandler> m_handlers;
  std::vector<std::pair<int, std::function<bool(int, int)>>> m_spinHandlers;
  IHost* m_pHost = nullptr;
  CSize m_baseUnits = CSize(6, 12);
  CPoint m_screenOrigin;
  std::optional<CPoint> m_placed;
  int m_nFocusId = -1;
  int m_nCaptureId = -1;

 public:
  // A control the dialog paints itself, such as a preview: a runner that
  // shows it gives the area (in the control's pixels, within them) a
  // canvas, and has the dialog draw the canvas whenever it shows.
  virtual bool OwnerDraws(int id) const {
    (void)id;
    return false;
  }
  virtual CRect OwnerDrawArea(int id, const CRect& controlPx) const {
    (void)id;
    return controlPx;
  }
  // Into a DC of the area's size, at (0, 0).
  virtual void DrawItem(int id, CDC& dc, const CRect& areaPx) const {
    (void)id;
    (void)dc;
    (void)areaPx;
  }
  // The canvas of the control is drawn again, whole or that part of it.
  void RedrawItem(int id);
  void RedrawItemArea(int id, const CRect& area);
  bool m_bEnded = false;
  int m_nResult = IDCANCEL;

 public:
  // ---- modeless use ----
  // Starts the dialog and shows it through the current runner without
  // waiting: it stays open while the program goes on, until its user ends it
  // or its owner calls DestroyWindow or deletes it.
  void CreateModeless();
  // Ends a modeless dialog as Cancel would, without asking it, and takes its
  // window down.
  void DestroyWindow();
  bool IsModeless() const { return m_bModeless; }
  // An open modeless dialog comes in front of the other windows.
  void BringToFront() {
    if (m_pModelessWindow) m_pModelessWindow->BringToFront();
  }

 private:
  bool m_bModeless = false;
  std::unique_ptr<IDialogWindow> m_pModelessWindow;

 public:
  // A control's private notification to its dialog, as to its parent window
  // (the colour picker's and the owner-drawn lists' messages, lParam the
  // control's id). Nothing reaches a dialog that has ended.
  int64_t SendMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Default: nothing handles it, 0.
  virtual int64_t OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam);

 public:
  // ---- context help ----
  // The title bar shows a help button.
  virtual bool ShowsContextHelp() const { return false; }
  // The user asked about control `request.controlId` (or the dialog): true
  // when the dialog answered, so that a control's own menu stays away.
  // Nothing answers for a hidden or missing control or an ended dialog.
  virtual bool UserHelpRequest(const SHelpRequest& request);

 protected:
  // Default: no answer.
  virtual bool OnHelpRequest(const SHelpRequest& request) {
    (void)request;
    return false;
  }
};
