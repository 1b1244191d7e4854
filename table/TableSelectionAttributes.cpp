// The character, paragraph, fill and number-style operations a table passes
// on to its cells: to the text of the cell being edited, or to every
// selected cell with one undo record that restores them all.

#include <new>

#include "base/FontSize.h"
#include "model/Attribute.h"
#include "model/ViewServices.h"
#include "table/CellUndoSuspension.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableSelectionAttributes.h"

namespace {

// The background GetBackColor reports when there is no current cell.
constexpr COLORREF kWhite = 0xFFFFFF;

// What happens to a cell without rows of text once a setting was applied: it is left as it is, or
// an empty text is started in it.
enum class EmptyText { kLeave, kStart };

// The copies of the selected cells an edit over them takes for its one undo
// record, filed when it goes out of scope.
class CCellContentsRecord {
 public:
  explicit CCellContentsRecord(CViewServices* view) : m_view(view) {}
  // Files what Keep gathered as one record. When nothing was kept, because the selection was
  // empty, the first copy failed or undo is suspended, no record is made and the undo list gets no
  // empty step.
  ~CCellContentsRecord() {
    CUndoManager* undo = TableUndoOf(m_view);
    if (undo != nullptr && !m_cells.empty()) undo->RecordCellContents(UndoMode::NewEdit, m_cells, std::move(m_copies), 0);
  }
  CCellContentsRecord(const CCellContentsRecord&) = delete;
  CCellContentsRecord& operator=(const CCellContentsRecord&) = delete;

  // False when the cell cannot be copied: the edit stops there.
  bool Keep(CTableCell& cell) {
    // While cell undo is suspended the edit goes ahead without copies, so the caller sees success
    // although nothing was kept.
    if (g_bCellUndoSuspended) return true;
    try {
      // The copy has to be taken before the cell is changed, which is why callers run Keep first
      // and apply the setting afterwards.
      std::unique_ptr<CBasicObj> copy = cell.Clone();
      if (!copy) return false;
      m_copies.push_back(std::move(copy));
      m_cells.push_back(&cell);
    } catch (const std::bad_alloc&) {
      // Running out of memory stops the edit instead of leaving it without undo. If the third of
      // five cells fails here, the first two stay changed and the record still covers those two.
      return false;
    }
    return true;
  }

 private:
  CViewServices* m_view;
  // Runs parallel to m_copies: the entry at an index is the cell whose earlier content is the copy
  // at the same index.
  std::vector<CBasicObj*> m_cells;
  // Owned until the destructor moves them into the undo record.
  std::vector<std::unique_ptr<CBasicObj>> m_copies;
};

// Called after a setting was applied. Testing the row count leaves existing text alone, and makes
// repeated calls harmless once the cell has a row.
void StartTextIfEmpty(CViewServices* view, CTableCell& cell, EmptyText emptyText) {
  if (emptyText == EmptyText::kStart && cell.GetRowCount() == 0) cell.StartText(view, std::string());
}

// The edited cell's text is recorded, unless an embedded object of it is
// what is selected, and the cell applies the setting itself.
template <class Apply>
void ApplyToEditedCell(CViewServices* view, CTableCell& cell, EmptyText emptyText, Apply apply) {
  if (cell.GetSelChild() == nullptr) {
    // Recorded ahead of the apply step, so that undo gets the text as it was before the setting.
    if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTextObj(UndoMode::NewEdit, &cell);
  }
  apply(cell);
  StartTextIfEmpty(view, cell, emptyText);
  // Comes last because both the setting and a newly started text may have changed what the caret
  // stands in.
  cell.RefreshCaret(view);
}

// Chooses who receives a setting. Without a current cell nothing happens, even if cells are
// selected. A current cell being typed in takes it alone, through `edited`, and the rest of the
// selection is not touched. Otherwise `whole` runs on the selected cells, which need not include
// the current one.
template <class ApplyEdited, class ApplyWhole>
void Dispatch(CTableFrame& table, CViewServices* view, EmptyText emptyText, ApplyEdited edited, ApplyWhole whole) {
  CTableCell* current = table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    ApplyToEditedCell(view, *current, emptyText, edited);
    return;
  }
  // Declared outside the loop so that its destructor files the copies of all the cells together
  // when the function returns; inside the loop each cell would become an undo step of its own.
  CCellContentsRecord record(view);
  // A copy of the list, so that the loop stays valid if a cell's operation changes the selection.
  const std::vector<CTableCell*> selected = table.CellSelection().Cells();
  for (CTableCell* cell : selected) {
    // Ends the loop rather than skipping the cell: later cells are not changed without a copy to
    // restore them from.
    if (!record.Keep(*cell)) break;
    whole(*cell);
    StartTextIfEmpty(view, *cell, emptyText);
  }
}

