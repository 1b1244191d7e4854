// The frame's work-sheet operations: insert, switch, delete, rename, copy and
// paste, and the commands that run them.

#include <algorithm>

#include "dialogs/InputPasswordDlg.h"
#include "dialogs/RenameWorkFormDlg.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/OFrame.h"
#include "view/SheetDatabaseCommands.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_SHEET = 41446;              // 工作表
constexpr int IDS_CONFIRM_DELETE_SHEET = 41447;
constexpr int IDS_NO_SUCH_SHEET = 41630;      // 工作表不存在!
constexpr int IDS_SHEET_PASSWORD = 41670;     // 工作表密码
// Copy, paste and the paste check all register this same name, so changing it in one place would
// stop a copied sheet from being found.
constexpr char kWorkFormFormat[] = "Vexel WorkForm";
constexpr int IDS_DUPLICATE_SHEET_NAME = 42024;  // 已有同名的工作表，请换一个名称。
constexpr int IDS_INVALID_SHEET_DATA = 42025;    // 剪贴板中的工作表数据无效。
// 数据库文件已存在，不能改名！
constexpr char kDatabaseFileExists[] =
    "\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\xD2\xD1\xB4\xE6\xD4\xDA\xA3\xAC\xB2\xBB\xC4\xDC\xB8\xC4\xC3\xFB\xA3\xA1";
}  // namespace

// Any mode other than kProtectNone counts, whether or not a password is set.
bool COFrame::IsProtected() { return GetDocData()->m_nProtectMode != kProtectNone; }

// Returns the new sheet's name, or an empty string when nothing was inserted. The sheet on screen
// holds kFirstWorkFormId and its view holds AFX_IDW_PANE_FIRST, so the current pair must give up
// those ids before the new pair can take them. A sheet passed in belongs to this call and is
// destroyed with it if the insert is refused.
std::string COFrame::InsertWorkForm(SheetPosition position, std::unique_ptr<CWorkForm> workForm) {
  CVexelData* doc = GetDocData();
  CTableView* previous = GetActiveTableView();
  if (IsProtected() || previous == nullptr) return {};
  const int current = m_wndSheetTab.GetCurrentIndex();
  // One above the highest id in use cannot clash with another sheet: with a highest id of 7, the
  // current sheet moves to 8.
  const int freeId = doc->GetMaxWorkFormId() + 1;
  std::unique_ptr<CTableView> made = MakeView(freeId, false);
  if (!made) return {};
  // The current sheet and its view step aside to the free id; the new view
  // takes the active id.
  if (doc->SetWorkFormId(current, freeId) == 0) {
    // The frame has not adopted this view yet, and the current view still has its id, so dropping
    // the new window is all the undoing needed.
    made->DestroyWindow();
    return {};
  }
  made->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  previous->SetDlgCtrlID(UINT(freeId));
  previous->ShowWindow(SW_HIDE);
  CTableView* view = AdoptView(std::move(made));
  view->ShowWindow(SW_SHOW);

  // The counter goes up only once the insert can no longer be refused. Deleting a sheet does not
  // lower it, so after 3 sheets and one deletion the next name still ends in 4.
  const std::string name = LoadStringRes(IDS_SHEET) + std::to_string(++m_nSheetCounter);
  // With three sheets and the current one at 1, kBefore gives 1 and pushes the current sheet to 2,
  // kAfter gives 2, and the default gives 3, the end.
  int index = doc->GetWorkFormCount();
  if (position == SheetPosition::kBefore) index = current;
  else if (position == SheetPosition::kAfter) index = std::min(current + 1, doc->GetWorkFormCount());
  CWorkForm* sheet = nullptr;
  if (workForm) {
    // A pasted sheet arrives with the id and name it was copied with; both are replaced, since the
    // new sheet must hold the active id just given up.
    workForm->SetId(kFirstWorkFormId);
    workForm->SetName(name);
    // Taken before the move, because workForm is null afterwards.
    sheet = workForm.get();
    doc->InsertWorkForm(index, std::move(workForm));
  } else {
    sheet = doc->CreateWorkFormAt(index, kFirstWorkFormId, name);
  }
  m_wndSheetTab.SetCurrentIndex(index);

  view->SetCurrentWorkForm(sheet);
  BindView(*view);
  MakeActive(view);
  m_wndSheetTab.Invalidate(true);
  view->SetWindowText(name);
  RecalcLayout();
  doc->SetModified(1);
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
  return name;
}

