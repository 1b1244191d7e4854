/*
 * Routes each editing command to one of three targets: the text tool in text mode, the first
 * selected object while it is active, or the selected objects as a whole. Incoming objects from a
 * paste or a drop pass through ReadObjects and then AddPastedObjects, which places them on the
 * current page as a single undo record. Plain text without a text tool becomes a new text box.
 * Deleting whole objects first filters the selection, then moves the objects from the page into
 * the undo record. Methods that add or remove objects read and replace the view's shared
 * selection, so the order of selecting and recording matters.
 */
#include "view/ClipboardCommands.h"

#include <algorithm>

#include "dialogs/PasteSpecialDlg.h"
#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/HeadFootBand.h"
#include "model/ObjectClipboard.h"
#include "model/ObjectFetchAhead.h"
#include "model/ObjectList.h"
#include "model/TextFrameObject.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/UndoStep.h"
#include "model/WrapType.h"
#include "platform/ArchiveException.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "platform/WindowServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/FormatTextClipboard.h"
#include "text/Sentence.h"
#include "text/TextFrame.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
// Values of the view's protect mode, where 0 means unprotected. Cut, paste and drop refuse every
// nonzero mode; delete treats the two modes differently.
constexpr int kReadOnly = 1;
constexpr int kFormFill = 2;
// An object's lock value, compared with GetLock. It equals kFormFill in number but belongs to a
// different scale, so the two are not interchangeable.
constexpr int kAbsoluteLock = 2;
constexpr int kClearLock = -2;
// A Delete press as the keyboard sends it: repeat 1, the key's scan data.
constexpr UINT kDeleteKeyData = 339;
// Size of the box made for pasted text, added to the press point: a press at (100, 50) gives a box
// from (100, 50) to (400, 130).
constexpr int kPastedTextWidth = 300;
constexpr int kPastedTextHeight = 80;
// After the paragraph mark that starts the text.
constexpr TextPos kAfterParagraphMark{0, 0, 2};
constexpr int IDS_PLAIN_TEXT = 41603;         // 无格式文字\n无格式文字
constexpr int IDS_VEXEL_OBJECT = 41604;       // Vexel 对象\nVexel对象
constexpr int IDS_FORMAT_TEXT = 41605;        // Vexel 格式文字\nVexel格式文字
constexpr int IDS_FORMULA_OPEN = 41487;       // 请退出公式输入状态，再删除!
constexpr int IDS_BAD_OBJECT_DATA = 42150;    // 剪贴板中的对象数据无效。
constexpr int IDS_FORM_FILL_DELETE = 42151;   // 文档已设置了填表式保护，不能进行删除对象操作。
constexpr int IDS_OBJECT_PASSWORD = 42152;    // 对象密码

// Asked once the pasted objects are on the page, so a pasted object that wraps text counts as
// well.
bool HoldsTextWrappingObjects(const CTablePage& page) {
  return std::any_of(page.Objects().begin(), page.Objects().end(),
                     [](const auto& obj) { return obj->GetWrapType() != kWrapNone; });
}

// What the clipboard offers of the formats a paste can choose, in the
// order they are preferred.
std::vector<CPasteSpecialDlg::SEntry> PasteSpecialEntries() {
  const std::pair<unsigned, int> offered[] = {
      {VexelObjectClipboardFormat(), IDS_VEXEL_OBJECT},
      {FormatTextClipboardFormat(), IDS_FORMAT_TEXT},
      {CF_TEXT, IDS_PLAIN_TEXT},
  };
  std::vector<CPasteSpecialDlg::SEntry> entries;
  // A format the clipboard lacks gets no entry, so the list can be empty, and that is what
  // disables the paste special command.
  for (const auto& [format, text] : offered) {
    if (IsClipboardFormatAvailable(format)) entries.push_back(CPasteSpecialDlg::Entry(format, LoadStringRes(text)));
  }
  return entries;
}
}  // namespace

// Cut, copy and delete share one enabling test that ignores protection, so their handlers must
// check the protect mode themselves. The formula command has no enabling test; its handler returns
// when there is no current cell.
BEGIN_MESSAGE_MAP(CClipboardCommands, CViewCommandGroup)
  ON_COMMAND(ID_EDIT_CUT, &CClipboardCommands::OnEditCut)
  ON_COMMAND(ID_EDIT_COPY, &CClipboardCommands::OnEditCopy)
  ON_COMMAND(ID_EDIT_PASTE, &CClipboardCommands::OnEditPaste)
  ON_COMMAND(ID_EDIT_PASTE_SPECIAL, &CClipboardCommands::OnEditPasteSpecial)
  ON_COMMAND(ID_EDIT_CLEAR, &CClipboardCommands::OnEditClear)
  ON_COMMAND(ID_COPY_FORMULA, &CClipboardCommands::OnCopyFormula)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CClipboardCommands::OnUpdateCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CClipboardCommands::OnUpdateCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CClipboardCommands::OnUpdateCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CClipboardCommands::OnUpdatePaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, &CClipboardCommands::OnUpdatePasteSpecial)
