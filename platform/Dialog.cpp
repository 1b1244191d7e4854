/*
 * Runs a dialog as plain data: each template control becomes a state record, and a host window,
 * when there is one, is told what to redraw. Program calls such as SetDlgItemText change the
 * records and notify the host without raising commands. The User functions stand for the person at
 * the screen: they first check that the control can be acted on, change its state, then send a
 * command through OnCommand to the mapped handlers. BeginModal must run before each showing, as it
 * rebuilds the records and calls OnInitDialog. EndDialog marks the end, after which user input is
 * refused.
 */
#include "platform/Dialog.h"
#include "platform/Wnd.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <algorithm>

#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/UiRunner.h"
#include "platform/WinMessages.h"

namespace {

// The longest prefix of `text` within `maxBytes` that ends on a character boundary.
std::string CutToBytes(const std::string& text, int maxBytes) {
  // A limit of zero or less means no limit. With a limit of 5, "ab" and two double-byte characters
  // give 1+1+2 = 4 bytes; the next character would reach 6, so 4 bytes are kept rather than half a
  // character.
  if (maxBytes <= 0 || int(text.size()) <= maxBytes) return text;
  size_t end = 0;
  while (end < text.size()) {
    const size_t n = CharLengthAt(text, end);
    if (end + n > size_t(maxBytes)) break;
    end += n;
  }
  return text.substr(0, end);
}

bool IsButtonKind(DlgControlKind k) {
  return k == DlgControlKind::kButton || k == DlgControlKind::kDefButton || k == DlgControlKind::kCheckBox ||
         k == DlgControlKind::kRadioButton;
}

bool IsListKind(DlgControlKind k) {
  return k == DlgControlKind::kComboBox || k == DlgControlKind::kDropList || k == DlgControlKind::kListBox;
}

}  // namespace

