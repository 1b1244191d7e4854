/*
 * Edits the formula of one cell while the view stays open to clicks. Operator buttons, the
 * function picker and clicked cells all insert their text through TypeIntoEdit, at a selection the
 * dialog tracks itself. WriteFormula carries the result to the cell for both "确定" and "应用". The
 * cell and its table may be deleted meanwhile, so they are looked up in the document before a
 * reference is inserted or the formula written. CFormulaDlgSlot owns the dialog and keeps a closed
 * one alive until the next is opened.
 */
#include "dialogs/FormulaDlg.h"

#include <array>
#include <string_view>
#include <vector>

#include "dialogs/CallDescriptions.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/CellContentsSnapshot.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
constexpr int IDS_CATEGORIES = 41482;  // 常用函数|全部|数学与三角函数|统计|日期|文本|逻辑|
constexpr int IDS_FUNCTION = 41536;    // 函数
constexpr int IDS_PICKER_HINT = 41553;
constexpr int IDS_INLINE_TABLE_ONLY = 42088;  // 表格是个随文对象，不能跨表格运算。
// The name lists of the categories, in the categories' order.
constexpr std::array<int, 7> kCategoryNames = {41484, 41554, 41486, 41552, 41678, 41680, 41681};
// The description entries, searched in this order.
constexpr std::array<int, 4> kDescriptions = {41485, 41601, 41679, 41702};
// The reference levels: the cell alone, with its table, with its sheet too.
constexpr int kLevelCell = 0;
constexpr int kLevelTable = 1;
constexpr int kLevelSheet = 2;
constexpr int kWithCell = 1;
constexpr CSize kFullSize(333, 173);

// The character is what goes into the formula, and it can differ from the caption: the buttons
// labelled "：", "，", "（" and "）" type the plain ASCII signs.
struct SOperatorButton {
  int id;
  char typed;
};
constexpr std::array<SOperatorButton, 11> kOperators = {{
    {CFormulaDlg::kPlusButton, '+'},
    {CFormulaDlg::kMinusButton, '-'},
    {CFormulaDlg::kTimesButton, '*'},
    {CFormulaDlg::kDivideButton, '/'},
    {CFormulaDlg::kRangeButton, ':'},
    {CFormulaDlg::kAtButton, '@'},
    {CFormulaDlg::kCommaButton, ','},
    {CFormulaDlg::kOpenParenButton, '('},
    {CFormulaDlg::kCloseParenButton, ')'},
    {CFormulaDlg::kOpenBracketButton, '['},
    {CFormulaDlg::kCloseBracketButton, ']'},
}};

// The window's full size and the separator's top, taken from the first
// dialog laid out and kept for every later one.
struct SRememberedLayout {
  bool known = false;
  CSize full;
  int separatorTop = 0;
};
SRememberedLayout& RememberedLayout() {
  static SRememberedLayout layout;
  return layout;
}

// Searches the object and, recursively, its children. The table is recognised by its address
// alone, and only when it is found is the cell looked for among its cells. A table that is there
// but no longer owns the cell gives false.
bool HoldsTable(const CBasicObj& obj, const CTableFrame* table, const CTableCell* cell) {
  if (&obj == table) return static_cast<const CTableFrame&>(obj).Cells().OwnsCell(cell);
  for (int i = 0; i < obj.GetChildCount(); ++i)
    if (const CBasicObj* child = obj.GetChild(i); child != nullptr && HoldsTable(*child, table, cell)) return true;
  return false;
}
}  // namespace

