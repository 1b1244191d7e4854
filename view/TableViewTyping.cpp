// Typed text: characters, the input method's result and characters from
// the host become cells for the text tool or the one selected object.

#include "model/BasicObj.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {
constexpr int kReadOnly = 1;
constexpr int kFormFill = 2;
constexpr uint16_t kFirstPrintable = 32;
// Longer results are left to the default processing, which types them as
// character pairs.
constexpr size_t kLongCompositionBytes = 98;
}  // namespace

bool CTableView::RefusesTyping() const {
  const int protect = GetProtectMode();
  if (protect == kReadOnly) return true;
  const CBasicObj* first = GetFirstSelected();
  return protect == kFormFill && first != nullptr && first->IsActive() == 0;
}

void CTableView::TypeCells(const std::string& cells, UINT repeat, UINT flags) {
  if (m_selection.empty() && !IsTextMode()) {
    SetCurrentTool(GetTextTool());
    m_bObjectMode = false;
  }
  if (IsTextMode()) m_pCurrentTool->OnChar(this, cells);
  else if (m_selection.size() == 1 && !cells.empty()) m_selection.front()->InsertText(this, cells, repeat, flags);
  TellFrameOfEdits();
}

void CTableView::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (RefusesTyping()) return;
  uint16_t code = 0;
  if (CombineCharInput(ch, code, m_nPendingLead) == 0 || code < kFirstPrintable) return;
  std::string cell;
  cell.push_back(char(code & 0xFF));
  cell.push_back(char(code >> 8));
  TypeCells(cell, repeat, flags);
}

void CTableView::InsertText(const std::string& cells) {
  if (RefusesTyping()) return;
  TypeCells(cells, 1, 0);
}

LRESULT CTableView::OnImeComposition(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  if ((lParam & GCS_RESULTSTR) == 0) return Default();
  const std::string result = ImmGetCompositionString(GCS_RESULTSTR);
  if (result.size() >= kLongCompositionBytes) return Default();
  // Runs of single-byte characters become cells; double-byte runs already are.
  size_t i = 0;
  while (i < result.size()) {
    const bool wide = IsControlOrLeadByte(uint8_t(result[i]));
    size_t end = i;
    while (end < result.size() && IsControlOrLeadByte(uint8_t(result[end])) == wide) end += wide ? 2 : 1;
    std::string run = result.substr(i, end - i);
    if (!wide) TextToCells(run);
    InsertText(run);
    i = end;
  }
  return 0;
}

LRESULT CTableView::OnMessageInsertChar(WPARAM lead, LPARAM trail) {
  if (GetProtectMode() == kReadOnly) return 0;
  InsertText(std::string{char(lead & 0xFF), char(trail & 0xFF)});
  return 0;
}