// A character attribute over every selected cell's whole text.
template <class ApplyEdited>
void DispatchChar(CTableFrame& table, CViewServices* view, int id, const CAttribValue& value, EmptyText emptyText,
                  ApplyEdited edited) {
  // Wraps the attribute id and value as the operation for whole cells, while `edited` stays the
  // cell's own setter. Capturing by reference is fine because Dispatch runs the operation before
  // it returns and does not keep it.
  Dispatch(table, view, emptyText, edited, [&](CTableCell& cell) {
    cell.ApplyAttributeToAll(view, id, value);
    if (view != nullptr) view->InvalidateObject(&cell, 0);
  });
}

}  // namespace

// ---- character attributes ----

void CTableSelectionAttributes::SetFontName(CViewServices* view, std::string face) {
  // The pattern of the character setters that follow: the attribute id with its value serves the
  // selected cells, the lambda serves the cell being edited. Both must stand for the same setting,
  // or the result would depend on whether the user is typing.
  DispatchChar(m_table, view, kAttribFaceName, face, EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontName(view, face); });
}

void CTableSelectionAttributes::SetFontSize(CViewServices* view, int sizeCode) {
  DispatchChar(m_table, view, kAttribFontSize, int32_t(sizeCode), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontSize(view, sizeCode); });
}

void CTableSelectionAttributes::SetFontColor(CViewServices* view, COLORREF color) {
  // The colour travels as a signed 32-bit value. A COLORREF with a zero top byte keeps its number,
  // so white, 0xFFFFFF, is stored as 16777215.
  DispatchChar(m_table, view, kAttribTextColor, int32_t(color), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontColor(view, color); });
}

void CTableSelectionAttributes::SetFontWeight(CViewServices* view, int weight) {
  DispatchChar(m_table, view, kAttribWeight, int32_t(weight), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetFontWeight(view, weight); });
}

void CTableSelectionAttributes::SetItalic(CViewServices* view, int flag) {
  DispatchChar(m_table, view, kAttribItalic, int32_t(flag), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetItalic(view, flag); });
}

void CTableSelectionAttributes::SetCharSpacing(CViewServices* view, int value) {
  // Cells without text stay without it here, unlike with the font name or size. SetFontSettings
  // repeats this choice for the same attribute, so the two have to be changed together.
  DispatchChar(m_table, view, kAttribCharSpacing, int32_t(value), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetCharSpacing(view, value); });
}

void CTableSelectionAttributes::SetUnderline(CViewServices* view, int style) {
  DispatchChar(m_table, view, kAttribUnderline, int32_t(style), EmptyText::kStart,
               [&](CTableCell& cell) { cell.SetUnderline(view, style); });
}

void CTableSelectionAttributes::SetStrikeOut(CViewServices* view, int flag) {
  DispatchChar(m_table, view, kAttribStrikeOut, int32_t(flag), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetStrikeOut(view, flag); });
}

void CTableSelectionAttributes::SetCharScale(CViewServices* view, int percent) {
  DispatchChar(m_table, view, kAttribCharScale, int32_t(percent), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetCharScale(view, percent); });
}

void CTableSelectionAttributes::SetScript(CViewServices* view, int value) {
  DispatchChar(m_table, view, kAttribScript, int32_t(value), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetScript(view, value); });
}

void CTableSelectionAttributes::SetTextEffect(CViewServices* view, int effect) {
  DispatchChar(m_table, view, kAttribTextEffect, int32_t(effect), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetTextEffect(view, effect); });
}