// Brings a sheet to the front by trading ids with the one shown. A null view means the sheet has
// none yet: its password is asked for and a view is made. The tab control is left alone, so
// callers set its index after a result of 1.
int COFrame::SwitchWorkForm(CTableView* view, int newIndex, int oldIndex) {
  (void)oldIndex;  // the old sheet is the one holding the active id
  CVexelData* doc = GetDocData();
  CWorkForm* target = doc->GetWorkForm(newIndex);
  CWorkForm* old = doc->FindWorkFormById(kFirstWorkFormId);
  CTableView* oldView = GetActiveTableView();
  if (target == nullptr || oldView == nullptr || target == old) return 0;
  if (view == nullptr) {
    if (!target->GetSheetPassword().empty()) {
      CInputPasswordDlg prompt(this, LoadStringRes(IDS_SHEET_PASSWORD));
      prompt.m_strExpected = target->GetSheetPassword();
      // No id has changed yet, so a cancelled prompt leaves the old sheet showing.
      if (prompt.DoModal() != IDOK) return 0;
    }
    view = AdoptView(MakeView(target->GetId(), false));
    if (view == nullptr) return 0;
    BindView(*view);
  }
  // Read before it is overwritten, as the old sheet inherits it. If the target had id 5, the old
  // sheet and its view both become 5, so FindViewById still pairs each sheet with its own view.
  const int targetId = target->GetId();
  target->SetId(kFirstWorkFormId);
  view->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  if (old != nullptr) old->SetId(targetId);
  oldView->SetDlgCtrlID(UINT(targetId));

  oldView->ShowWindow(SW_HIDE);
  view->ShowWindow(SW_SHOW);
  MakeActive(view);
  view->SetCurrentWorkForm(target);
  RecalcLayout();
  return 1;
}

int COFrame::ActivateWorkForm(int index) {
  CVexelData* doc = GetDocData();
  if (index < 0 || GetActiveTableView() == nullptr || index >= doc->GetWorkFormCount()) return 0;
  // Already in front counts as success; SwitchWorkForm would return 0 for the same sheet.
  if (index == m_wndSheetTab.GetCurrentIndex()) return 1;
  if (SwitchWorkForm(FindViewById(doc->GetWorkFormId(index)), index, m_wndSheetTab.GetCurrentIndex()) == 0) return 0;
  // Moved only after the switch succeeds, so a refused password leaves the tab on the old sheet.
  m_wndSheetTab.SetCurrentIndex(index);
  m_wndSheetTab.Invalidate(true);
  return 1;
}