// The controls exist from construction on, so they can be queried before the dialog runs.
// Overrides in a derived class are not active yet while this builds them.
CDialog::CDialog(SDialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_pParent(parent) {
  ResetControls();
}

// The window goes first: it shows this dialog's controls.
CDialog::~CDialog() {
  m_pModelessWindow.reset();
  CloseCustomControls();
}

void CDialog::ResetControls() {
  // The custom controls are told before m_controls.clear() destroys them.
  CloseCustomControls();
  m_nFocusId = -1;
  m_nCaptureId = -1;
  m_caption = Utf8ToGb2312(m_template.caption);
  m_controls.clear();
  m_controls.reserve(m_template.controls.size());
  for (const SDlgControl& def : m_template.controls) {
    SControlState c;
    c.def = def;
    c.text = Utf8ToGb2312(def.text);
    for (const std::string& item : def.items) c.items.push_back(Utf8ToGb2312(item));
    // Kept the same length as the items; AddString and ResetContent change both together, and the
    // item data functions check their index against this list.
    c.itemData.assign(c.items.size(), 0);
    c.enabled = !def.disabled;
    c.visible = !def.hidden;
    c.maxLength = def.maxLength;
    // A list box has no text of its own; its template text is not shown.
    if (c.def.kind == DlgControlKind::kListBox || c.def.kind == DlgControlKind::kDropList) c.text.clear();
    // Spins take the control before them as their buddy.
    if (c.def.kind == DlgControlKind::kSpin && !m_controls.empty()) c.spinBuddy = m_controls.back().def.id;
    m_controls.push_back(std::move(c));
  }
  // Comes after the loop because the custom controls are attached to records that must no longer
  // move, and may look up controls that follow them.
  MakeCustomControls();
}

void CDialog::MakeCustomControls() {
  for (SControlState& c : m_controls) {
    if (c.def.className.empty()) continue;
    const CRuntimeClass* cls = CDialogControl::ClassFromName(c.def.className);
    // A template naming a class that is not there is a programming error; the
    // control then stays an empty area.
    if (cls == nullptr) continue;
    c.custom = DynamicDowncast<CDialogControl>(cls->CreateObject());
    if (c.custom == nullptr) continue;
    c.custom->Attach(*this, c.def.id, MapDialogRect(c.def.rect));
  }
  // A second pass, so that every custom control is attached before the first OnCreate runs and may
  // ask for another one.
  for (SControlState& c : m_controls) {
    if (c.custom) c.custom->OnCreate();
  }
}

// One control can get OnDialogClosing more than once: from EndDialog, then again from
// ResetControls or the destructor. Implementations have to accept the repeat.
void CDialog::CloseCustomControls() {
  for (SControlState& c : m_controls) {
    if (c.custom) c.custom->OnDialogClosing();
  }
}

// Template units are quarters of the base width and eighths of the base height. With a base of 8
// by 16, the point (50, 20) becomes (100, 40).
CRect CDialog::MapDialogRect(const CRect& r) const {
  auto x = [&](int v) { return MulDiv(v, m_baseUnits.cx, 4); };
  auto y = [&](int v) { return MulDiv(v, m_baseUnits.cy, 8); };
  return CRect(x(r.left), y(r.top), x(r.right), y(r.bottom));
}

// Null both for an unknown id and for a control without a custom class.
CDialogControl* CDialog::GetDlgControl(int id) const {
  const SControlState* c = Find(id);
  return c ? c->custom.get() : nullptr;
}

// The gate for mouse, key, character and pick input: a disabled or hidden control, or an ended
// dialog, gives null and the caller answers false.
CDialogControl* CDialog::ActionableCustom(int id) {
  SControlState* c = Find(id);
  return IsActionable(c) ? c->custom.get() : nullptr;
}

void CDialog::GotoDlgCtrl(int id) {
  if (id == m_nFocusId || Find(id) == nullptr) return;
  const int old = m_nFocusId;
  // Set before the notifications, so a control that asks for the same focus again from inside one
  // returns at once. The control losing focus hears first, then the new one, then the host.
  m_nFocusId = id;
  if (CDialogControl* o = GetDlgControl(old)) o->OnKillFocus();
  if (CDialogControl* n = GetDlgControl(id)) n->OnSetFocus();
  if (m_pHost) m_pHost->OnFocusChanged(id);
}

void CDialog::SetControlCapture(int id) {
  if (id == m_nCaptureId) return;
  const int old = m_nCaptureId;
  // Only custom controls can hold the capture; any other id, -1 included, releases it.
  m_nCaptureId = GetDlgControl(id) != nullptr ? id : -1;
  if (CDialogControl* o = GetDlgControl(old)) o->OnCaptureChanged();
  // Passes the member, not the argument, since OnCaptureChanged may have moved the capture again.
  if (m_pHost) m_pHost->OnCaptureChanged(m_nCaptureId);
}

bool CDialog::UserMouse(int id, UINT message, CPoint point, UINT flags) {
  CDialogControl* control = ActionableCustom(id);
  if (control == nullptr) return false;
  switch (message) {
    case WM_LBUTTONDOWN:
      // Focus moves before the control sees the press, so it handles the press already focused.
      GotoDlgCtrl(id);
      control->OnLButtonDown(flags | MK_LBUTTON, point);
      break;
    case WM_LBUTTONUP: control->OnLButtonUp(flags, point); break;
    case WM_LBUTTONDBLCLK: control->OnLButtonDblClk(flags | MK_LBUTTON, point); break;
    case WM_MOUSEMOVE: control->OnMouseMove(flags, point); break;
    case WM_MOUSELEAVE: control->OnMouseLeave(); break;
    default: return false;
  }
  return true;
}

bool CDialog::UserKey(int id, UINT virtualKey) {
  CDialogControl* control = ActionableCustom(id);
  if (control == nullptr) return false;
  control->OnKeyDown(virtualKey);
  return true;
}

bool CDialog::UserChar(int id, UINT character) {
  CDialogControl* control = ActionableCustom(id);
  if (control == nullptr) return false;
  control->OnChar(character);
  return true;
}

// An id of -1 asks about the dialog itself. A disabled control still gets help as long as it is
// visible, which is why IsActionable is not used.
bool CDialog::UserHelpRequest(const SHelpRequest& request) {
  if (m_bEnded) return false;
  if (request.controlId != -1) {
    const SControlState* c = Find(request.controlId);
    if (c == nullptr || !c->visible) return false;
  }
  return OnHelpRequest(request);
}

bool CDialog::UserFocus(int id) {
  if (!IsActionable(Find(id))) return false;
  GotoDlgCtrl(id);
  return true;
}

// ResetControls leaves the handlers in place, so map them once per dialog object, not once per
// run. UserSpin stops at the first entry for an id, so a later one for the same id has no effect.
void CDialog::MapSpin(int id, std::function<bool(int, int)> handler) {
  m_spinHandlers.emplace_back(id, std::move(handler));
}

void CDialog::SetSpinRange(int id, int lower, int upper) {
  SControlState* c = Find(id);
  if (c == nullptr || c->def.kind != DlgControlKind::kSpin) return;
  c->spinLower = lower;
  c->spinUpper = upper;
  // Setting the position again pulls it into the new range and refreshes the buddy's text.
  SetSpinPos(id, c->spinPos);
}

void CDialog::GetSpinRange(int id, int& lower, int& upper) const {
  const SControlState* c = Find(id);
  lower = c ? c->spinLower : 0;
  upper = c ? c->spinUpper : 0;
}

void CDialog::SetSpinPos(int id, int pos) {
  SControlState* c = Find(id);
  if (c == nullptr || c->def.kind != DlgControlKind::kSpin) return;
  // The range may be reversed, while std::clamp needs its bounds in order. For a range of 100 to
  // 0, a position of 120 becomes 100.
  const int lo = std::min(c->spinLower, c->spinUpper);
  const int hi = std::max(c->spinLower, c->spinUpper);
  c->spinPos = std::clamp(pos, lo, hi);
  if (c->def.setsBuddyInt && c->spinBuddy != -1) SetDlgItemInt(c->spinBuddy, c->spinPos);
  Changed(id);
}

int CDialog::GetSpinPos(int id) const {
  const SControlState* c = Find(id);
  return c ? c->spinPos : 0;
}

int CDialog::GetSpinBuddy(int id) const {
  const SControlState* c = Find(id);
  return c ? c->spinBuddy : -1;
}

bool CDialog::UserPick(int id, int entry) {
  CDialogControl* control = ActionableCustom(id);
  return control != nullptr && control->OnUserPick(entry);
}

bool CDialog::UserSpin(int id, int delta) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || c->def.kind != DlgControlKind::kSpin || delta == 0) return false;
  // A reversed range turns the arrows round, so that up still means up.
  const int step = c->spinLower > c->spinUpper ? -delta : delta;
  // A spin that writes its buddy steps from what the buddy shows, typed or set.
  if (c->def.setsBuddyInt && c->spinBuddy != -1) {
    bool shown = false;
    // Text that is no number leaves the last position in force. With a range of 0 to 100 and 250
    // typed, the position becomes 100; one step up asks for 101, and SetSpinPos brings it back to
    // 100 and rewrites the buddy.
    const int value = GetDlgItemInt(c->spinBuddy, &shown);
    if (shown)
      c->spinPos = std::clamp(value, std::min(c->spinLower, c->spinUpper), std::max(c->spinLower, c->spinUpper));
  }
  const int pos = c->spinPos;
  // A false answer from the control or the mapped handler vetoes the step: nothing moves and no
  // command is sent, yet the input counts as handled.
  if (c->custom && !c->custom->OnSpinDelta(pos, step)) return true;
  for (const auto& [hid, fn] : m_spinHandlers) {
    if (hid != id) continue;
    // Copied because the handler may call MapSpin, which can move the stored functions.
    const std::function<bool(int, int)> handler = fn;
    if (!handler(pos, step)) return true;
    break;
  }
  SetSpinPos(id, pos + step);
  // Sent after the move, so a handler reading GetSpinPos gets the new position.
  OnCommand(id, UDN_DELTAPOS);
  return true;
}