void CTableSelectionAttributes::SetBackColor(CViewServices* view, COLORREF color) {
  DispatchChar(m_table, view, kAttribBackColor, int32_t(color), EmptyText::kLeave,
               [&](CTableCell& cell) { cell.SetBackColor(view, color); });
}

void CTableSelectionAttributes::SetMacro(CViewServices* view, std::string instruction) {
  // Goes to Dispatch directly because the selected cells are repainted in another way than
  // DispatchChar does it.
  Dispatch(
      m_table, view, EmptyText::kLeave, [&](CTableCell& cell) { cell.SetMacro(view, instruction); },
      [&](CTableCell& cell) {
        cell.ApplyAttributeToAll(view, kAttribMacro, instruction);
        // The rectangle starts at 0, 0 and has the cell's size, not its place in the table: a cell
        // 80 wide and 20 high passes (0, 0, 80, 20).
        cell.InvalidateRect(view, CRect(0, 0, cell.GetRect().Width(), cell.GetRect().Height()));
      });
}

void CTableSelectionAttributes::StepFontSize(CViewServices* view, int grow) {
  // A step is relative to the size the text already has, so there is no single attribute value to
  // hand to DispatchChar. A selected cell is stepped over the range from its first position to its
  // end position instead.
  Dispatch(
      m_table, view, EmptyText::kLeave, [&](CTableCell& cell) { cell.StepFontSize(view, grow); },
      [&](CTableCell& cell) {
        cell.StepFontSizeInRange(view, TextPos{0, 0, 0}, cell.GetEndPos(), grow);
        if (view != nullptr) view->InvalidateObject(&cell, 0);
      });
}

int CTableSelectionAttributes::SetCharAttrib(CViewServices* view, int attribId, int value) {
  // Does not go through Dispatch: the current cell alone gets the attribute, whatever else is
  // selected, and 0 is returned without one.
  return Current() != nullptr ? Current()->SetCharAttrib(view, attribId, value) : 0;
}

// ---- paragraph attributes: each cell applies them to all its paragraphs ----

void CTableSelectionAttributes::SetAlignment(CViewServices* view, int value) {
  // One callable serves both paths, as the cell's own setter is used whether or not it is being
  // edited.
  const auto apply = [&](CTableCell& cell) { cell.SetAlignment(view, value); };
  Dispatch(m_table, view, EmptyText::kStart, apply, apply);
}

void CTableSelectionAttributes::SetLineSpace(CViewServices* view, int value) {
  const auto apply = [&](CTableCell& cell) { cell.SetLineSpace(view, value); };
  Dispatch(m_table, view, EmptyText::kLeave, apply, apply);
}

void CTableSelectionAttributes::SetVertAlign(CViewServices* view, int value) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  // The edited cell alone takes it only while it is the whole selection.
  if (current->IsActive() && m_table.CellSelection().Cells().size() != 1) current->EndEdit(view);
  // Dispatch asks again whether the current cell is active. With three cells selected, the edit
  // ended above lets the setting go to all three; a sole edited cell keeps its edit and takes the
  // setting through ApplyToEditedCell.
  const auto apply = [&](CTableCell& cell) { cell.SetVertAlign(view, value); };
  Dispatch(m_table, view, EmptyText::kLeave, apply, apply);
}

// ---- getters: the current cell's value, else a fixed default ----

CTableCell* CTableSelectionAttributes::Current() const { return m_table.GetCurrentCell(); }