END_MESSAGE_MAP()

// ---- queries ----

bool CClipboardCommands::CanCopy() const {
  // The cast relies on the text mode test before it. A bare caret does not count as something to
  // copy, but selected objects do, even in text mode.
  return (m_view.IsTextMode() && static_cast<CTextTool*>(m_view.GetTextTool())->HasNonEmptySelection(&m_view)) ||
         !m_view.Selection().empty();
}

// A bitmap counts here although PasteSpecialEntries leaves it out: PasteFromDataObject hands data
// that is neither objects nor text to InsertOleFromData.
bool CClipboardCommands::CanPaste() const {
  // Without an embedded-object system only what we can make into objects counts.
  return IsClipboardFormatAvailable(VexelObjectClipboardFormat()) || IsClipboardFormatAvailable(CF_TEXT) ||
         IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(FormatTextClipboardFormat());
}

void CClipboardCommands::OnUpdateCopy(CCmdUI* cmdUI) { cmdUI->Enable(CanCopy()); }

void CClipboardCommands::OnUpdatePaste(CCmdUI* cmdUI) { cmdUI->Enable(CanPaste()); }

// A picture alone offers nothing to choose.
void CClipboardCommands::OnUpdatePasteSpecial(CCmdUI* cmdUI) { cmdUI->Enable(!PasteSpecialEntries().empty()); }

// ---- cut, copy, paste ----

void CClipboardCommands::OnEditCut() {
  // Any protection stops a cut, so the OnEditClear call below never meets its own protection
  // branches.
  if (m_view.GetProtectMode() != 0) return;
  CBasicObj* first = m_view.GetFirstSelected();
  if (m_view.IsTextMode()) {
    static_cast<CTextTool*>(m_view.GetTextTool())->Cut(&m_view);
  } else if (first != nullptr && first->IsActive() != 0) {
    first->Cut(&m_view);
  } else {
    // The copy has to come first, while the objects are still selected and on the page. It takes
    // the whole selection, so an object that FilterDeletable then refuses ends up on the clipboard
    // and also stays on the page.
    OnEditCopy();
    OnEditClear();
    return;
  }
  m_view.TellFrameOfEdits();
}

// Copying changes nothing in the document, so there is no protection test here.
void CClipboardCommands::OnEditCopy() {
  CBasicObj* first = m_view.GetFirstSelected();
  if (m_view.IsTextMode()) static_cast<CTextTool*>(m_view.GetTextTool())->Copy(&m_view);
  else if (first != nullptr && first->IsActive() != 0) first->Copy(&m_view);
  else m_view.CopyToClipboard(m_view.Selection());
  m_view.TellFrameOfEdits();
}

void CClipboardCommands::OnEditPaste() {
  if (m_view.GetProtectMode() != 0) return;
  // The active object is asked before text mode is considered, the reverse of cut and copy;
  // PasteFromDataObject makes the text mode test later.
  CBasicObj* first = m_view.GetFirstSelected();
  if (first != nullptr && first->IsActive() != 0) {
    first->Paste(&m_view, 0);
    m_view.SetModified();
  } else if (PasteFromDataObject(CClipboardData())) {
    m_view.SetModified();
  }
  m_view.TellFrameOfEdits();
}

void CClipboardCommands::OnEditPasteSpecial() {
  if (m_view.GetProtectMode() != 0) return;
  CPasteSpecialDlg dlg(PasteSpecialEntries());
  // The list was built before the dialog opened, and another program can change the clipboard
  // while it is up, so the chosen format is tested again.
  if (dlg.DoModal() != IDOK || !IsClipboardFormatAvailable(dlg.m_nFormat)) return;
  const int flag = dlg.m_nFormat == CF_TEXT ? kPastePlainText : 0;
  CBasicObj* first = m_view.GetFirstSelected();
  // Starts true because the two Paste calls below give no result to test; the object and text box
  // branches overwrite it with theirs.
  bool added = true;
  if (first != nullptr && first->IsActive() != 0) {
    first->Paste(&m_view, flag);
  } else if (dlg.m_nFormat == VexelObjectClipboardFormat()) {
    // The user chose objects explicitly, so plain text lying beside them does not suppress them as
    // it does in an ordinary paste.
    added = PasteObjectsAtCaret(ReadObjects(CClipboardData(), true));
  } else if (m_view.IsTextMode()) {
    static_cast<CTextTool*>(m_view.GetTextTool())->Paste(&m_view, flag);
  } else {
    // PasteTextAsFrame uses the current page without testing it, so the page is checked first.
    added = m_view.GetCurrentPage() != nullptr && PasteTextAsFrame(flag);
  }
  if (added) m_view.SetModified();
  m_view.TellFrameOfEdits();
}