int CDialog::DoModal() {
  EndCaptureForModalRun();
  return GetUiRunner().RunModal(*this);
}

void CDialog::CreateModeless() {
  m_bModeless = true;
  // An earlier window has to go before BeginModal replaces the controls it shows.
  m_pModelessWindow.reset();
  BeginModal();
  // A dialog may end itself while it starts.
  if (!m_bEnded) m_pModelessWindow = GetUiRunner().ShowModeless(*this);
}

void CDialog::DestroyWindow() {
  // Ending comes first, so the custom controls close while the window still exists.
  if (!m_bEnded) EndDialog(IDCANCEL);
  m_pModelessWindow.reset();
}

// The base units are needed before ResetControls, which places custom controls with them, and
// m_bEnded must be cleared before OnInitDialog, which may end the dialog again. Anything set on
// the controls or the caption before the run is lost here; set it in OnInitDialog or through
// DoDataExchange.
void CDialog::BeginModal() {
  m_baseUnits = GetUiRunner().DialogBaseUnits(m_template);
  m_placed.reset();
  m_bEnded = false;
  m_nResult = IDCANCEL;
  ResetControls();
  OnInitDialog();
}

// Fills the controls from the members through DoDataExchange. An override that skips this base
// call has to load the controls itself.
bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::OnOK() {
  // When validation fails the dialog stays open.
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Mapped handlers come before the built-in OK and Cancel, and the first match wins. A handler
// mapped to a click on IDOK therefore replaces OnOK and has to call it, or EndDialog, for the
// dialog to close.
bool CDialog::OnCommand(int id, int code) {
  for (const SHandler& h : m_handlers) {
    if (h.id == id && h.code == code) {
      // The handler may add handlers; copy before calling.
      const std::function<void()> fn = h.fn;
      fn();
      return true;
    }
  }
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    OnOK();
    return true;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

void CDialog::EndDialog(int result) {
  // Custom controls close on the first call only, while the dialog still answers SendMessage. A
  // second call just replaces the result.
  if (!m_bEnded) CloseCustomControls();
  m_bEnded = true;
  m_nResult = result;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(*this, saveAndValidate);
  // A failing exchange leaves DoDataExchange by exception, so later fields are not reached, while
  // members already stored keep their new values.
  try {
    DoDataExchange(dx);
  } catch (const CDataExchange::SFailed&) {
    return false;
  }
  return true;
}

void CDialog::MapCommand(int id, std::function<void()> handler, int code) {
  m_handlers.push_back({id, code, std::move(handler)});
}

// Lasts until ResetControls restores the template's caption.
void CDialog::SetWindowText(const std::string& text) {
  m_caption = text;
  if (m_pHost) m_pHost->OnCaptionChanged();
}

// An id of -1 is never found, so labels may share it; of other duplicates the first wins. The
// pointer is valid only until ResetControls rebuilds the list.
CDialog::SControlState* CDialog::Find(int id) {
  for (SControlState& c : m_controls) {
    if (c.def.id == id && id != -1) return &c;
  }
  return nullptr;
}

const CDialog::SControlState* CDialog::Find(int id) const { return const_cast<CDialog*>(this)->Find(id); }

void CDialog::Changed(int id) {
  if (m_pHost) m_pHost->OnControlChanged(id);
}

bool CDialog::HasControl(int id) const { return Find(id) != nullptr; }

// An unknown id also answers kStatic; HasControl tells the two apart.
DlgControlKind CDialog::GetControlKind(int id) const {
  const SControlState* c = Find(id);
  return c ? c->def.kind : DlgControlKind::kStatic;
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
  SControlState* c = Find(id);
  if (!c) return;
  // The limit holds back typing only; the code may set any text, as on Windows.
  c->text = text;
  Changed(id);
}

std::string CDialog::GetDlgItemText(int id) const {
  const SControlState* c = Find(id);
  if (!c) return std::string();
  // These kinds have no text of their own, so the selected item answers, or an empty text without
  // a selection. An editable combo box falls through to what was typed.
  if (c->def.kind == DlgControlKind::kListBox || c->def.kind == DlgControlKind::kDropList) {
    return c->curSel >= 0 && c->curSel < int(c->items.size()) ? c->items[size_t(c->curSel)] : std::string();
  }
  return c->text;
}

void CDialog::SetDlgItemInt(int id, int value) { SetDlgItemText(id, std::to_string(value)); }

int CDialog::GetDlgItemInt(int id, bool* translated) const {
  const std::string text = GetDlgItemText(id);
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const char* begin = text.c_str() + i;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  // Both checks are needed: where long has 64 bits, 3000000000 parses without an error and only
  // the range test refuses it. " 42 " gives 42, while "42a" and an empty text give 0 with
  // `translated` false.
  bool ok = end != begin && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
  while (ok && *end == ' ') ++end;
  ok = ok && *end == '\0';
  if (translated) *translated = ok;
  return ok ? int(v) : 0;
}

void CDialog::LimitText(int id, int maxBytes) {
  SControlState* c = Find(id);
  if (!c) return;
  // Text already in the control is not shortened; the limit applies at the next UserSetText.
  c->maxLength = maxBytes;
  Changed(id);
}

int CDialog::GetLimitText(int id) const {
  const SControlState* c = Find(id);
  return c ? c->maxLength : 0;
}

void CDialog::CheckDlgButton(int id, int check) {
  SControlState* c = Find(id);
  if (!c) return;
  c->check = check;
  Changed(id);
}

int CDialog::IsDlgButtonChecked(int id) const {
  const SControlState* c = Find(id);
  return c ? c->check : 0;
}

// Goes by id values, not by the template's groups, so other controls should not have ids inside
// the range.
void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (SControlState& c : m_controls) {
    if (c.def.id >= firstId && c.def.id <= lastId) {
      c.check = c.def.id == checkId ? 1 : 0;
      Changed(c.def.id);
    }
  }
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const {
  for (const SControlState& c : m_controls) {
    if (c.def.id >= firstId && c.def.id <= lastId && c.check) return c.def.id;
  }
  return 0;
}

// A group runs until a control that is no radio button or one that starts a new group. For radios
// 10 (group), 11, 12 and 13 (group), starting at 10 gives 10, 11, 12, but starting at 11 gives
// only 11, 12.
std::vector<int> CDialog::RadioGroup(int firstId) const {
  std::vector<int> ids;
  size_t i = 0;
  while (i < m_controls.size() && m_controls[i].def.id != firstId) ++i;
  for (; i < m_controls.size(); ++i) {
    const SControlState& c = m_controls[i];
    if (c.def.kind != DlgControlKind::kRadioButton) break;
    if (!ids.empty() && c.def.group) break;
    ids.push_back(c.def.id);
  }
  return ids;
}

void CDialog::EnableDlgItem(int id, bool enable) {
  if (SControlState* c = Find(id)) {
    c->enabled = enable;
    Changed(id);
  }
}

bool CDialog::IsDlgItemEnabled(int id) const {
  const SControlState* c = Find(id);
  return c && c->enabled;
}

void CDialog::ShowDlgItem(int id, bool show) {
  if (SControlState* c = Find(id)) {
    c->visible = show;
    Changed(id);
  }
}

bool CDialog::IsDlgItemVisible(int id) const {
  const SControlState* c = Find(id);
  return c && c->visible;
}

int CDialog::AddString(int id, const std::string& text) {
  SControlState* c = Find(id);
  if (!c || !IsListKind(c->def.kind)) return -1;
  c->items.push_back(text);
  c->itemData.push_back(0);
  Changed(id);
  return int(c->items.size()) - 1;
}

void CDialog::SetItemData(int id, int index, uint64_t data) {
  SControlState* c = Find(id);
  if (c != nullptr && index >= 0 && index < int(c->itemData.size())) c->itemData[size_t(index)] = data;
}

uint64_t CDialog::GetItemData(int id, int index) const {
  const SControlState* c = Find(id);
  return c != nullptr && index >= 0 && index < int(c->itemData.size()) ? c->itemData[size_t(index)] : 0;
}

bool CDialog::GetDroppedState(int id) const {
  const SControlState* c = Find(id);
  return c != nullptr && c->dropped;
}

int CDialog::GetDroppedSel(int id) const {
  const SControlState* c = Find(id);
  // A closed list answers with the real selection, so callers need not check the state first.
  return c != nullptr && c->dropped ? c->droppedSel : GetCurSel(id);
}

bool CDialog::UserDropDown(int id, const CRect& listScreen) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || (c->def.kind != DlgControlKind::kComboBox && c->def.kind != DlgControlKind::kDropList) ||
      c->dropped) {
    return false;
  }
  c->dropped = true;
  c->droppedSel = c->curSel;
  if (c->custom) c->custom->OnDropDown(listScreen);
  OnCommand(id, CBN_DROPDOWN);
  return true;
}

