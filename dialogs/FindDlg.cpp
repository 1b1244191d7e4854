/*
 * Searches and replaces text in an editing view. Each click first copies the controls into the
 * members, then takes one of two ways: the view's text tool handles the body text, or FindInFrames
 * walks the tables and text boxes, moving m_pCurrent along and searching each with SearchIn.
 * CReplaceDlg uses the same walk and then changes what it selected. The dialogs are modeless, so
 * m_pStart and m_pCurrent may outlive their objects and pass through Live before they are used.
 * The helpers for the walk rely on a view and a current sheet, which are tested before it starts.
 */
#include "dialogs/FindDlg.h"

#include "model/BasicObj.h"
#include "model/TableObject.h"
#include "model/TextFrameObject.h"
#include "model/UndoManager.h"
#include "model/UndoStep.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Wnd.h"
#include "table/TableFrame.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "text/TextUndoActions.h"

namespace {
constexpr int IDS_NOT_FOUND = 41543;     // 找不到字符串"%s"!
constexpr int IDS_REPLACE_DONE = 41544;  // 替换完毕!
constexpr unsigned kInformation = MB_OK | MB_ICONINFORMATION | MB_TASKMODAL;

// Both dialogs are built from this list. CReplaceDlg inserts its own label and edit at position 2,
// so the find label and its edit must stay the first two entries.
std::vector<SDlgControl> FindControls(const char* findLabel, const char* tablesLabel) {
  return {
      DlgStatic("&N.查找内容:", DlgRect(7, 9, 50, 8)),
      DlgEdit(CFindDlg::kFindEdit, DlgRect(60, 7, 130, 13)),
      DlgCheckBox(CFindDlg::kMatchCaseCheck, "&C.区分大小写", DlgRect(7, 50, 70, 10)),
      [] {
        // Hidden, and placed on the same spot as the in-tables check box that follows, so the two
        // cannot be shown together in this layout.
        SDlgControl c = DlgCheckBox(CFindDlg::kWholeWordCheck, "&O.全字匹配", DlgRect(7, 64, 70, 10));
        c.hidden = true;
        return c;
      }(),
      DlgCheckBox(CFindDlg::kInTablesCheck, tablesLabel, DlgRect(7, 64, 80, 10)),
      DlgStatic("&S.搜索方式:", DlgRect(92, 51, 46, 8)),
      DlgList(DlgControlKind::kDropList, CFindDlg::kDirectionList, DlgRect(140, 49, 50, 40), {"按行", "按列"}),
      [] {
        SDlgControl c = DlgList(DlgControlKind::kDropList, CFindDlg::kRangeList, DlgRect(140, 63, 50, 40), {"值", "公式"});
        c.hidden = true;
        return c;
      }(),
      DlgDefButton(CFindDlg::kFindNextButton, findLabel, DlgRect(198, 7, 60, 14)),
      DlgButton(IDCANCEL, "关闭", DlgRect(198, 25, 60, 14)),
  };
}
}  // namespace

SDialogTemplate CFindDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "查找";
  t.size = CSize(265, 80);
  t.controls = FindControls("&F.查找下一个", "&T.在表格里查找");
  return t;
}

CFindDlg::CFindDlg(CViewServices* view, CBasicObj* object, std::string findText, CWnd* owner)
    : CFindDlg(Template(), view, object, std::move(findText), owner) {}

CFindDlg::CFindDlg(SDialogTemplate dialogTemplate, CViewServices* view, CBasicObj* object, std::string findText,
                   CWnd* owner)
    : CDialog(std::move(dialogTemplate), owner),
      m_strFind(std::move(findText)),
      m_pView(view),
      m_pStart(object),
      m_pCurrent(object) {
  // The replace dialog comes through this constructor too, so it maps only its own two buttons.
  MapFindControls();
}

void CFindDlg::MapFindControls() {
  MapCommand(kFindNextButton, &CFindDlg::OnFindNext);
  MapCommand(kInTablesCheck, &CFindDlg::OnInTables);
}

bool CFindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetCurSel(kDirectionList, 0);
  SetCurSel(kRangeList, 0);
  EnableDlgItem(kDirectionList, m_bInTables != 0);
  EnableDlgItem(kWholeWordCheck, m_bInTables != 0);
  // Its top edge on the top-level window's, centred across it, so that it
  // covers as little of the page being searched as it can.
  if (CWnd* owner = GetParent()) {
    CRect main;
    owner->GetTopLevelParent()->GetWindowRect(&main);
    // With a main window from 100 that is 1000 wide and a dialog 400 wide, the left edge is 100 +
    // 600 / 2 = 400.
    PlaceWindow(CPoint(main.left + (main.Width() - GetWindowSize().cx) / 2, main.top));
  }
  return true;
}

void CFindDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kFindEdit, m_strFind);
  DDX_Check(dx, kMatchCaseCheck, m_bMatchCase);
  DDX_Check(dx, kWholeWordCheck, m_bWholeWord);
  DDX_Check(dx, kInTablesCheck, m_bInTables);
  // The flags and the list entries run opposite ways: flag 1 is entry 0. The locals carry the
  // entry through the exchange in either direction, and the flags are worked out again from it
  // afterwards.
  int direction = m_bByRows ? 0 : 1;
  int range = m_bInValues ? 0 : 1;
  DDX_CBIndex(dx, kDirectionList, direction);
  DDX_CBIndex(dx, kRangeList, range);
  m_bByRows = direction == 0 ? 1 : 0;
  m_bInValues = range == 0 ? 1 : 0;
}

void CFindDlg::OnCancel() { EndDialog(IDCANCEL); }

void CFindDlg::Restart(CBasicObj* object, const std::string& findText) {
  // Both pointers are only stored here; Live tests them at a later click, before either is
  // followed.
  m_pStart = object;
  m_pCurrent = object;
  if (!findText.empty()) {
    m_strFind = findText;
    SetDlgItemText(kFindEdit, m_strFind);
  }
  BringToFront();
}

void CFindDlg::OnInTables() {
  m_bInTables = IsDlgButtonChecked(kInTablesCheck);
  EnableDlgItem(kDirectionList, m_bInTables != 0);
  EnableDlgItem(kWholeWordCheck, m_bInTables != 0);
}

void CFindDlg::OnFindNext() {
  // The members are current only after UpdateData. An empty find text ends the click without a
  // message.
  if (!UpdateData(true) || m_strFind.empty() || m_pView == nullptr) return;
  if (m_bInTables) {
    FindInFrames();
    return;
  }
  CTextTool* tool = StartBodyText();
  if (tool == nullptr) return;
  // Only what waits for its reflow: a clean body text is searched as it stands.
  if (tool->HasDirtyColumns(m_pView)) tool->ReflowTexts(m_pView, false);
  if (!tool->FindText(m_pView, m_strFind, m_bMatchCase != 0))
    AfxMessageBox(FormatString(IDS_NOT_FOUND, {m_strFind}), kInformation);
}

CTextTool* CFindDlg::StartBodyText() {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr) return nullptr;
  m_pView->Select(nullptr, false);
  m_pView->SetCurrentTool(tool);
  return tool;
}

// ---- tables and text boxes ----

CBasicObj* CFindDlg::Live(CBasicObj* obj) const {
  const CWorkForm* sheet = m_pView != nullptr ? m_pView->GetCurrentWorkForm() : nullptr;
  if (obj == nullptr || sheet == nullptr) return nullptr;
  // Only pointers are compared until the sheet is known to hold the object.
  for (const CBasicObj* frame = sheet->GetFirstFrame(); frame != nullptr; frame = sheet->GetNextFrame(m_pView, frame))
    if (frame == obj) return obj;
  return nullptr;
}

// Goes round without end: with a single object on the sheet it returns that same object, so a
// caller has to remember where it began and stop there.
CBasicObj* CFindDlg::NextFrame(const CBasicObj* obj) const {
  const CWorkForm* sheet = m_pView->GetCurrentWorkForm();
  CBasicObj* next = sheet->GetNextFrame(m_pView, obj);
  return next != nullptr ? next : sheet->GetFirstFrame();
}

void CFindDlg::MoveTo(CBasicObj* obj) {
  m_pCurrent = obj;
  // An object for which no page is found leaves the current page as it is; it is selected all the
  // same.
  if (CTablePage* page = m_pView->GetCurrentWorkForm()->FindPageOf(obj)) m_pView->SetCurrentPage(page, 1);
  m_pView->Select(obj, false);
  m_pView->EnsureVisible(obj);
}

bool CFindDlg::SearchIn(CBasicObj* obj) const {
  // An object that is neither a table nor a text box counts as one without a match, so the walk
  // passes over it.
  if (auto* table = dynamic_cast<CTableFrame*>(obj)) return table->FindNext(m_pView, m_strFind, m_bMatchCase != 0);
  if (auto* text = dynamic_cast<CTextObj*>(obj)) return text->FindText(m_pView, m_strFind, m_bMatchCase != 0) != 0;
  return false;
}

bool CFindDlg::FindInFrames() {
  if (m_pView->GetCurrentWorkForm() == nullptr) return false;
  // A deleted object, or the null OnReplaceAll leaves behind, makes the walk start at the sheet's
  // first table or text box.
  m_pCurrent = Live(m_pCurrent);
  if (m_pCurrent == nullptr) {
    CBasicObj* first = m_pView->GetCurrentWorkForm()->GetFirstFrame();
    if (first == nullptr) return false;
    MoveTo(first);
  }
  // From B in a sheet of A, B and C the walk searches B, C and A, then stops because B would be
  // next. The current object is then A, where the next click goes on.
  CBasicObj* from = m_pCurrent;
  for (;;) {
    if (SearchIn(m_pCurrent)) return true;
    CBasicObj* next = NextFrame(m_pCurrent);
    // Each object once a click: a sheet without a match ends the search.
    if (next == from) return false;
    // The object left behind loses its caret, so that a later visit searches it from its
    // beginning.
    m_pCurrent->Deactivate(m_pView);
    MoveTo(next);
  }
}