std::vector<std::unique_ptr<CBasicObj>> CClipboardCommands::ReadObjects(const CDataObject& data,
                                                                         bool evenBesideText) {
  std::vector<std::unique_ptr<CBasicObj>> objects;
  try {
    if (!evenBesideText) GetObjectsFromData(&m_view, data, &objects);
    else if (std::optional<std::string> block = data.GetData(VexelObjectClipboardFormat())) {
      objects = ReadObjectBlock(&m_view, *block);
    }
  } catch (const CArchiveException&) {
    // The reader may have filled part of the list before it threw. Clearing it gives callers
    // either the full set or nothing.
    objects.clear();
    AfxMessageBox(LoadStringRes(IDS_BAD_OBJECT_DATA), MB_ICONERROR);
  }
  return objects;
}

// Takes ownership of the objects; with no current page or an empty list it returns early and they
// are destroyed. The order below matters: move, add to the page, reflow, select, record.
void CClipboardCommands::AddPastedObjects(std::vector<std::unique_ptr<CBasicObj>> objects, CSize offset) {
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr || objects.empty()) return;
  const CViewServices::CRepaintHold hold(m_view);
  m_view.Select(nullptr, false);
  std::vector<CBasicObj*> added;
  added.reserve(objects.size());
  for (std::unique_ptr<CBasicObj>& obj : objects) {
    CBasicObj* raw = obj.get();
    raw->SetLock(kClearLock);
    // Moved while off the page, where nothing repaints or flows around it.
    raw->OffsetRect(offset.cx, offset.cy);
    // Ownership passes to the page here and obj becomes null, so the raw pointer is what the
    // reflow and the selection use afterwards.
    page->AddObject(&m_view, std::move(obj), false);
    added.push_back(raw);
  }
  // A moved box keeps its line breaks unless objects on the page wrap text.
  if (HoldsTextWrappingObjects(*page)) {
    // Runs after the whole set has been added, so each box can flow around objects pasted later in
    // the list than itself.
    for (CBasicObj* obj : added) {
      if (ITextFrameObject* frame = AsTextFrame(obj)) frame->ReflowFrameText(&m_view);
    }
  }
  // Selected at once: one by one would search the growing selection for each.
  m_view.Selection() = std::move(added);
  // The selection was assigned directly instead of through Select, so each object is invalidated
  // by hand.
  for (CBasicObj* obj : m_view.Selection()) m_view.InvalidateObject(obj, 1);
  // The record is built from the selection, so it must follow the assignment above. One record
  // covers the whole set, and one undo takes all of it back.
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
}

bool CClipboardCommands::PasteObjectsAtCaret(std::vector<std::unique_ptr<CBasicObj>> objects) {
  if (objects.empty()) return false;
  std::vector<CBasicObj*> pasted;
  // The bounds need plain pointers, and they must be measured before the objects are moved into
  // AddPastedObjects.
  for (const auto& obj : objects) pasted.push_back(obj.get());
  const CPoint at = CaretOrPressPoint(m_view);
  // The group moves as a whole and keeps its layout: with its top-left at (40, 60) and the caret
  // at (100, 90), every object shifts by (60, 30).
  const CPoint origin = GetObjectsBounds(pasted).TopLeft();
  AddPastedObjects(std::move(objects), CSize(at.x - origin.x, at.y - origin.y));
  CDrawTool::s_nKind = CDrawTool::kSelectTool;
  m_view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  return true;
}

bool CClipboardCommands::PasteFromDataObject(const CDataObject& data) {
  if (m_view.GetCurrentPage() == nullptr) return false;
  // Without the second argument, ReadObjects gives nothing when plain text is also present, so
  // such data goes on to the text branch.
  if (PasteObjectsAtCaret(ReadObjects(data))) return true;
  if (data.IsDataAvailable(CF_TEXT)) {
    if (m_view.IsTextMode()) {
      // The text tool reads the clipboard itself; a drop's text is not pasted.
      static_cast<CTextTool*>(m_view.GetTextTool())->Paste(&m_view, 0);
      return true;
    }
    return PasteTextAsFrame(0);
  }
  return m_view.InsertOleFromData(data);
}