// 400 is the normal weight on the usual font scale from 100 to 900.
int CTableSelectionAttributes::GetFontWeight() const { return Current() != nullptr ? Current()->GetFontWeight() : 400; }
int CTableSelectionAttributes::GetCharSpacing() const { return Current() != nullptr ? Current()->GetCharSpacing() : 0; }
int CTableSelectionAttributes::GetCharScale() const { return Current() != nullptr ? Current()->GetCharScale() : 100; }
std::string CTableSelectionAttributes::GetFontName() const {
  // The qualified name calls the base class directly and bypasses any override in the table, so
  // the call cannot come back to this getter through virtual dispatch.
  return Current() != nullptr ? Current()->GetFontName() : m_table.CBasicObj::GetFontName();
}
int CTableSelectionAttributes::GetItalic() const { return Current() != nullptr ? Current()->GetItalic() : 0; }
COLORREF CTableSelectionAttributes::GetFontColor() const { return Current() != nullptr ? Current()->GetFontColor() : 0; }
int CTableSelectionAttributes::GetFontHeight() const {
  // Without a current cell the height is worked out from the font size code the table itself
  // holds.
  return Current() != nullptr ? Current()->GetFontHeight()
                             : FontSizeToHeight(m_table.CBasicObj::GetFontSize());
}
// Gives -1 without a current cell, as the two alignment getters do, whereas italic, strike-out and
// script give 0.
int CTableSelectionAttributes::GetUnderline() const { return Current() != nullptr ? Current()->GetUnderline() : -1; }
int CTableSelectionAttributes::GetStrikeOut() const { return Current() != nullptr ? Current()->GetStrikeOut() : 0; }
int CTableSelectionAttributes::GetScript() const { return Current() != nullptr ? Current()->GetScript() : 0; }
int CTableSelectionAttributes::GetVertAlign() const { return Current() != nullptr ? Current()->GetVertAlign() : -1; }
int CTableSelectionAttributes::GetAlignment() const { return Current() != nullptr ? Current()->GetAlignment() : -1; }
int CTableSelectionAttributes::GetLineSpace() const { return Current() != nullptr ? Current()->GetLineSpace() : 0; }
int CTableSelectionAttributes::GetTextEffect() const { return Current() != nullptr ? Current()->GetTextEffect() : 0; }
COLORREF CTableSelectionAttributes::GetBackColor() const {
  return Current() != nullptr ? Current()->GetBackColor() : kWhite;
}
int CTableSelectionAttributes::GetFontSize() const {
  return Current() != nullptr ? Current()->GetFontSize() : m_table.CBasicObj::GetFontSize();
}

// ---- fill ----

void CTableSelectionAttributes::SetFillColor(CViewServices* view, COLORREF color) {
  // The fill setters go by the selection alone and do not ask for a current cell: an empty list
  // means the table's own fill, otherwise the selected cells are filled, whether or not one is
  // being edited.
  if (m_table.CellSelection().Cells().empty()) {
    // SetFillColor of the fill drops the table's fill picture with it.
    m_table.CFilledObj::SetFillColor(view, color);
    return;
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->SetFillColor(view, color);
  if (view != nullptr) view->SetModified();
}

void CTableSelectionAttributes::SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) {
  if (m_table.CellSelection().Cells().empty()) {
    m_table.CFilledObj::SetFillImage(view, std::move(picture));
    return;
  }
  // A unique_ptr has one owner, so each cell gets its own clone and the picture passed in is
  // destroyed on return. A null picture hands null to the cells. Without a selection the table
  // takes over the picture itself.
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->SetFillImage(view, picture ? picture->Clone() : nullptr);
  if (view != nullptr) view->SetModified();
}