// Moves only the highlight of an open list; the selection stays until UserSelect, and no command
// is sent.
bool CDialog::UserHighlight(int id, int index) {
  SControlState* c = Find(id);
  if (c == nullptr || !c->dropped || index < -1 || index >= int(c->items.size())) return false;
  c->droppedSel = index;
  return true;
}

bool CDialog::UserCloseUp(int id) {
  SControlState* c = Find(id);
  // Being open is the only condition: a list must also close when its control was disabled or the
  // dialog ended meanwhile.
  if (c == nullptr || !c->dropped) return false;
  c->dropped = false;
  if (c->custom) c->custom->OnCloseUp();
  // The dialog may have ended while the list was open; the control still
  // closes what it opened.
  if (!m_bEnded) OnCommand(id, CBN_CLOSEUP);
  return true;
}

void CDialog::ResetContent(int id) {
  if (SControlState* c = Find(id)) {
    c->items.clear();
    c->itemData.clear();
    // Old indexes mean nothing without the items. The text of an editable combo box is kept.
    c->curSel = -1;
    c->droppedSel = -1;
    Changed(id);
  }
}

int CDialog::GetCount(int id) const {
  const SControlState* c = Find(id);
  return c ? int(c->items.size()) : 0;
}

std::string CDialog::GetLBText(int id, int index) const {
  const SControlState* c = Find(id);
  if (!c || index < 0 || index >= int(c->items.size())) return std::string();
  return c->items[size_t(index)];
}

