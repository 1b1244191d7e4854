// The character, paragraph, fill and border operations that reach a table:
// to the text of the cell being edited, or to every selected cell with one
// undo record that restores them all, or to the table itself.

#include <new>

#include "base/FontSize.h"
#include "model/Attribute.h"
#include "model/ViewServices.h"
#include "table/CellUndoSuspension.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// Whether a cell without text rows is given an empty text once a setting is applied (kStart) or is
// left without one (kLeave).
enum class EmptyText { kLeave, kStart };

// The copies of the selected cells an edit over them takes for its one undo
// record, filed when it goes out of scope.
class CCellContentsRecord {
 public:
  explicit CCellContentsRecord(CViewServices* view) : m_view(view) {}
  // The copies were taken before each cell changed, so filing them after the edit still gives the
  // old contents. With nothing kept no record is made.
  ~CCellContentsRecord() {
    CUndoManager* undo = TableUndoOf(m_view);
    if (undo != nullptr && !m_cells.empty()) undo->RecordCellContents(UndoMode::NewEdit, m_cells, std::move(m_copies), 0);
  }
  CCellContentsRecord(const CCellContentsRecord&) = delete;
  CCellContentsRecord& operator=(const CCellContentsRecord&) = delete;

  // False when the cell cannot be copied: the edit stops there.
  bool Keep(CTableCell& cell) {
    // While cell undo is suspended the edit goes on, but nothing is copied and the destructor
    // files nothing.
    if (g_bCellUndoSuspended) return true;
    try {
      std::unique_ptr<CBasicObj> copy = cell.Clone();
      // A cell that gives no copy is treated like one that ran out of memory: the caller must not
      // change it, since it could not be restored.
      if (!copy) return false;
      m_copies.push_back(std::move(copy));
      m_cells.push_back(&cell);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
  CViewServices* m_view;
  // Borrowed from the table; the record owns only the copies.
  std::vector<CBasicObj*> m_cells;
  std::vector<std::unique_ptr<CBasicObj>> m_copies;
};

void StartTextIfEmpty(CViewServices* view, CTableCell& cell, EmptyText emptyText) {
  if (emptyText == EmptyText::kStart && cell.GetRowCount() == 0) cell.StartText(view, std::string());
}

// The edited cell's text is recorded, unless an embedded object of it is
// what is selected, and the cell applies the setting itself.
template <class Apply>
void ApplyToEditedCell(CViewServices* view, CTableCell& cell, EmptyText emptyText, Apply apply) {
  if (cell.GetSelChild() == nullptr) {
    // Recorded before `apply` runs, while the cell still has its old text.
    if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTextObj(UndoMode::NewEdit, &cell);
  }
  apply(cell);
  StartTextIfEmpty(view, cell, emptyText);
  cell.RefreshCaret(view);
}

// The common path of the text settings. With the current cell in editing, `edited` runs on that
// cell alone; otherwise `whole` runs on every selected cell under one shared undo record. Without
// a current cell nothing happens, even if cells are selected.
template <class ApplyEdited, class ApplyWhole>
void Dispatch(CTableFrame& table, CViewServices* view, EmptyText emptyText, ApplyEdited edited, ApplyWhole whole) {
  CTableCell* current = table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    ApplyToEditedCell(view, *current, emptyText, edited);
    return;
  }
  // Lives until the end of the function, so its destructor files one record after the last cell
  // has changed.
  CCellContentsRecord record(view);
  // A list of its own, so that the loop does not depend on the selection staying the same while
  // cells are changed.
  const std::vector<CTableCell*> selected = table.Selection();
  for (CTableCell* cell : selected) {
    // On a failed copy the cells already done stay changed and are in the record; this cell and
    // those after it are untouched.
    if (!record.Keep(*cell)) break;
    whole(*cell);
    StartTextIfEmpty(view, *cell, emptyText);
  }
}

// A character attribute over every selected cell's whole text.
template <class ApplyEdited>
void DispatchChar(CTableFrame& table, CViewServices* view, int id, const CAttribValue& value, EmptyText emptyText,
                  ApplyEdited edited) {
  // Only the whole-cell path is built here, from the id and value. The edited cell goes through
  // the setter the caller passes, so both must describe the same setting.
  Dispatch(table, view, emptyText, edited, [&](CTableCell& cell) {
    cell.ApplyAttributeToAll(view, id, value);
    if (view != nullptr) view->InvalidateObject(&cell, 0);
  });
}

}  // namespace

