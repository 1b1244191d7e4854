#include "platform/Dialog.h"
#include "platform/Wnd.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/UiRunner.h"

namespace {

// The longest prefix of `text` within `maxBytes` that ends on a character boundary.
std::string CutToBytes(const std::string& text, int maxBytes) {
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

CDialog::CDialog(SDialogTemplate dialogTemplate, CWnd* parent)
    : m_template(std::move(dialogTemplate)), m_pParent(parent) {
  ResetControls();
}

// The window goes first: it shows this dialog's controls.
CDialog::~CDialog() { m_pModelessWindow.reset(); }

void CDialog::ResetControls() {
  m_caption = Utf8ToGb2312(m_template.caption);
  m_controls.clear();
  m_controls.reserve(m_template.controls.size());
  for (const SDlgControl& def : m_template.controls) {
    SControlState c;
    c.def = def;
    c.text = Utf8ToGb2312(def.text);
    for (const std::string& item : def.items) c.items.push_back(Utf8ToGb2312(item));
    c.enabled = !def.disabled;
    c.visible = !def.hidden;
    c.maxLength = def.maxLength;
    // A list box has no text of its own; its template text is not shown.
    if (c.def.kind == DlgControlKind::kListBox || c.def.kind == DlgControlKind::kDropList) c.text.clear();
    m_controls.push_back(std::move(c));
  }
}

int CDialog::DoModal() {
  EndCaptureForModalRun();
  return GetUiRunner().RunModal(*this);
}

void CDialog::CreateModeless() {
  m_bModeless = true;
  m_pModelessWindow.reset();
  BeginModal();
  // A dialog may end itself while it starts.
  if (!m_bEnded) m_pModelessWindow = GetUiRunner().ShowModeless(*this);
}

void CDialog::DestroyWindow() {
  if (!m_bEnded) EndDialog(IDCANCEL);
  m_pModelessWindow.reset();
}

void CDialog::BeginModal() {
  m_bEnded = false;
  m_nResult = IDCANCEL;
  ResetControls();
  OnInitDialog();
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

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
  m_bEnded = true;
  m_nResult = result;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  CDataExchange dx(*this, saveAndValidate);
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

void CDialog::SetWindowText(const std::string& text) {
  m_caption = text;
  if (m_pHost) m_pHost->OnCaptionChanged();
}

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
  bool ok = end != begin && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
  while (ok && *end == ' ') ++end;
  ok = ok && *end == '\0';
  if (translated) *translated = ok;
  return ok ? int(v) : 0;
}

void CDialog::LimitText(int id, int maxBytes) {
  SControlState* c = Find(id);
  if (!c) return;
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
  Changed(id);
  return int(c->items.size()) - 1;
}

void CDialog::ResetContent(int id) {
  if (SControlState* c = Find(id)) {
    c->items.clear();
    c->curSel = -1;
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
  const std::string cut = CutToBytes(text, c->maxLength);
  const bool differs = cut != c->text;
  c->text = cut;
  Changed(id);
  if (differs) OnCommand(id, k == DlgControlKind::kComboBox ? CBN_EDITCHANGE : EN_CHANGE);
  return true;
}

bool CDialog::UserSetCheck(int id, int check) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || c->def.kind != DlgControlKind::kCheckBox) return false;
  if (c->check == check) return true;
  return UserClick(id);
}

bool CDialog::UserSelect(int id, int index) {
  SControlState* c = Find(id);
  if (!IsActionable(c) || !IsListKind(c->def.kind) || index < -1 || index >= int(c->items.size())) return false;
  SetCurSel(id, index);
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
  OnCommand(IDCANCEL, BN_CLICKED);
}

void CDialog::RedrawItem(int id) {
  if (m_pHost != nullptr) m_pHost->OnControlChanged(id);
}

int64_t CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_bEnded) return 0;
  return OnControlMessage(message, wParam, lParam);
}

int64_t CDialog::OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)message;
  (void)wParam;
  (void)lParam;
  return 0;
}