// The caller must have made sure that there is a current page; both callers test it.
bool CClipboardCommands::PasteTextAsFrame(int flag) {
  CTablePage* page = m_view.GetCurrentPage();
  if (CDrawTool::FindTool(CDrawTool::s_nKind) == nullptr) return false;
  const CPoint at = CDrawTool::s_ptDown;
  auto frame = std::make_unique<CTextFrame>(m_view.GetDocData(),
                                            CRect(at.x, at.y, at.x + kPastedTextWidth, at.y + kPastedTextHeight));
  CTextFrame* added = frame.get();
  // The new box and the text typed into it go back together.
  const CUndoStepScope step(m_view.UndoManager());
  page->AddObject(&m_view, std::move(frame), false);
  // The box must be selected before the next line, because the undo record takes its objects from
  // the selection.
  m_view.Select(added, false);
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, m_view.Selection());
  added->Activate(&m_view);
  // A box without rows yet takes the text at its very start.
  added->SetCaretPosition(kAfterParagraphMark);
  added->Paste(&m_view, flag);
  return true;
}

// ---- drag and drop ----

DWORD CClipboardCommands::OnDragEnter(const CDataObject& data, DWORD keyState, CPoint pointPx) {
  return OnDragOver(data, keyState, pointPx);
}

DWORD CClipboardCommands::OnDragOver(const CDataObject&, DWORD keyState, CPoint) {
  // Reads just the Ctrl bit. OnDrop ignores the effect it is given, so the key changes the
  // reported effect and not what is inserted.
  return (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

bool CClipboardCommands::OnDrop(const CDataObject& data, DWORD, CPoint pointPx) {
  if (m_view.GetProtectMode() != 0) return false;
  if (m_view.IsWindow()) m_view.SetFocus();
  m_view.Select(nullptr, false);
  // The page under the point becomes current without a press and release:
  // those would reach the object there, and a button runs its commands.
  if (CTablePage* under = m_view.PageFromPoint(pointPx); under != nullptr && under != m_view.GetCurrentPage())
    m_view.SetCurrentPage(under, 1);
  if (m_view.IsCaretVisible()) m_view.HideCaret();
  // Converted after the page switch above, because the point is expressed in the coordinates of
  // the current page.
  const CPoint at = m_view.ClientToPagePoint(pointPx, m_view.GetCurrentPage());
  bool added = false;
  std::vector<std::unique_ptr<CBasicObj>> objects = ReadObjects(data);
  if (!objects.empty()) {
    std::vector<CBasicObj*> dropped;
    for (const auto& obj : objects) dropped.push_back(obj.get());
    // A drop centres the group on the pointer, where a paste aligns its top-left: bounds from (0,
    // 0) to (80, 40) have their centre at (40, 20), so a drop at (100, 100) shifts by (60, 80).
    const CPoint centre = GetObjectsBounds(dropped).CenterPoint();
    AddPastedObjects(std::move(objects), CSize(at.x - centre.x, at.y - centre.y));
    added = true;
  } else if (!data.IsDataAvailable(CF_TEXT)) {
    added = m_view.InsertOleFromData(data);
  }
  CDrawTool::s_nKind = CDrawTool::kSelectTool;
  m_view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  if (added) m_view.SetModified();
  m_view.TellFrameOfEdits();
  return true;
}

void CClipboardCommands::StartObjectDrag() {
  const CBasicObj* first = m_view.GetFirstSelected();
  // GetKeyState is negative while a key is down, so a result of zero or more means the left button
  // has been released and no drag starts.
  if (first == nullptr || first->IsActive() != 0 || m_view.GetKeyState(VK_LBUTTON) >= 0) return;
  const std::vector<CBasicObj*>& selection = m_view.Selection();
  CDataSource data;
  // The block is written before the drag begins, so the target receives the objects as they were
  // at that moment. The vector is rebuilt because a vector of plain pointers does not convert to
  // one of const pointers.
  data.CacheData(VexelObjectClipboardFormat(),
                 WriteObjectBlock(std::vector<const CBasicObj*>(selection.begin(), selection.end())));
  DoDragDrop(m_view, data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
}

// ---- delete ----

void CClipboardCommands::OnEditClear() {
  const int protect = m_view.GetProtectMode();
  // Read-only stops every delete. Form fill still lets a delete inside text or inside the active
  // object through, and is refused further down for whole objects.
  if (protect == kReadOnly) return;
  CBasicObj* first = m_view.GetFirstSelected();
  if (m_view.IsTextMode()) {
    // Sent as a key press to the current tool, so the command takes the same path as the Delete
    // key.
    m_view.GetCurrentTool()->OnKeyDown(&m_view, VK_DELETE, 1, kDeleteKeyData);
    m_view.TellFrameOfEdits();
    return;
  }
  if (first == nullptr) return;
  if (first->IsActive() != 0) {
    first->OnKeyDown(&m_view, VK_DELETE, 1, kDeleteKeyData);
    m_view.TellFrameOfEdits();
    return;
  }
  if (protect == kFormFill) {
    AfxMessageBox(LoadStringRes(IDS_FORM_FILL_DELETE), MB_ICONERROR | MB_TASKMODAL);
    return;
  }
  // Applies to a single selected object. When several are selected, FilterDeletable deselects
  // those sitting in text and they stay.
  if (m_view.Selection().size() == 1 && first->IsInTextRun()) {
    DeleteInlineObject(*first);
    m_view.TellFrameOfEdits();
    return;
  }
  FilterDeletable();
  if (m_view.Selection().empty()) return;
  // Checked before anything is recorded: a refused delete leaves the history as it was.
  if (m_view.GetFormulaInput() != nullptr) {
    AfxMessageBox(LoadStringRes(IDS_FORMULA_OPEN), MB_ICONINFORMATION);
    return;
  }
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr) return;
  const CViewServices::CRepaintHold hold(m_view);
  // A copy, because the next line empties the selection. Deselecting before the removal keeps the
  // selection from pointing at objects that have left the page.
  const std::vector<CBasicObj*> doomed = m_view.Selection();
  m_view.Select(nullptr, false);
  std::vector<int> places;
  // The page gives up ownership and fills places for the removed objects; both go into the undo
  // record together.
  std::vector<std::unique_ptr<CBasicObj>> removed = page->RemoveObjects(&m_view, doomed, places);
  // The filter deselected the bands. What the record cannot bring back goes now.
  removed =
      m_view.UndoManager().RecordInsertDeleteWithoutBands(UndoMode::NewEdit, std::move(removed), std::move(places));
  m_view.SetModified();
  m_view.TellFrameOfEdits();
}

void CClipboardCommands::FilterDeletable() {
  // Walks a copy, since Deselect changes the selection during the loop.
  const std::vector<CBasicObj*> candidates = m_view.Selection();
  for (size_t i = 0; i < candidates.size(); ++i) {
    FetchObjectAhead(candidates, i);
    CBasicObj* obj = candidates[i];
    // The password question comes last in the chain, so the user is not asked about an object that
    // is already ruled out by its lock, by being a band or by sitting in text.
    const bool kept = obj->GetLock() != kAbsoluteLock && AsHeadFootBand(obj) == nullptr &&
                      !obj->IsInTextRun() && m_view.AskUsePassword(*obj, IDS_OBJECT_PASSWORD);
    if (!kept) m_view.Deselect(obj);
  }
}

void CClipboardCommands::DeleteInlineObject(CBasicObj& obj) {
  // Climbs from the object to its run, its row and the owning text. A parent of another type gives
  // null, and the method then returns before it has touched the selection or the tool.
  auto* run = dynamic_cast<CSentence*>(obj.GetParent());
  auto* row = run != nullptr ? dynamic_cast<CTextRow*>(run->GetParent()) : nullptr;
  CTextObj* text = row != nullptr ? row->GetOwner() : nullptr;
  auto* tool = static_cast<CTextTool*>(m_view.GetTextTool());
  if (text == nullptr || tool == nullptr) return;
  // The start of the object's own run: the third run of the second row gives {1, 2, 0}. The caret
  // then stands just before the object, and DeleteForward takes it out as a character.
  const TextPos at{text->FindRowIndex(row), row->FindSentenceIndex(run), 0};
  m_view.Select(nullptr, false);
  // The text tool has to be current and its caret set before the delete, which acts at that caret.
  m_view.SetCurrentTool(tool);
  tool->SetCaret(&m_view, ChainPos{text->GetChainId(), at});
  tool->DeleteForward(&m_view);
}

// ---- the formula ----

void CClipboardCommands::OnCopyFormula() {
  auto* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  // The cell is tested before the clipboard is opened, so no return path leaves the clipboard
  // open.
  if (cell == nullptr || !OpenClipboard()) return;
  // Drops all earlier formats, so an old object block cannot remain beside the formula and be
  // pasted in its place.
  EmptyClipboard();
  SetClipboardData(CF_TEXT, cell->GetFormula());
  CloseClipboard();
}