SDialogTemplate CFormulaDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "表元公式输入";
  t.size = kFullSize;
  SDlgControl label = DlgStatic("表元 A1=", DlgRect(0, 6, 41, 8), kCellLabel);
  // Stays hidden; its top, 60, only marks where the collapsed window is cut off.
  SDlgControl separator = DlgStatic(std::string(), DlgRect(0, 60, 333, 2), kSeparator);
  separator.hidden = true;
  t.controls = {
      DlgEdit(kFormulaEdit, DlgRect(43, 4, 167, 32), 0, DlgControlKind::kMultiLineEdit),
      DlgDefButton(IDOK, "确定", DlgRect(274, 22, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(274, 3, 50, 14)),
      DlgButton(kApplyButton, "&A.应用", DlgRect(217, 3, 50, 14)),
      DlgButton(kFunctionButton, "&F.函数", DlgRect(217, 22, 50, 14)),
      label,
      DlgButton(kPlusButton, "+", DlgRect(7, 41, 14, 13)),
      DlgButton(kMinusButton, "-", DlgRect(26, 41, 14, 13)),
      DlgButton(kTimesButton, "*", DlgRect(45, 41, 14, 13)),
      DlgButton(kDivideButton, "/", DlgRect(64, 41, 14, 13)),
      DlgButton(kRangeButton, "：", DlgRect(83, 41, 14, 13)),
      DlgButton(kAtButton, "@", DlgRect(102, 41, 14, 13)),
      DlgButton(kCommaButton, "，", DlgRect(121, 41, 14, 13)),
      DlgButton(kOpenParenButton, "（", DlgRect(140, 41, 14, 13)),
      DlgButton(kCloseParenButton, "）", DlgRect(159, 41, 14, 13)),
      DlgButton(kOpenBracketButton, "[", DlgRect(178, 41, 14, 13)),
      DlgButton(kCloseBracketButton, "]", DlgRect(197, 41, 14, 13)),
      DlgStatic("函数分类(&G):", DlgRect(9, 61, 56, 8)),
      DlgList(DlgControlKind::kListBox, kCategoryList, DlgRect(9, 75, 91, 92)),
      DlgStatic("函数名称(&N):", DlgRect(114, 62, 54, 8)),
      DlgList(DlgControlKind::kListBox, kNameList, DlgRect(114, 75, 91, 92)),
      DlgStatic("函数描述:", DlgRect(219, 62, 51, 8)),
      separator,
      DlgEdit(kDescriptionEdit, DlgRect(218, 75, 104, 92), 0, DlgControlKind::kMultiLineEdit),
      DlgCheckBox(kHideZeroCheck, "隐藏公式零值", DlgRect(218, 41, 104, 10)),
  };
  return t;
}

CFormulaDlg::CFormulaDlg(CViewServices* view, CTableCell* cell)
    : CDialog(Template()), m_pView(view), m_pCell(cell), m_windowSize(kFullSize) {
  // Table, document and sheet are noted as they are at opening; the later checks and the choice of
  // reference level compare against these.
  if (cell != nullptr) m_pTable = cell->GetTable();
  if (view != nullptr) {
    m_pDocument = view->GetDocData();
    m_pWorkForm = view->GetCurrentWorkForm();
  }
  MapCommand(kFunctionButton, &CFormulaDlg::OnFunctionButton);
  MapCommand(kApplyButton, &CFormulaDlg::OnApply);
  for (const SOperatorButton& op : kOperators)
    MapCommand(op.id, [this, typed = op.typed] { TypeIntoEdit(std::string(1, typed)); });
  MapCommand(kCategoryList, &CFormulaDlg::OnCategoryChange, LBN_SELCHANGE);
  MapCommand(kNameList, &CFormulaDlg::OnNameChange, LBN_SELCHANGE);
  MapCommand(kNameList, &CFormulaDlg::OnNameDoubleClick, LBN_DBLCLK);
  MapCommand(kFormulaEdit, &CFormulaDlg::OnEditChange, EN_CHANGE);
}

CFormulaDlg::~CFormulaDlg() = default;

bool CFormulaDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetExpanded(false);
  for (const std::string& category : SplitListItems(LoadStringRes(IDS_CATEGORIES))) AddString(kCategoryList, category);
  m_strDescription = LoadStringRes(IDS_PICKER_HINT);
  SetDlgItemText(kDescriptionEdit, m_strDescription);
  // The caret starts behind the formula, so the first button or clicked cell adds to its end.
  SetEditSel(int(m_strFormula.size()), int(m_strFormula.size()));
  return true;
}

void CFormulaDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kFormulaEdit, m_strFormula);
  DDX_Text(dx, kCellLabel, m_strLabel);
  DDX_Text(dx, kDescriptionEdit, m_strDescription);
  DDX_Check(dx, kHideZeroCheck, m_bHideZero);
}

// ---- layout ----

void CFormulaDlg::SetExpanded(bool expanded) {
  SRememberedLayout& layout = RememberedLayout();
  if (!layout.known) {
    layout.full = kFullSize;
    for (const SDlgControl& c : GetTemplate().controls)
      if (c.id == kSeparator) layout.separatorTop = c.rect.top;
    layout.known = true;
  }
  m_bExpanded = expanded;
  // Collapsed, the window is 333 wide and 60 high, ending at the separator's top; expanded it is
  // 333 by 173.
  m_windowSize = expanded ? layout.full : CSize(layout.full.cx, layout.separatorTop);
  const std::string arrows = expanded ? "<<" : ">>";
  SetDlgItemText(kFunctionButton, "&F." + LoadStringRes(IDS_FUNCTION) + arrows);
  // What the window no longer shows cannot take the focus.
  const CRect window(CPoint(0, 0), m_windowSize);
  for (const SDlgControl& c : GetTemplate().controls) {
    // A control with a negative id cannot be addressed by it, so it is passed over.
    if (c.id < 0) continue;
    CRect overlap;
    // In the collapsed window the "+" button, from 41 to 54, overlaps and stays enabled, while the
    // category list, from 75 on, does not and is disabled.
    EnableDlgItem(c.id, overlap.IntersectRect(c.rect, window) != 0);
  }
}