int COFrame::ActivateWorkFormByName(const std::string& name) {
  if (GetActiveTableView() == nullptr) return 0;
  const int index = GetDocData()->FindWorkFormUpper(name);
  if (index < 0) {
    AfxMessageBox(LoadStringRes(IDS_NO_SUCH_SHEET), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return 0;
  }
  return ActivateWorkForm(index);
}

// Works from the sheet the active view shows, not from the tab control. Without a view, page or
// sheet it gives -1, which the previous and next commands treat as nothing to do.
int COFrame::ActiveSheetIndex() {
  CTableView* view = GetActiveTableView();
  if (view == nullptr || view->GetCurrentPage() == nullptr || view->GetCurrentPage()->GetWorkForm() == nullptr) return -1;
  return GetDocData()->GetWorkFormIndexById(view->GetCurrentPage()->GetWorkForm()->GetId());
}

void COFrame::OnPrevWorkForm() {
  const int index = ActiveSheetIndex();
  if (index > 0) ActivateWorkForm(index - 1);
}

void COFrame::OnNextWorkForm() {
  const int index = ActiveSheetIndex();
  if (index >= 0 && index < GetDocData()->GetWorkFormCount() - 1) ActivateWorkForm(index + 1);
}

// The neighbour comes to the front first, so the view destroyed is no longer the active one, and
// it goes before the sheet it shows. If the switch fails, nothing is deleted. Protection and the
// confirmation are left to the caller.
int COFrame::DeleteCurrentWorkForm() {
  CVexelData* doc = GetDocData();
  const int current = m_wndSheetTab.GetCurrentIndex();
  if (doc->GetWorkFormCount() < 2) return 0;
  const int neighbour = doc->GetNeighbourIndex(current);
  CTableView* doomed = GetActiveTableView();
  if (SwitchWorkForm(FindViewById(doc->GetWorkFormId(neighbour)), neighbour, current) == 0) return 0;
  // This is the index after the removal below: when sheet 0 goes, a neighbour at 1 becomes 0.
  m_wndSheetTab.SetCurrentIndex(current == 0 ? 0 : neighbour);
  const auto it = std::find_if(m_views.begin(), m_views.end(), [&](const auto& v) { return v.get() == doomed; });
  if (it != m_views.end()) DestroyViewAt(int(it - m_views.begin()));
  doc->DeleteWorkForm(current);
  m_wndSheetTab.Invalidate(true);
  doc->SetModified(1);
  return 1;
}

void COFrame::OnDeleteWorkForm() {
  if (IsProtected()) return;
  if (AfxMessageBox(LoadStringRes(IDS_CONFIRM_DELETE_SHEET), MB_OKCANCEL | MB_TASKMODAL) == IDCANCEL) return;
  DeleteCurrentWorkForm();
}

int COFrame::RenameCurrentWorkForm(const std::string& name) {
  CVexelData* doc = GetDocData();
  const int current = m_wndSheetTab.GetCurrentIndex();
  if (name.empty() || doc->GetWorkForm(current) == nullptr) return 0;
  // Names pick sheets without regard to case; two alike could never both be reached.
  const int same = doc->FindWorkFormUpper(name);
  // Finding the sheet itself is no clash, so a name differing only in case passes this check.
  if (same >= 0 && same != current) {
    AfxMessageBox(LoadStringRes(IDS_DUPLICATE_SHEET_NAME), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return 0;
  }
  // The file moves before the sheet is renamed, so a failed move leaves the old name in place.
  if (!MoveSheetDatabase(*doc->GetWorkForm(current), name)) return 0;
  doc->RenameWorkForm(current, name);
  m_wndSheetTab.Invalidate(true);
  return 1;
}

// The sheet's database file takes the new name with it, never over another
// file: the rename stops, with nothing changed, where the file cannot go.
bool COFrame::MoveSheetDatabase(const CWorkForm& sheet, const std::string& name) {
  const std::string from = sheet.GetDatabasePath();
  const std::string to = CWorkForm::DatabasePathFor(GetDocData()->GetPathName(), name);
  // With no database path, an unchanged path or no file on disk there is nothing to move, and the
  // rename may go on.
  if (from.empty() || from == to || !FileExists(from)) return true;
  if (FileExists(to)) {
    AfxMessageBox(kDatabaseFileExists, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return false;
  }
  try {
    MoveFileNoReplace(from, to);
  } catch (const CFileException& e) {
    ReportDatabaseFailure(e.what());
    return false;
  }
  return true;
}

void COFrame::OnRenameWorkForm() {
  if (IsProtected() || GetActiveTableView() == nullptr) return;
  CRenameWorkFormDlg dlg(this);
  dlg.m_strName = GetDocData()->GetWorkFormName(m_wndSheetTab.GetCurrentIndex());
  if (dlg.DoModal() == IDOK) RenameCurrentWorkForm(dlg.m_strName);
}

void COFrame::OnInsertWorkForm(UINT id) {
  // Any id but the before and after commands puts the sheet last.
  const SheetPosition position = id == ID_INSERT_WORKFORM_BEFORE  ? SheetPosition::kBefore
                                 : id == ID_INSERT_WORKFORM_AFTER ? SheetPosition::kAfter
                                                                  : SheetPosition::kLast;
  InsertWorkForm(position, nullptr);
}

// ---- the sheet clipboard ----

void COFrame::OnCopyWorkForm() {
  CTableView* view = GetActiveTableView();
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr) return;
  // The sheet is written out before the clipboard is opened, so an exception while writing cannot
  // leave the clipboard emptied or held open. The bytes belong to the archive, which must live
  // until they are handed over.
  CArchive ar(CArchive::store);
  ar.WriteObject(view->GetCurrentWorkForm());
  const std::span<const uint8_t> bytes = ar.Bytes();
  if (!OpenClipboard()) return;
  EmptyClipboard();
  SetClipboardData(RegisterClipboardFormat(kWorkFormFormat),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  CloseClipboard();
}

bool COFrame::CanPasteWorkForm() const {
  return IsClipboardFormatAvailable(RegisterClipboardFormat(kWorkFormFormat)) && GetActiveTableView() != nullptr &&
         m_pDocData && m_pDocData->m_nProtectMode == kProtectNone;
}

// Returns null without a message when the format is absent, and with one when the data cannot be
// read, has bytes left over or holds no page. An archive exception falls through to that same
// message.
std::unique_ptr<CWorkForm> COFrame::ReadClipboardWorkForm() {
  const std::optional<std::string> block = GetClipboardData(RegisterClipboardFormat(kWorkFormFormat));
  if (!block) return nullptr;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(block->data()), block->size());
  try {
    CArchive ar(bytes);
    ar.m_pDocument = GetDocData();
    std::unique_ptr<CWorkForm> workForm = ar.ReadOwned<CWorkForm>();
    // One sheet and nothing after it: anything else was not written by a copy.
    if (workForm && ar.BytesRemaining() == 0 && workForm->GetPageCount() > 0) return workForm;
  } catch (const CArchiveException&) {
  }
  AfxMessageBox(LoadStringRes(IDS_INVALID_SHEET_DATA), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  return nullptr;
}

void COFrame::OnPasteWorkForm(UINT id) {
  if (!CanPasteWorkForm()) return;
  std::unique_ptr<CWorkForm> workForm = ReadClipboardWorkForm();
  if (!workForm) return;
  workForm->SetDocument(GetDocData());
  workForm->RecalcTables(GetDocData());
  const SheetPosition position = id == ID_PASTE_WORKFORM_BEFORE  ? SheetPosition::kBefore
                                 : id == ID_PASTE_WORKFORM_AFTER ? SheetPosition::kAfter
                                                                 : SheetPosition::kLast;
  InsertWorkForm(position, std::move(workForm));
}

// ---- update handlers ----

void COFrame::OnUpdateSheetEdit(CCmdUI* cmdUi) { cmdUi->Enable(GetActiveTableView() != nullptr && !IsProtected()); }

// Uses the same minimum of two sheets as DeleteCurrentWorkForm, so the last sheet cannot be
// removed.
void COFrame::OnUpdateDeleteWorkForm(CCmdUI* cmdUi) {
  cmdUi->Enable(!IsProtected() && GetDocData()->GetWorkFormCount() >= 2);
}

void COFrame::OnUpdatePasteWorkForm(CCmdUI* cmdUi) { cmdUi->Enable(CanPasteWorkForm()); }