// ---- character attributes ----

void CTableFrame::SetFontName(CViewServices* view, std::string face) {
  // The lambda refers to `face` without copying it, which holds because Dispatch calls it before
  // this function returns.
  DispatchChar(*this, view, kAttribFaceName, face, EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontName(view, face); });
}

void CTableFrame::SetFontSize(CViewServices* view, int sizeCode) {
  // The two paths take the same number in different types: the attribute as a 32-bit integer, the
  // cell's own setter as an int.
  DispatchChar(*this, view, kAttribFontSize, int32_t(sizeCode), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontSize(view, sizeCode); });
}

void CTableFrame::SetFontColor(CViewServices* view, COLORREF color) {
  // A COLORREF has the form 0x00BBGGRR, at most 0xFFFFFF for plain colors, so it fits the signed
  // 32-bit value unchanged.
  DispatchChar(*this, view, kAttribTextColor, int32_t(color), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontColor(view, color); });
}

void CTableFrame::SetFontWeight(CViewServices* view, int weight) {
  DispatchChar(*this, view, kAttribWeight, int32_t(weight), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontWeight(view, weight); });
}

void CTableFrame::SetItalic(CViewServices* view, int flag) {
  DispatchChar(*this, view, kAttribItalic, int32_t(flag), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetItalic(view, flag); });
}

void CTableFrame::SetCharSpacing(CViewServices* view, int value) {
  // With kLeave a selected cell that has no text rows does not gain any from this setting.
  DispatchChar(*this, view, kAttribCharSpacing, int32_t(value), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetCharSpacing(view, value); });
}

void CTableFrame::SetUnderline(CViewServices* view, int style) {
  DispatchChar(*this, view, kAttribUnderline, int32_t(style), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetUnderline(view, style); });
}

void CTableFrame::SetStrikeOut(CViewServices* view, int flag) {
  DispatchChar(*this, view, kAttribStrikeOut, int32_t(flag), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetStrikeOut(view, flag); });
}

void CTableFrame::SetCharScale(CViewServices* view, int percent) {
  DispatchChar(*this, view, kAttribCharScale, int32_t(percent), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetCharScale(view, percent); });
}

void CTableFrame::SetScript(CViewServices* view, int value) {
  DispatchChar(*this, view, kAttribScript, int32_t(value), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetScript(view, value); });
}

void CTableFrame::SetTextEffect(CViewServices* view, int effect) {
  DispatchChar(*this, view, kAttribTextEffect, int32_t(effect), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetTextEffect(view, effect); });
}

void CTableFrame::SetBackColor(CViewServices* view, COLORREF color) {
  DispatchChar(*this, view, kAttribBackColor, int32_t(color), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetBackColor(view, color); });
}

void CTableFrame::SetMacro(CViewServices* view, std::string instruction) {
  // Goes to Dispatch directly, not through DispatchChar, because the repaint differs: it asks the
  // cell to invalidate a rectangle of its own.
  Dispatch(
      *this, view, EmptyText::kLeave, [&](CTableCell& cell) { cell.SetMacro(view, instruction); },
      [&](CTableCell& cell) {
        cell.ApplyAttributeToAll(view, kAttribMacro, instruction);
        // The rectangle starts at 0, 0 and has the cell's size: a cell from (200, 80) to (400,
        // 160) passes (0, 0, 200, 80).
        cell.InvalidateRect(view, CRect(0, 0, cell.GetRect().Width(), cell.GetRect().Height()));
      });
}