void CTableSelectionAttributes::SetHatchStyle(CViewServices* view, int style) {
  if (m_table.CellSelection().Cells().empty()) {
    m_table.CFilledObj::SetHatchStyle(view, style);
    return;
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->SetHatchStyle(view, style);
  if (view != nullptr) view->SetModified();
}

void CTableSelectionAttributes::SetHatchColor(CViewServices* view, COLORREF color) {
  if (m_table.CellSelection().Cells().empty()) {
    m_table.CFilledObj::SetHatchColor(view, color);
    return;
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->SetHatchColor(view, color);
  if (view != nullptr) view->SetModified();
}

void CTableSelectionAttributes::SetNoFill(CViewServices* view, int flag) {
  if (m_table.CellSelection().Cells().empty()) {
    m_table.CFilledObj::SetNoFill(view, flag);
    if (view != nullptr) view->SetModified();
    return;
  }
  for (CTableCell* cell : m_table.CellSelection().Cells()) cell->SetNoFill(view, flag);
  // Called once after the loop, however many cells were changed.
  if (view != nullptr) view->SetModified();
}

// ---- the font sheet's settings at once ----

void CTableSelectionAttributes::SetFontSettings(CViewServices* view, const SFontSettings& font) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  // For a cell being edited the settings go through the single setters, each running its own
  // Dispatch and thus recording undo for itself. The other path gathers them in a table to walk
  // the selection once.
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
    // Tests whether a spacing is present, not its value: a spacing of 0 is set like any other.
    if (font.charSpacing) SetCharSpacing(view, *font.charSpacing);
    return;
  }
  // One row of the list below: what a character setter would hand to DispatchChar for whole cells.
  struct SSetting {
    int id;
    CAttribValue value;
    EmptyText emptyText;
  };
  // Ids, order and empty-text choices match the setters called above for an edited cell. A setting
  // added to one list belongs in the other too, or the font sheet would act differently during
  // typing.
  std::vector<SSetting> settings = {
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
  if (font.charSpacing) settings.push_back({kAttribCharSpacing, int32_t(*font.charSpacing), EmptyText::kLeave});
  CCellContentsRecord record(view);
  const std::vector<CTableCell*> selected = m_table.CellSelection().Cells();
  for (CTableCell* cell : selected) {
    // One copy before the first setting covers the cell for the entire list, so a single undo step
    // takes back all its settings.
    if (!record.Keep(*cell)) break;
    for (const SSetting& setting : settings) {
      cell->ApplyAttributeToAll(view, setting.id, setting.value);
      // Follows each setting, as the single setters would do it. The face name comes first and
      // asks for a text, so an empty cell gets one started before the size is applied.
      StartTextIfEmpty(view, *cell, setting.emptyText);
    }
    // One repaint after the last setting, where the single setters would ask for one per setting.
    if (view != nullptr) view->InvalidateObject(cell, 0);
  }
}

// ---- number styles ----

namespace {
// Applies a cell's number-style operation to every selected cell, as one undo step.
void ApplyToSelection(CViewServices* view, CTableFrame& table, void (CTableCell::*style)(CViewServices*)) {
  // Unlike Dispatch this does nothing while the current cell is being edited. `style` is a member
  // function of the cell taking just the view, so one routine serves all the number styles.
  const CTableCell* current = table.GetCurrentCell();
  if (current == nullptr || current->IsActive() || table.CellSelection().Cells().empty()) return;
  // Copied so that the record and the loop below work on the same cells in the same order,
  // whatever the style operation does to the selection.
  const std::vector<CTableCell*> cells = table.CellSelection().Cells();
  if (CUndoManager* undo = TableUndoOf(view)) {
    std::vector<std::unique_ptr<CBasicObj>> copies;
    // All copies are taken before the first cell changes, and in list order, so that they pair
    // with the cells handed over next to them. Without an undo manager no copies are made.
    for (const CTableCell* cell : cells) copies.push_back(cell->Clone());
    undo->RecordCellContents(UndoMode::NewEdit, AsObjects(cells), std::move(copies), 0);
  }
  for (CTableCell* cell : cells) (cell->*style)(view);
  if (view != nullptr) view->SetModified();
}
}  // namespace

// This and the four operations after it differ just in the member function they pass on;
// conditions, undo record and the modified mark come from ApplyToSelection.
void CTableSelectionAttributes::SetSelMoneyFormat(CViewServices* view) {
  ApplyToSelection(view, m_table, &CTableCell::SetMoneyFormat);
}

void CTableSelectionAttributes::SetSelAmountFormat(CViewServices* view) {
  ApplyToSelection(view, m_table, &CTableCell::SetAmountFormat);
}

void CTableSelectionAttributes::DecreaseSelDecimals(CViewServices* view) {
  ApplyToSelection(view, m_table, &CTableCell::DecreaseDecimals);
}

void CTableSelectionAttributes::IncreaseSelDecimals(CViewServices* view) {
  ApplyToSelection(view, m_table, &CTableCell::IncreaseDecimals);
}

void CTableSelectionAttributes::SetSelPercentFormat(CViewServices* view) {
  ApplyToSelection(view, m_table, &CTableCell::SetPercentFormat);
}