void CFormulaDlg::OnFunctionButton() {
  // m_bExpandNext holds the state the next press brings, so it is used first and turned over
  // afterwards.
  SetExpanded(m_bExpandNext);
  m_bExpandNext = !m_bExpandNext;
}

// ---- typing into the formula ----

void CFormulaDlg::SetEditSel(int start, int end) {
  // The ends may come in either order and may lie outside the text. With 5 characters, a call with
  // 9 and 2 gives the selection 2 to 5.
  const int length = int(GetDlgItemText(kFormulaEdit).size());
  m_nSelStart = std::clamp(std::min(start, end), 0, length);
  m_nSelEnd = std::clamp(std::max(start, end), 0, length);
}

// Replaces the tracked selection, or inserts at the caret when it is empty, and leaves the caret
// behind the new text. In "=A1" with 1 to 3 selected, "B2" gives "=B2" and a caret at 3.
void CFormulaDlg::TypeIntoEdit(const std::string& text) {
  std::string formula = GetDlgItemText(kFormulaEdit);
  // The text may have become shorter since the selection was stored; clamping it again keeps
  // replace within the string.
  SetEditSel(m_nSelStart, m_nSelEnd);
  formula.replace(size_t(m_nSelStart), size_t(m_nSelEnd - m_nSelStart), text);
  SetDlgItemText(kFormulaEdit, formula);
  const int caret = m_nSelStart + int(text.size());
  SetEditSel(caret, caret);
}

void CFormulaDlg::OnEditChange() {
  // What the user typed leaves the caret at its end.
  const int length = int(GetDlgItemText(kFormulaEdit).size());
  SetEditSel(length, length);
}

// ---- the function picker ----

void CFormulaDlg::OnCategoryChange() {
  const int category = GetCurSel(kCategoryList);
  // Without a selected entry, or with one that has no name list, the picker stays as it is.
  if (category < 0 || category >= int(kCategoryNames.size())) return;
  ResetContent(kNameList);
  for (const std::string& name : SplitListItems(LoadStringRes(kCategoryNames[size_t(category)]))) AddString(kNameList, name);
  // No function is chosen in the new list yet, so the hint takes the place of the last
  // description.
  m_strDescription = LoadStringRes(IDS_PICKER_HINT);
  SetDlgItemText(kDescriptionEdit, m_strDescription);
}

void CFormulaDlg::OnNameChange() {
  const int index = GetCurSel(kNameList);
  if (index < 0) return;
  const std::string name = GetLBText(kNameList, index);
  // The first list that knows the name ends the search. When none does, the description box keeps
  // the text it shows.
  for (int id : kDescriptions) {
    if (FindCallDescription(LoadStringRes(id), name, m_strDescription)) {
      SetDlgItemText(kDescriptionEdit, m_strDescription);
      return;
    }
  }
}

void CFormulaDlg::OnNameDoubleClick() {
  const int index = GetCurSel(kNameList);
  // The caret ends up behind the closing parenthesis, as after any other typed text.
  if (index >= 0) TypeIntoEdit(GetLBText(kNameList, index) + "()");
}

// ---- references of clicked cells ----