void CTableFrame::StepFontSize(CViewServices* view, int grow) {
  // A step depends on the size each piece of text already has, so there is no single value for
  // DispatchChar to apply.
  Dispatch(
      *this, view, EmptyText::kLeave, [&](CTableCell& cell) { cell.StepFontSize(view, grow); },
      [&](CTableCell& cell) {
        // From the first position to the end position, which covers the cell's whole text as a
        // selection would.
        cell.StepFontSizeInRange(view, TextPos{0, 0, 0}, cell.GetEndPos(), grow);
        if (view != nullptr) view->InvalidateObject(&cell, 0);
      });
}

int CTableFrame::SetCharAttrib(CViewServices* view, int attribId, int value) {
  // Reaches the current cell only, whatever else is selected, and passes its result on; 0 when
  // there is no current cell.
  return m_pCurrentCell != nullptr ? m_pCurrentCell->SetCharAttrib(view, attribId, value) : 0;
}

// ---- paragraph attributes: each cell applies them to all its paragraphs ----

void CTableFrame::SetAlignment(CViewServices* view, int value) {
  // One lambda serves both paths, since the cell's setter treats an edited and a selected cell
  // alike. It holds references to the arguments and is used up before the function returns.
  const auto apply = [&](CTableCell& cell) { cell.SetAlignment(view, value); };
  Dispatch(*this, view, EmptyText::kStart, apply, apply);
}

void CTableFrame::SetLineSpace(CViewServices* view, int value) {
  // The same pattern as SetAlignment, but a cell without text rows is left without them.
  const auto apply = [&](CTableCell& cell) { cell.SetLineSpace(view, value); };
  Dispatch(*this, view, EmptyText::kLeave, apply, apply);
}

void CTableFrame::SetVertAlign(CViewServices* view, int value) {
  // Tested here as well as in Dispatch, because the cell is used before Dispatch is reached.
  CTableCell* current = GetCurrentCell();
  if (current == nullptr) return;
  // The edited cell alone takes it only while it is the whole selection.
  if (current->IsActive() && m_selection.size() != 1) current->EndEdit(view);
  const auto apply = [&](CTableCell& cell) { cell.SetVertAlign(view, value); };
  // Dispatch asks IsActive again, so a cell whose edit ended above is handled with the rest of the
  // selection and its undo record.
  Dispatch(*this, view, EmptyText::kLeave, apply, apply);
}

// ---- getters: the current cell's value, else a fixed default ----

int CTableFrame::GetFontWeight() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetFontWeight() : 400; }
int CTableFrame::GetCharSpacing() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetCharSpacing() : 0; }
// 100 percent is the unscaled width.
int CTableFrame::GetCharScale() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetCharScale() : 100; }
std::string CTableFrame::GetFontName() const {
  // The qualified call takes the base class's face name; an unqualified one would call this
  // function again without end.
  return m_pCurrentCell != nullptr ? m_pCurrentCell->GetFontName() : CBasicObj::GetFontName();
}
int CTableFrame::GetItalic() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetItalic() : 0; }
COLORREF CTableFrame::GetFontColor() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetFontColor() : 0; }
int CTableFrame::GetFontHeight() const {
  // The base class gives a size code, which has to be converted to a height to match what a cell
  // returns.
  return m_pCurrentCell != nullptr ? m_pCurrentCell->GetFontHeight() : FontSizeToHeight(CBasicObj::GetFontSize());
}
// The default is -1, not 0, so a caller can tell a missing cell from a style of 0.
int CTableFrame::GetUnderline() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetUnderline() : -1; }
int CTableFrame::GetStrikeOut() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetStrikeOut() : 0; }
int CTableFrame::GetScript() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetScript() : 0; }
int CTableFrame::GetVertAlign() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetVertAlign() : -1; }
int CTableFrame::GetAlignment() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetAlignment() : -1; }
int CTableFrame::GetLineSpace() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetLineSpace() : 0; }
int CTableFrame::GetTextEffect() const { return m_pCurrentCell != nullptr ? m_pCurrentCell->GetTextEffect() : 0; }
COLORREF CTableFrame::GetBackColor() const {
  // The one color getter here whose default is not 0: a table without a current cell reports a
  // white background and black text.
  return m_pCurrentCell != nullptr ? m_pCurrentCell->GetBackColor() : kWhite;
}
int CTableFrame::GetFontSize() const {
  return m_pCurrentCell != nullptr ? m_pCurrentCell->GetFontSize() : CBasicObj::GetFontSize();
}