void CDialog::SetCurSel(int id, int index) {
  SControlState* c = Find(id);
  if (!c) return;
  // An index outside the items clears the selection. An editable combo box then keeps its old
  // text.
  c->curSel = (index >= 0 && index < int(c->items.size())) ? index : -1;
  if (c->def.kind == DlgControlKind::kComboBox && c->curSel >= 0) c->text = c->items[size_t(c->curSel)];
  Changed(id);
}

int CDialog::GetCurSel(int id) const {
  const SControlState* c = Find(id);
  return c ? c->curSel : -1;
}

int CDialog::FindStringExact(int id, const std::string& text) const {
  const SControlState* c = Find(id);
  if (!c) return -1;
  for (size_t i = 0; i < c->items.size(); ++i) {
    if (EqualsNoCase(c->items[i], text)) return int(i);
  }
  return -1;
}

// Accepts null, so callers can pass the result of Find straight in.
bool CDialog::IsActionable(const SControlState* c) const {
  return c != nullptr && c->enabled && c->visible && !m_bEnded;
}

bool CDialog::UserSetText(int id, const std::string& text) {
  SControlState* c = Find(id);
  if (!IsActionable(c)) return false;
  const DlgControlKind k = c->def.kind;
  if (k != DlgControlKind::kEdit && k != DlgControlKind::kMultiLineEdit && k != DlgControlKind::kPasswordEdit &&
      k != DlgControlKind::kComboBox) {
    return false;
  }
  std::string cut = CutToBytes(text, c->maxLength);
  // The filter runs after the cut and may change the text again; its result is what gets compared
  // and stored.
  if (c->custom) c->custom->FilterUserText(cut);
  const bool differs = cut != c->text;
  c->text = cut;
  // Sent even when the stored text is unchanged, since the window may be showing input that was
  // cut or filtered away.
  Changed(id);
  if (differs) OnCommand(id, k == DlgControlKind::kComboBox ? CBN_EDITCHANGE : EN_CHANGE);
  return true;
}

