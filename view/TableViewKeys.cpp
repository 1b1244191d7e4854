// Keys and typed text: the combinations that are text-tool commands become
// those commands, sent to the view itself so that the host reaches the same
// handlers; other keys go to the current tool or the active object.
// Characters, the input method's result and characters from the host become
// cells for the text tool or the one selected object.

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr UINT kKeyA = 'A';
constexpr UINT kKeyC = 'C';
constexpr UINT kKeyV = 'V';
constexpr UINT kKeyX = 'X';
constexpr UINT kKeyY = 'Y';
constexpr UINT kKeyZ = 'Z';
constexpr int kReadOnly = 1;
constexpr int kFormFill = 2;

struct SKeyCommand {
  UINT key;
  UINT command;
};
// Each table is searched only for its exact set of modifiers, with no fallback: Ctrl+Shift+C is
// missing here and so yields no command, although Ctrl+C does.
constexpr SKeyCommand kCtrlShiftKeys[] = {{VK_END, ID_TEXT_SELECT_TO_DOC_END}, {VK_HOME, ID_TEXT_SELECT_TO_DOC_START}};
constexpr SKeyCommand kCtrlKeys[] = {
    {VK_END, ID_TEXT_MOVE_TO_DOC_END}, {VK_HOME, ID_TEXT_MOVE_TO_DOC_START}, {kKeyA, ID_EDIT_SELECT_ALL},
    {kKeyC, ID_EDIT_COPY},           {kKeyV, ID_EDIT_PASTE},              {kKeyX, ID_EDIT_CUT},
    {kKeyY, ID_EDIT_REDO},           {kKeyZ, ID_EDIT_UNDO},               {VK_INSERT, ID_EDIT_COPY},
};
constexpr SKeyCommand kShiftKeys[] = {
    {VK_END, ID_TEXT_SELECT_TO_LINE_END}, {VK_HOME, ID_TEXT_SELECT_TO_LINE_START}, {VK_LEFT, ID_TEXT_SELECT_LEFT},
    {VK_UP, ID_TEXT_SELECT_UP},           {VK_RIGHT, ID_TEXT_SELECT_RIGHT},        {VK_DOWN, ID_TEXT_SELECT_DOWN},
    {VK_DELETE, ID_EDIT_CUT},             {VK_INSERT, ID_EDIT_PASTE},              {VK_TAB, ID_TABLE_PREV_CELL},
};

// Zero means that the key has no entry, so no table may map a key to command 0.
template <size_t N>
UINT CommandOf(const SKeyCommand (&table)[N], UINT key) {
  for (const SKeyCommand& entry : table)
    if (entry.key == key) return entry.command;
  return 0;
}

// A locked object still takes input once it is active; a null object never does.
bool TakesInput(const CBasicObj* obj) { return obj != nullptr && (obj->GetLock() == 0 || obj->IsActive() != 0); }

// OnChar drops codes below this, among them Backspace (8) and Enter (13).
constexpr uint16_t kFirstPrintable = 32;
// Longer results are left to the default processing, which types them as
// character pairs.
constexpr size_t kLongCompositionBytes = 98;
}  // namespace

CTextTool* CTableView::OwnTextTool() const { return static_cast<CTextTool*>(GetTextTool()); }

// Commands and paging are settled before the protect mode is read, so both still work from the
// keyboard in a read-only view.
void CTableView::HandleKey(UINT key, UINT repeat, UINT flags) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  UINT command = 0;
  if (ctrl && shift) command = CommandOf(kCtrlShiftKeys, key);
  else if (ctrl) command = CommandOf(kCtrlKeys, key);
  else if (shift) command = CommandOf(kShiftKeys, key);
  if (command != 0) {
    SendMessage(WM_COMMAND, command);
    return;
  }
  if (key == VK_PRIOR || key == VK_NEXT) {
    if (CTextTool* tool = OwnTextTool(); tool != nullptr && tool->HasSelection(this)) tool->CancelSelection(this, true);
    PageScroll(key);
    return;
  }
  const int protect = GetProtectMode();
  if (protect == kReadOnly) return;
  // In form filling a key needs a first selected object that takes input. Escape is let through,
  // so that it can still drop a selection.
  if (protect == kFormFill && key != VK_ESCAPE && !TakesInput(GetFirstSelected())) return;
  if (IsTextMode()) {
    m_pCurrentTool->OnKeyDown(this, key, repeat, flags);
  } else if (m_selection.size() == 1 && m_selection.front()->IsActive() != 0 && key != VK_ESCAPE) {
    m_selection.front()->OnKeyDown(this, key, repeat, flags);
  } else {
    // Reached outside text mode when no single active object takes the key, and for Escape in any
    // case. The return skips the font report, as neither a tool nor an object handled the key.
    if (key == VK_ESCAPE) Select(nullptr, false);
    else if (key == VK_DELETE || key == VK_BACK) SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    else MoveSelectionByKey(key);
    return;
  }
  ReportSelFont();
  if (key == VK_DELETE || key == VK_BACK) TellFrameOfEdits();
}

// Form filling refuses text only when the first selected object is inactive; with nothing selected
// the text is accepted. Unlike TakesInput, this does not look at the lock.
bool CTableView::RefusesTyping() const {
  const int protect = GetProtectMode();
  if (protect == kReadOnly) return true;
  const CBasicObj* first = GetFirstSelected();
  return protect == kFormFill && first != nullptr && first->IsActive() == 0;
}

// With nothing selected, typing switches to the text tool first, so that the test after it finds
// text mode. With several objects selected and no text tool, no text is inserted.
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
  // m_nPendingLead lives on between calls, so a character may need more than one message; a zero
  // result means there is nothing to type yet.
  if (CombineCharInput(ch, code, m_nPendingLead) == 0 || code < kFirstPrintable) return;
  std::string cell;
  // A cell is two bytes, low byte first: code 65 becomes the bytes 65 and 0.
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
  // Two single-byte characters followed by one double-byte character give the runs 0 to 2 and 2 to
  // 4, each inserted by its own call. A lone lead byte at the end moves the index one past the
  // size; substr cuts the run short and the loop still stops.
  while (i < result.size()) {
    const bool wide = IsControlOrLeadByte(uint8_t(result[i]));
    size_t end = i;
    while (end < result.size() && IsControlOrLeadByte(uint8_t(result[end])) == wide) end += wide ? 2 : 1;
    std::string run = result.substr(i, end - i);
    if (!wide) TextToCells(run);
    InsertText(run);
    i = end;
  }
  // The default processing is not called here, as it would type the same result a second time.
  return 0;
}

LRESULT CTableView::OnMessageInsertChar(WPARAM lead, LPARAM trail) {
  if (GetProtectMode() == kReadOnly) return 0;
  // The braces build a string of exactly two bytes, so a zero trail byte is kept.
  InsertText(std::string{char(lead & 0xFF), char(trail & 0xFF)});
  return 0;
}