// Judges by the selection alone: the same text selected by the user counts just as one the search
// selected.
bool CFindDlg::HoldsMatch(const CBasicObj* obj) const {
  const std::string selected = obj->GetSelText();
  return m_bMatchCase ? selected == m_strFind : EqualsNoCase(selected, m_strFind);
}

// ---- CReplaceDlg ----

SDialogTemplate CReplaceDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "替换";
  t.size = CSize(265, 80);
  t.controls = FindControls("&F.查找下一个", "&T.在表格里替换");
  t.controls.insert(t.controls.begin() + 2, {DlgStatic("&E.替换为:", DlgRect(7, 28, 50, 8)),
                                             DlgEdit(kReplaceEdit, DlgRect(60, 26, 130, 13))});
  t.controls.push_back(DlgButton(kReplaceButton, "&R.替换", DlgRect(198, 43, 60, 14)));
  t.controls.push_back(DlgButton(kReplaceAllButton, "&A.全部替换", DlgRect(198, 61, 60, 14)));
  return t;
}

CReplaceDlg::CReplaceDlg(CViewServices* view, CBasicObj* object, std::string findText, CWnd* owner)
    : CFindDlg(Template(), view, object, std::move(findText), owner) {
  MapCommand(kReplaceButton, &CReplaceDlg::OnReplace);
  MapCommand(kReplaceAllButton, &CReplaceDlg::OnReplaceAll);
}

void CReplaceDlg::DoDataExchange(CDataExchange& dx) {
  CFindDlg::DoDataExchange(dx);
  DDX_Text(dx, kReplaceEdit, m_strReplace);
}

// Overwrites whatever is selected in the current object, so it may run only after SearchIn or
// HoldsMatch has confirmed a match there.
void CReplaceDlg::ReplaceCurrent() {
  if (auto* table = dynamic_cast<CTableFrame*>(m_pCurrent)) {
    table->ReplaceSelection(m_pView, m_strReplace);
  } else if (auto* text = dynamic_cast<CTextObj*>(m_pCurrent)) {
    text->ReplaceSelection(m_pView, m_strReplace);
  }
}

void CReplaceDlg::OnReplace() {
  if (!UpdateData(true) || m_strFind.empty() || m_pView == nullptr) return;
  if (!m_bInTables) {
    if (CTextTool* tool = StartBodyText())
      tool->ReplaceNext(m_pView, m_strFind, m_strReplace, m_bMatchCase != 0, CTextTool::DoneMessage::kShow);
    return;
  }
  m_pCurrent = Live(m_pCurrent);
  // A match still selected from the last click is replaced as it stands; otherwise the next one is
  // searched for and replaced within this click. The null test has to come first, since HoldsMatch
  // follows the pointer.
  if ((m_pCurrent == nullptr || !HoldsMatch(m_pCurrent)) && !FindInFrames()) return;
  // The search may have moved to another object, so the selection is tested again before it is
  // overwritten.
  if (!HoldsMatch(m_pCurrent)) return;
  ReplaceCurrent();
  // Selects the next match, which shows the user what another click will replace.
  FindInFrames();
}

void CReplaceDlg::ReplaceAllIn(CBasicObj* obj) {
  // Has to come first: ReplaceCurrent works on m_pCurrent, not on the object passed in.
  MoveTo(obj);
  // Inactive, the object's search starts at its beginning.
  obj->Deactivate(m_pView);
  // Each search runs on from the end of the replacement just made, so a
  // replacement holding the find text is never searched again.
  while (SearchIn(obj)) ReplaceCurrent();
  // Drops the caret left behind the last replacement, so that a later search of this object begins
  // at its start.
  obj->Deactivate(m_pView);
}

void CReplaceDlg::OnReplaceAll() {
  if (!UpdateData(true) || m_strFind.empty() || m_pView == nullptr) return;
  // Opened before the first change and alive until the method returns, so it spans the
  // replacements of either branch, over all objects.
  CUndoStepScope step(m_pView->UndoManager());
  if (!m_bInTables) {
    if (CTextTool* tool = StartBodyText())
      tool->ReplaceAll(m_pView, m_strFind, m_strReplace, m_bMatchCase != 0, CTextTool::DoneMessage::kShow);
    return;
  }
  if (const CWorkForm* sheet = m_pView->GetCurrentWorkForm()) {
    // The object the dialog was opened for comes first, or the sheet's first one if that is gone.
    // From B in A, B and C the loop handles B, C and A and ends when B comes round again; a single
    // object is handled once.
    CBasicObj* start = Live(m_pStart);
    if (start == nullptr) start = sheet->GetFirstFrame();
    for (CBasicObj* obj = start; obj != nullptr;) {
      ReplaceAllIn(obj);
      obj = NextFrame(obj);
      if (obj == start) break;
    }
    // The next search in tables starts again from the sheet's first object.
    m_pCurrent = nullptr;
  }
  // Shown for the tables and text boxes whether or not a match was found; for the body text the
  // text tool is asked to show the message.
  AfxMessageBox(IDS_REPLACE_DONE, kInformation);
}