void CFormulaDlg::InsertCellReference(CViewServices* view, CBasicObj* clicked) {
  // The cell being edited may be gone by the time another is clicked; there is then nothing left
  // to write to, and the click closes the dialog.
  if (!IsCellInDocument()) {
    // A click in the view, not in the dialog: nothing else hides its window.
    DestroyWindow();
    Close();
    return;
  }
  UpdateData(true);
  auto* cell = dynamic_cast<CTableCell*>(clicked);
  // A click on something other than a cell, or on the edited cell itself, inserts nothing.
  if (cell == nullptr || cell == m_pCell) return;
  std::string reference;
  // The other view counts as another sheet, and so does the same view once it shows a different
  // sheet than at opening.
  const bool otherSheet = view != m_pView || (view != nullptr && view->GetCurrentWorkForm() != m_pWorkForm);
  // The reference names only as much as is needed: the cell alone within the same table, the table
  // too for another table of the sheet, and the sheet as well beyond that. The last two stand in
  // brackets.
  if (cell->GetTable() == m_pTable) {
    reference = cell->GetReferenceName(view, kLevelCell, kWithCell);
  } else if (m_pTable->IsInTextRun()) {
    AfxMessageBox(LoadStringRes(IDS_INLINE_TABLE_ONLY), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return;
  } else {
    reference = "[" + cell->GetReferenceName(view, otherSheet ? kLevelSheet : kLevelTable, kWithCell) + "]";
  }
  TypeIntoEdit(reference);
}

// ---- writing the formula ----

bool CFormulaDlg::IsCellInDocument() const {
  // Searches all pages of all sheets for the stored pointers instead of asking the cell or table,
  // since either may no longer exist.
  if (m_pDocument == nullptr || m_pCell == nullptr || m_pTable == nullptr) return false;
  for (int f = 0; f < m_pDocument->GetWorkFormCount(); ++f) {
    const CWorkForm* form = m_pDocument->GetWorkForm(f);
    for (int p = 0; form != nullptr && p < form->GetPageCount(); ++p) {
      for (const std::unique_ptr<CBasicObj>& obj : form->GetPage(p)->Objects())
        if (HoldsTable(*obj, m_pTable, m_pCell)) return true;
    }
  }
  return false;
}

bool CFormulaDlg::WriteFormula() {
  // This is the one case that returns false, so callers can take false to mean that the cell is
  // gone.
  if (!IsCellInDocument()) return false;
  UpdateData(true);
  // "A1+B1" becomes "=A1+B1". An empty text gets no sign, because further down it means that the
  // cell is to be emptied.
  if (!m_strFormula.empty() && m_strFormula.front() != '=') m_strFormula.insert(0, 1, '=');
  CTableCell& cell = *m_pCell;
  m_pTable->Recalculation().BeginUserAction(m_pView);
  CCellContentsSnapshot snapshot;
  // Has to stand before the changes below, while the cell still holds its old contents.
  if (snapshot.Keep(cell)) snapshot.Record(m_pView);
  // A cell open for editing takes the formula as its text; one at rest gets it set directly.
  if (cell.IsActive()) {
    // The end of the edit turns a text beginning with "=" into the formula.
    if (m_strFormula.empty()) cell.ClearText(m_pView);
    else cell.SetText(m_pView, m_strFormula);
    cell.EndEdit(m_pView);
  } else if (m_strFormula.empty()) {
    cell.ClearContent(m_pView);
  } else {
    // The order matters: the references are rebuilt from the formula just set, and the evaluation
    // comes last, when both are in place.
    cell.SetFormula(m_strFormula);
    cell.RebuildReferences(cell.GetDocumentFor(m_pView));
    cell.EvaluateFormula(m_pView, 1);
  }
  cell.SetHideZero(m_bHideZero);
  if (m_pView != nullptr) m_pView->InvalidateObject(&cell, 0);
  return true;
}

void CFormulaDlg::OnApply() {
  // With the cell gone there is nothing to apply to, so the dialog closes instead of staying open.
  if (!WriteFormula()) {
    Close();
    return;
  }
  // The caret stays in the formula for the next change.
  SetEditSel(m_nSelStart, m_nSelEnd);
}

void CFormulaDlg::OnOK() {
  // The result is not needed: the dialog closes whether or not the cell was still there.
  WriteFormula();
  Close();
}

void CFormulaDlg::OnCancel() { Close(); }

// The dialog's own ways out all end here. The window is ended before the owner is told, and the
// callback, which may be unset, comes last, so that no member is used after it.
void CFormulaDlg::Close() {
  EndDialog(IDCANCEL);
  if (m_close) m_close();
}

// ---- the view's one dialog ----

CFormulaDlgSlot::CFormulaDlgSlot() = default;
CFormulaDlgSlot::~CFormulaDlgSlot() = default;

CFormulaDlg& CFormulaDlgSlot::Open(CViewServices* view, CTableCell* cell) {
  // Close moves the former dialog to m_pClosed and the reset then destroys it, so this must not be
  // called from one of that dialog's own handlers. The reference returned stays valid until the
  // next Open or the end of the slot.
  Close();
  m_pClosed.reset();
  m_pDialog = std::make_unique<CFormulaDlg>(view, cell);
  return *m_pDialog;
}

void CFormulaDlgSlot::Close() {
  if (!m_pDialog) return;
  // Its window goes with it; one that ended itself has hidden already.
  if (!m_pDialog->IsEnded()) m_pDialog->DestroyWindow();
  // Kept instead of deleted, so that a close reached from one of the dialog's own handlers does
  // not destroy the object whose code is still running.
  m_pClosed = std::move(m_pDialog);
}