bool CDialog::UserSetCheck(int id, int check) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || c->def.kind != DlgControlKind::kCheckBox) return false;
  if (c->check == check) return true;
  // Goes through UserClick so the box flips and BN_CLICKED is sent as for a real click. Asking for
  // the present state sends nothing.
  return UserClick(id);
}

bool CDialog::UserSelect(int id, int index) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || !IsListKind(c->def.kind) || index < -1 || index >= int(c->items.size())) return false;
  // The selection is stored first, so handlers read the new one. A custom control that answers
  // true keeps the command from the dialog.
  SetCurSel(id, index);
  if (c->custom && c->custom->OnReflectedCommand(LBN_SELCHANGE)) return true;
  OnCommand(id, LBN_SELCHANGE);
  return true;
}

bool CDialog::UserClick(int id) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || !IsButtonKind(c->def.kind)) return false;
  if (c->def.kind == DlgControlKind::kCheckBox) {
    c->check = c->check ? 0 : 1;
    Changed(id);
  } else if (c->def.kind == DlgControlKind::kRadioButton) {
    // An automatic radio button clears the others of its group.
    for (size_t i = 0; i < m_controls.size(); ++i) {
      if (m_controls[i].def.id != id) continue;
      size_t first = i;
      // Walks back to the start of the group, because RadioGroup only looks forward. With radios
      // 10 (group), 11, 12 and 13 (group), a click on 12 goes back to 10, sets 12, clears 10 and
      // 11 and leaves 13 alone.
      while (first > 0 && !m_controls[first].def.group &&
             m_controls[first - 1].def.kind == DlgControlKind::kRadioButton) {
        --first;
      }
      for (int gid : RadioGroup(m_controls[first].def.id)) {
        if (SControlState* r = Find(gid)) {
          r->check = gid == id ? 1 : 0;
          Changed(gid);
        }
      }
      break;
    }
  }
  OnCommand(id, BN_CLICKED);
  return true;
}

bool CDialog::UserDoubleClick(int id) {
  SControlState* c = Find(id);
  if (!IsActionable(c)) return false;
  OnCommand(id, IsListKind(c->def.kind) ? LBN_DBLCLK : BN_DOUBLECLICKED);
  return true;
}

void CDialog::UserClose() {
  if (m_bEnded) return;
  // Takes the path of a Cancel click without looking at the button, so closing works even when
  // Cancel is disabled or absent.
  OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::RedrawItem(int id) {
  if (m_pHost != nullptr) m_pHost->OnControlChanged(id);
}

void CDialog::RedrawItemArea(int id, const CRect& area) {
  if (m_pHost != nullptr) m_pHost->OnControlAreaChanged(id, area);
}

int64_t CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // After the end the answer is 0, the same as for a message that OnControlMessage does not
  // handle.
  if (m_bEnded) return 0;
  return OnControlMessage(message, wParam, lParam);
}

int64_t CDialog::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)message;
  (void)wParam;
  (void)lParam;
  return 0;
}