// ---- fill ----

void CTableFrame::SetFillColor(CViewServices* view, COLORREF color) {
  // The fill setters go by the selection alone and need no current cell: selected cells take the
  // fill, and with none selected the table itself does.
  if (m_selection.empty()) {
    // SetFillColor of the fill drops the table's fill picture with it.
    CFilledObj::SetFillColor(view, color);
    return;
  }
  // The selected cells are marked as one change: SetModified follows once after the loop, and a
  // null view is passed on to the cells but not called here.
  for (CTableCell* cell : m_selection) cell->SetFillColor(view, color);
  if (view != nullptr) view->SetModified();
}

void CTableFrame::SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) {
  if (m_selection.empty()) {
    // The table takes over the picture itself, so no copy is needed in this branch.
    CFilledObj::SetFillImage(view, std::move(picture));
    return;
  }
  // Each cell must own its picture, so three selected cells get three clones and the one passed in
  // is destroyed on return. A null picture reaches each cell as null.
  for (CTableCell* cell : m_selection) cell->SetFillImage(view, picture ? picture->Clone() : nullptr);
  if (view != nullptr) view->SetModified();
}

void CTableFrame::SetHatchStyle(CViewServices* view, int style) {
  if (m_selection.empty()) {
    // Qualified to reach the fill of the table itself; a plain call would come back to this
    // function.
    CFilledObj::SetHatchStyle(view, style);
    return;
  }
  for (CTableCell* cell : m_selection) cell->SetHatchStyle(view, style);
  if (view != nullptr) view->SetModified();
}

void CTableFrame::SetHatchColor(CViewServices* view, COLORREF color) {
  if (m_selection.empty()) {
    CFilledObj::SetHatchColor(view, color);
    return;
  }
  for (CTableCell* cell : m_selection) cell->SetHatchColor(view, color);
  if (view != nullptr) view->SetModified();
}

void CTableFrame::SetNoFill(CViewServices* view, int flag) {
  if (m_selection.empty()) {
    CFilledObj::SetNoFill(view, flag);
    // The table's branch marks the document itself here, where the other fill setters leave it to
    // the call of the base class.
    if (view != nullptr) view->SetModified();
    return;
  }
  for (CTableCell* cell : m_selection) cell->SetNoFill(view, flag);
  if (view != nullptr) view->SetModified();
}

// ---- the table's border ----

void CTableFrame::SetLineStyle(CViewServices* view, int style, int) {
  m_nBorderStyle = style;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CTableFrame::SetLineColor(CViewServices* view, COLORREF color, int) {
  // One color for the whole border; the last argument is ignored here too.
  m_crBorder = color;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CTableFrame::SetBorderVisible(CViewServices* view, int left, int top, int right, int bottom) {
  // The order left, top, right, bottom is the index order of m_bBorderVisible, so code that reads
  // a side must use the same order.
  const int flags[kSides] = {left, top, right, bottom};
  for (int side = 0; side < kSides; ++side) m_bBorderVisible[side] = flags[side];
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

// ---- the font sheet's settings at once ----

void CTableFrame::SetFontSettings(CViewServices* view, const SFontSettings& font) {
  CTableCell* current = GetCurrentCell();
  if (current == nullptr) return;
  // In an edited cell each setting goes through its own setter and so through Dispatch, which
  // applies it to that cell and refreshes the caret each time.
  if (current->IsActive()) {
    SetFontName(view, font.face);
    SetFontSize(view, font.size);
    SetFontColor(view, font.color);
    SetUnderline(view, font.underline);
    SetStrikeOut(view, font.strikeOut);
    SetFontWeight(view, font.weight);
    SetScript(view, font.script);
    SetItalic(view, font.italic);
    SetCharScale(view, font.scale);
    return;
  }
  // One row of the list below: what the single setter would hand to DispatchChar.
  struct SSetting {
    int id;
    CAttribValue value;
    EmptyText emptyText;
  };
  // Must stay in step with the setters above: the same nine settings, each with the same EmptyText
  // choice as its own setter, or the font sheet would treat empty cells differently from the
  // single commands.
  const SSetting settings[] = {
      {kAttribFaceName, font.face, EmptyText::kStart},
      {kAttribFontSize, int32_t(font.size), EmptyText::kStart},
      {kAttribTextColor, int32_t(font.color), EmptyText::kStart},
      {kAttribUnderline, int32_t(font.underline), EmptyText::kStart},
      {kAttribStrikeOut, int32_t(font.strikeOut), EmptyText::kLeave},
      {kAttribWeight, int32_t(font.weight), EmptyText::kStart},
      {kAttribScript, int32_t(font.script), EmptyText::kLeave},
      {kAttribItalic, int32_t(font.italic), EmptyText::kStart},
      {kAttribCharScale, int32_t(font.scale), EmptyText::kLeave},
  };
  // Declared outside both loops, so four selected cells with nine settings make 36 changes but
  // four copies and one undo record. Calling the nine setters instead would file nine records.
  CCellContentsRecord record(view);
  const std::vector<CTableCell*> selected = Selection();
  for (CTableCell* cell : selected) {
    // Copied once, before the first of the nine settings touches the cell.
    if (!record.Keep(*cell)) break;
    for (const SSetting& setting : settings) {
      cell->ApplyAttributeToAll(view, setting.id, setting.value);
      // Does nothing for a cell that already has rows, so it can follow every setting.
      StartTextIfEmpty(view, *cell, setting.emptyText);
    }
    // One repaint a cell, after all its settings are in.
    if (view != nullptr) view->InvalidateObject(cell, 0);
  }
}

// ---- number styles ----

namespace {
// Applies a cell's number-style operation to every selected cell, as one undo step.
void ApplyToSelection(CViewServices* view, CTableFrame& table, void (CTableCell::*style)(CViewServices*)) {
  // The operation comes as a pointer to a CTableCell method, so the five commands below share the
  // checks, the undo record and the modified mark.
  const CTableCell* current = table.GetCurrentCell();
  // Does nothing while a cell is being edited, unlike the text settings, which then go to that
  // cell.
  if (current == nullptr || current->IsActive() || table.Selection().empty()) return;
  const std::vector<CTableCell*> cells = table.Selection();
  if (CUndoManager* undo = TableUndoOf(view)) {
    // Copies are made only when there is an undo manager to take them, and all of them before the
    // first cell changes. They follow the order of `cells`, which pairs each copy with its cell.
    std::vector<std::unique_ptr<CBasicObj>> copies;
    for (const CTableCell* cell : cells) copies.push_back(cell->Clone());
    undo->RecordCellContents(UndoMode::NewEdit, AsObjects(cells), std::move(copies), 0);
  }
  for (CTableCell* cell : cells) (cell->*style)(view);
  // Reached only when at least one cell was selected, so an empty selection does not mark the
  // document.
  if (view != nullptr) view->SetModified();
}
}  // namespace

// A new number-style command needs only a CTableCell method that takes the view and returns
// nothing, handed on like these.
void CTableFrame::SetSelMoneyFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetMoneyFormat); }
void CTableFrame::SetSelAmountFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetAmountFormat); }
void CTableFrame::DecreaseSelDecimals(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::DecreaseDecimals); }
void CTableFrame::IncreaseSelDecimals(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::IncreaseDecimals); }
void CTableFrame::SetSelPercentFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetPercentFormat); }
