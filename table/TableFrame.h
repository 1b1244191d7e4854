#pragma once
// A table: a filled object that owns its cells and keeps an index of rows
// and columns over them (CTableGrid). Cell rectangles are relative to the
// table's top-left corner. Its concerns each have a collaborator the table
// holds; the table forwards the operations callers know it by.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LineStyles.h"
#include "model/FieldName.h"
#include "model/FilledObj.h"
#include "model/TableObject.h"
#include "platform/Types.h"
#include "table/TableAutoFormat.h"
#include "table/TableCells.h"
#include "table/TableClipboard.h"
#include "table/TableCompute.h"
#include "table/TableContextMenu.h"
#include "table/TableGrid.h"
#include "table/TableFind.h"
#include "table/TableKeys.h"
#include "table/TableLineReorder.h"
#include "table/TableMouse.h"
#include "table/TableNamedCells.h"
#include "table/TablePainter.h"
#include "table/TablePropertySheets.h"
#include "table/TableRecalc.h"
#include "table/TableSelection.h"
#include "table/TableSelectionAttributes.h"
#include "table/TableSelectionLines.h"
#include "table/TableSort.h"
#include "table/TableStructureEditor.h"
#include "table/TableTracker.h"
#include "table/TableXmlImport.h"

class CTableCell;
class CTableRC;
class CVexelData;
class CXmlDocument;

class CTableFrame : public CFilledObj, public ITableObject {
  DECLARE_SERIAL(CTableFrame)

 public:
  static constexpr int kSchema = 2003;
  // Cell edges at or beyond this do not count for the table's size.
  static constexpr int kFarEdge = 30000;
  static constexpr int kDefaultCellWidth = 200;
  static constexpr int kDefaultCellHeight = 80;
  static constexpr int kDefaultCellAlignment = 1;
  static constexpr int kNoAutoFormat = -1;

  // The archive's: border width 4.
  CTableFrame();
  // Clone and the importers: border width 2.
  CTableFrame(CVexelData* document, const CRect& rect);
  // A grid of equal cells; the remainder of the division goes to no cell and
  // the rectangle stays as given until a rebuild. rows, cols >= 1.
  CTableFrame(CVexelData* document, const CRect& rect, int rows, int cols);
  ~CTableFrame() override;

  // ---- storage and copying (schemas 2000-2003, always written as 2003) ----
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The fill, the border, the auto-format and copies of the cells; not the
  // number, the name, the import defaults or the selection.
  void CopyFrom(const CBasicObj& source) override;
  // The XML report form's table (CTableXmlImport).
  void ImportXml(CViewServices* view, CXmlDocument& xml) { m_xmlImport.ImportXml(view, xml); }
  bool FitCellsToWidth(CViewServices* view, int width) { return m_xmlImport.FitCellsToWidth(view, width); }

  // ---- the cells it owns (CTableCells) ----
  CTableCells& Cells() { return m_cells; }
  const CTableCells& Cells() const { return m_cells; }
  std::unique_ptr<CTableCell> RemoveCell(CTableCell* cell, bool destroy);
  std::vector<CTableCell*> GetAllCells() const { return m_cells.GetAllCells(); }
  void DeleteRowsCols() { m_cells.DeleteRowsCols(); }
  std::vector<std::unique_ptr<CTableCell>> RemoveRowsCols(bool destroy);
  void ClearRowsCols(bool destroy) { m_cells.ClearRowsCols(destroy); }

  // ---- the grid index (CTableGrid) ----
  CTableGrid& Grid() { return m_grid; }
  const CTableGrid& Grid() const { return m_grid; }
  int GetRowCount() const override { return m_grid.GetRowCount(); }
  int GetColCount() const override { return m_grid.GetColCount(); }
  CTableRC* GetRow(int index) const { return m_grid.GetRow(index); }
  CTableRC* GetCol(int index) const { return m_grid.GetCol(index); }
  CTableRC* GetLastRow() const { return m_grid.GetLastRow(); }
  CTableRC* GetLastCol() const { return m_grid.GetLastCol(); }
  CTableCell* GetCell(int row, int col) const { return m_grid.GetCell(row, col); }
  void GetCellRowCol(const CTableCell* cell, bool fast, int& row, int& col) const {
    m_grid.GetCellRowCol(cell, fast, row, col);
  }
  int GetRowHeight(int index) const { return m_grid.GetRowHeight(index); }
  int GetColWidth(int index) const { return m_grid.GetColWidth(index); }
  // Rebuilds first.
  bool IsRegular() { return RebuildAndCheckRegular(); }
  int RowFromY(int y) const { return m_grid.RowFromY(y); }
  int ColFromX(int x) const { return m_grid.ColFromX(x); }
  virtual CTableCell* CellFromPoint(CViewServices* view, int x, int y) const;
  void InsertRowAt(int index, std::unique_ptr<CTableRC> row) { m_grid.InsertRowAt(index, std::move(row)); }
  void AppendRow(std::unique_ptr<CTableRC> row) { m_grid.AppendRow(std::move(row)); }
  void RebuildRowsCols() { RebuildAndCheckRegular(); }

  // ---- the cell selection and the current cell (CTableSelection) ----
  CTableSelection& CellSelection() { return m_selection; }
  const CTableSelection& CellSelection() const { return m_selection; }
  virtual CTableCell* GetFirstSelection() const { return m_selection.GetFirstSelection(); }
  CTableCell* GetCurrentCell() const { return m_selection.GetCurrentCell(); }
  void SelectCell(CViewServices* view, CTableCell* cell, bool clear) { m_selection.SelectCell(view, cell, clear); }
  bool IsCellSelected(const CTableCell* cell) const { return m_selection.IsCellSelected(cell); }
  void ClearSelection(CViewServices* view) { m_selection.ClearSelection(view); }
  int DeselectCell(CViewServices* view, CTableCell* cell) { return m_selection.DeselectCell(view, cell); }
  void SelectCellsInRect(CViewServices* view, const CRect& rect) { m_mouse.SelectCellsInRect(view, rect); }
  void SetCurrentCell(CViewServices* view, CTableCell* cell) { m_selection.SetCurrentCell(view, cell); }
  void SetActiveCell(CViewServices* view, CBasicObj* cell) override;
  CTableCell* GetSelCell(int index) const { return m_selection.GetSelCell(index); }
  CTableCell* GetFirstSelCell() const { return GetFirstSelection(); }
  void GetSelTopLeft(int& row, int& col) const { m_selection.GetSelTopLeft(row, col); }
  void GetSelBottomRight(int& row, int& col) const { m_selection.GetSelBottomRight(row, col); }
  bool IsSelInOneRow() const { return m_selection.IsSelInOneRow(); }
  bool IsSelInOneCol() const { return m_selection.IsSelInOneCol(); }
  int SelectAllCells(CViewServices* view) { return m_selection.SelectAllCells(view); }
  void SelectRow(CViewServices* view, int row, bool clear) { m_selection.SelectRow(view, row, clear); }
  void SelectCol(CViewServices* view, int col, bool clear) { m_selection.SelectCol(view, col, clear); }
  void SelectAll(CViewServices* view) override { m_selection.SelectAll(view); }
  void MoveToBegin(CViewServices* view) override { m_selection.MoveToBegin(view); }
  void MoveToEnd(CViewServices* view) override { m_selection.MoveToEnd(view); }
  bool HasSelection() const override { return m_selection.HasSelection(); }
  void DrawSelection(CViewServices* view, int flag) override { m_selection.DrawSelection(view, flag); }
  void PaintSelection(CViewServices* view, CDC& dc) override { m_selection.PaintSelection(view, dc); }

  // ---- object interface ----
  // The current cell's, all zero without one.
  CRect GetInnerMargins() const override;
  // To every selected cell.
  void SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom) override;
  int GetLineStyle(int which) const override { (void)which; return m_nBorderStyle; }
  COLORREF GetLineColor(int which) const override { (void)which; return m_crBorder; }
  int GetLineWidth(int which) const override { (void)which; return m_nBorderWidth; }
  // The border width comes only from storage, construction and the import.
  void SetLineWidth(CViewServices*, int, int) override {}
  std::string GetFieldName() const override { return GetName(); }
  bool FieldNameEquals(std::string_view name) const override;
  void SetFieldName(std::string name) override { m_strName = std::move(name); }
  // Typing goes to the current cell, activating it when it may be edited.
  void InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) override;
  // Makes the cell under the point current, passes it the click, and
  // activates the table.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;

  ITableObject* TableInterface() override { return this; }

  // ---- ITableObject ----
  int GetTableNo() const override { return m_nTableNo; }
  void SetTableNo(int number) override { m_nTableNo = uint16_t(number); }
  int UpdateAllReferences(CVexelData* document) override { return m_recalc.UpdateAllReferences(document); }
  CBasicObj* GetCellAt(int row, int column) const override;
  // The raw text a cell's number format keeps, else its text.
  std::string GetCellValueText(const CBasicObj& cell) const override;
  bool KnowsCellNumber(const CBasicObj& cell, double& value) const override;
  std::string GetTableName() const override { return GetName(); }

  // ---- fields ----
  // The name, or "Tab" and the number when it has none.
  std::string GetName() const;
  const std::string& GetStoredName() const { return m_strName; }
  int GetAutoFormat() const { return m_nAutoFormat; }
  void SetAutoFormat(int style) { m_nAutoFormat = style; }
  bool IsBorderVisible(int side) const;  // 0 left, 1 top, 2 right, 3 bottom
  void SetBorderVisible(int side, bool visible);
  void SetBorder(int style, COLORREF color, int width);
  int GetDefaultCellWidth() const { return m_nDefaultCellWidth; }
  int GetDefaultCellHeight() const { return m_nDefaultCellHeight; }
  int GetDefaultCellAlignment() const { return m_nDefaultCellAlignment; }
  int GetShowAllCellLines() const { return m_bShowAllCellLines; }
  int GetMouseState() const { return m_nMouseState; }
  void SetMouseState(int state) { m_nMouseState = state; }

  // ==== editing: the attribute dispatch, the keys, the clipboard and the
  // structural edits ====

  // ---- editing state ----
  void Activate(CViewServices* view) override;
  void Deactivate(CViewServices* view) override;
  void EndEdit(CViewServices* view) override;
  void UpdateCaret(CViewServices* view) override;
  CRect GetViewRect(CViewServices* view) override;
  // With the flag, or while selected, widened by the border's reach.
  void Invalidate(CViewServices* view, int flag) override;

  // ---- attributes: to the edited cell's text, or to every selected cell
  // with one undo record; the getters read the current cell
  // (CTableSelectionAttributes) ----
  CTableSelectionAttributes& SelectionAttributes() { return m_selectionAttributes; }
  void SetFontName(CViewServices* view, std::string face) override;
  void SetFontSize(CViewServices* view, int sizeCode) override { m_selectionAttributes.SetFontSize(view, sizeCode); }
  void SetFontColor(CViewServices* view, COLORREF color) override { m_selectionAttributes.SetFontColor(view, color); }
  void SetFontWeight(CViewServices* view, int weight) override { m_selectionAttributes.SetFontWeight(view, weight); }
  void SetItalic(CViewServices* view, int flag) override { m_selectionAttributes.SetItalic(view, flag); }
  void SetCharSpacing(CViewServices* view, int value) override { m_selectionAttributes.SetCharSpacing(view, value); }
  void SetUnderline(CViewServices* view, int style) override { m_selectionAttributes.SetUnderline(view, style); }
  void SetStrikeOut(CViewServices* view, int flag) override { m_selectionAttributes.SetStrikeOut(view, flag); }
  void SetCharScale(CViewServices* view, int percent) override { m_selectionAttributes.SetCharScale(view, percent); }
  void SetScript(CViewServices* view, int value) override { m_selectionAttributes.SetScript(view, value); }
  void SetTextEffect(CViewServices* view, int effect) override { m_selectionAttributes.SetTextEffect(view, effect); }
  void SetBackColor(CViewServices* view, COLORREF color) override { m_selectionAttributes.SetBackColor(view, color); }
  void SetMacro(CViewServices* view, std::string instruction) override;
  void SetAlignment(CViewServices* view, int value) override { m_selectionAttributes.SetAlignment(view, value); }
  void SetLineSpace(CViewServices* view, int value) override { m_selectionAttributes.SetLineSpace(view, value); }
  void SetVertAlign(CViewServices* view, int value) override { m_selectionAttributes.SetVertAlign(view, value); }
  void StepFontSize(CViewServices* view, int grow) override { m_selectionAttributes.StepFontSize(view, grow); }
  int SetCharAttrib(CViewServices* view, int attribId, int value) override;
  int GetFontWeight() const override { return m_selectionAttributes.GetFontWeight(); }
  int GetCharSpacing() const override { return m_selectionAttributes.GetCharSpacing(); }
  int GetCharScale() const override { return m_selectionAttributes.GetCharScale(); }
  std::string GetFontName() const override { return m_selectionAttributes.GetFontName(); }
  int GetItalic() const override { return m_selectionAttributes.GetItalic(); }
  COLORREF GetFontColor() const override { return m_selectionAttributes.GetFontColor(); }
  int GetFontHeight() const override { return m_selectionAttributes.GetFontHeight(); }
  int GetUnderline() const override { return m_selectionAttributes.GetUnderline(); }
  int GetStrikeOut() const override { return m_selectionAttributes.GetStrikeOut(); }
  int GetScript() const override { return m_selectionAttributes.GetScript(); }
  int GetVertAlign() const override { return m_selectionAttributes.GetVertAlign(); }
  int GetAlignment() const override { return m_selectionAttributes.GetAlignment(); }
  int GetLineSpace() const override { return m_selectionAttributes.GetLineSpace(); }
  int GetTextEffect() const override { return m_selectionAttributes.GetTextEffect(); }
  COLORREF GetBackColor() const override { return m_selectionAttributes.GetBackColor(); }
  int GetFontSize() const override { return m_selectionAttributes.GetFontSize(); }
  // With cells selected, to each of them; else to the table's own fill.
  void SetFillColor(CViewServices* view, COLORREF color) override { m_selectionAttributes.SetFillColor(view, color); }
  void SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) override;
  void SetHatchStyle(CViewServices* view, int style) override { m_selectionAttributes.SetHatchStyle(view, style); }
  void SetHatchColor(CViewServices* view, COLORREF color) override { m_selectionAttributes.SetHatchColor(view, color); }
  void SetNoFill(CViewServices* view, int flag) override { m_selectionAttributes.SetNoFill(view, flag); }
  // The table's own border.
  void SetLineStyle(CViewServices* view, int style, int which) override;
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  void SetBorderVisible(CViewServices* view, int left, int top, int right, int bottom);

  // ---- keys (CTableKeys) ----
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  void GoPrevCell(CViewServices* view) override { m_keys.MoveToPrevCell(view); }
  void GoRowStart(CViewServices* view) override { m_keys.GoRowStart(view); }
  void GoRowEnd(CViewServices* view) override { m_keys.GoRowEnd(view); }
  void GoColumnStart(CViewServices* view) override { m_keys.GoColumnStart(view); }
  void GoColumnEnd(CViewServices* view) override { m_keys.GoColumnEnd(view); }
  void ExtendSelLeft(CViewServices* view) override { m_keys.ExtendSelLeft(view); }
  void ExtendSelRight(CViewServices* view) override { m_keys.ExtendSelRight(view); }
  void ExtendSelUp(CViewServices* view) override { m_keys.ExtendSelUp(view); }
  void ExtendSelDown(CViewServices* view) override { m_keys.ExtendSelDown(view); }
  void ExtendSelToBegin(CViewServices* view) override { m_keys.ExtendSelToBegin(view); }
  void ExtendSelToEnd(CViewServices* view) override { m_keys.ExtendSelToEnd(view); }
  void ExtendSelToLineStart(CViewServices* view) override { m_keys.ExtendSelToLineStart(view); }
  void ExtendSelToLineEnd(CViewServices* view) override { m_keys.ExtendSelToLineEnd(view); }
  // Whether the cell takes no clearing, pasting or editing.
  bool IsCellProtected(CViewServices* view, const CTableCell& cell) const;
  std::string GetSelText() const override;

  // ---- cell blocks on the clipboard and clearing cells (CTableClipboard) ----
  CTableClipboard& Clipboard() { return m_clipboard; }
  void ClearSelectedCells(CViewServices* view) { m_clipboard.ClearSelectedCells(view); }
  void Copy(CViewServices* view) override { m_clipboard.Copy(view); }
  void Cut(CViewServices* view) override { m_clipboard.Cut(view); }
  void Paste(CViewServices* view, int flag) override { m_clipboard.Paste(view, flag); }

  // ---- structural edits (CTableStructureEditor, over an axis) ----
  CTableStructureEditor& Structure() { return m_structure; }
  int SetRowHeights(CViewServices* view, int first, int last, int height);
  int SetColWidths(CViewServices* view, int first, int last, int width);
  int SplitCellsAtY(CViewServices* view, int x0, int y, int x1, std::vector<CTableCell*>& newCells);
  int SplitCellsAtX(CViewServices* view, int x, int y0, int y1, std::vector<CTableCell*>& newCells);
  int InsertRowAfter(CViewServices* view, int row, bool recordUndo);
  int InsertColAfter(CViewServices* view, int col, bool recordUndo);
  // The removed cells stay detached (DetachCells) for the caller's record.
  int RemoveRowAt(CViewServices* view, int row, std::vector<CTableCell*>& removed);
  int RemoveColAt(CViewServices* view, int col, std::vector<CTableCell*>& removed);
  void InsertRowBeforeCurrent(CViewServices* view);
  void InsertRowAfterCurrent(CViewServices* view);
  void InsertColBeforeCurrent(CViewServices* view);
  void InsertColAfterCurrent(CViewServices* view);
  void DeleteCurrentRow(CViewServices* view);
  void DeleteCurrentCol(CViewServices* view);
  int MergeSelectedCells(CViewServices* view);
  // rows, cols > 0: equal parts; 0 and -1 along the neighbours (left or
  // right, above or below).
  void SplitCurrentCell(CViewServices* view, int rows, int cols);
  void EqualRowHeights(CViewServices* view);
  void EqualColWidths(CViewServices* view);
  void GrowCurRowHeight(CViewServices* view);
  void ShrinkCurRowHeight(CViewServices* view);
  void GrowCurColWidth(CViewServices* view);
  void ShrinkCurColWidth(CViewServices* view);
  int MoveVertLineSegment(CViewServices* view, int x, int y0, int y1, int delta);
  int MoveHorzLineSegment(CViewServices* view, int x0, int y, int x1, int delta);
  void ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta) override;
  // ---- recalculation (CTableRecalc) ----
  // The table's part of a recalculation for a changed cell.
  void Recalc(CViewServices* view, CBasicObj* changedCell) override;
  CTableRecalc& Recalculation() { return m_recalc; }

  // ---- the table under the mouse (CTableMouse) and its tracker (CTableTracker) ----
  CTableMouse& Mouse() { return m_mouse; }
  // The mouse's handlers (CTableMouse).
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override { m_mouse.OnMouseMove(view, flags, point); }
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override { m_mouse.OnLButtonUp(view, flags, point); }
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  void DrawTracker(CViewServices* view, CDC* dc, int state, int small) override;
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;

  // ==== drawing (CTablePainter) and radio buttons ====
  void Draw(CViewServices* view, CDC* dc) override;
  void DrawBorder(CViewServices* view, CDC& dc) { m_painter.DrawBorder(view, dc); }
  // Unchecks every radio button of the group key, repainting what changed.
  void ClearRadioGroup(CViewServices* view, int group);

  // ---- named cells (CTableNamedCells) ----
  bool SetFieldValue(CViewServices* view, std::string fieldName, std::string value) override;
  CTableCell* FindCellByFieldName(const std::string& name) const { return m_namedCells.FindCellByFieldName(name); }
  CBasicObj* FindField(const std::string& fieldName) override { return m_namedCells.FindField(fieldName); }
  std::string GetFieldValue(const std::string& fieldName) const override;
  void EvaluateFormulas(CViewServices* view) override { m_namedCells.EvaluateFormulas(view); }
  void ExportFieldsXml(CXmlDocument& xml) override { m_namedCells.ExportFieldsXml(xml); }
  void WriteToRecord(CFieldRecord& record) override { m_namedCells.WriteToRecord(record); }
  void SaveFieldValues(CViewServices* view) override { m_namedCells.SaveFieldValues(view); }
  void LoadFieldValues(CViewServices* view) override { m_namedCells.LoadFieldValues(view); }
  void RefreshFields(CViewServices* view) override { m_namedCells.RefreshFields(view); }
  // The edited cell's quick input and auto instructions.
  void OnMacroMenu(CViewServices* view, int item) override;
  void ShowMacroMenu(CViewServices* view) override;
  void SetAutoCommand(CViewServices* view, std::string command) override;
  std::string GetMacro() const override;
  std::string GetStatusText() const override;

  // ==== operations over the cell selection, dividing, sorting, computations
  // and presets ====

  // ---- the selection's edges and lines (CTableSelectionLines) ----
  CTableSelectionLines& SelectionLines() { return m_selectionLines; }
  const CTableSelectionLines& SelectionLines() const { return m_selectionLines; }

  // ---- radio groups (TableFrameOps.cpp) ----
  // One new group key for every selected cell, unique in the table.
  int SetRadioGroup();

  // ---- dividing and joining (CTableStructureEditor) ----
  // Into two tables at the current cell's row (column): the lower (right)
  // part becomes a new table 24 units away, selected beside this one; one
  // undo record. Nothing at row (column) 0 or without a current cell.
  CTableFrame* SplitTableAtRow(CViewServices* view);
  CTableFrame* SplitTableAtCol(CViewServices* view);

  // ---- sorting (CTableSort), computations and the formula fill (CTableCompute) ----
  CTableSort& Sorting() { return m_sort; }
  CTableCompute& Compute() { return m_compute; }

  // ---- the context menu (CTableContextMenu) and presets (CTableAutoFormat) ----
  void AddMenuItems(CMenuData& menu) override { m_contextMenu.AddMenuItems(menu); }
  void ApplyAutoFormat(CViewServices* view, int style) { m_autoFormat.Apply(view, style); }

  // ---- whole lines stacked again in place (CTableLineReorder) ----
  CTableLineReorder& LineReorder() { return m_lineReorder; }

  // ==== property sheets (CTablePropertySheets) and find (CTableFind) ====
  void ShowProperties(CViewServices* view) override { m_propertySheets.ShowProperties(view); }
  void ShowCellProperties(CViewServices* view) { m_propertySheets.ShowCellProperties(view); }
  bool FindNext(CViewServices* view, const std::string& text, bool matchCase);
  int ReplaceSelection(CViewServices* view, const std::string& text) { return m_find.ReplaceSelection(view, text); }

 private:
  // One side each: left, top, right, bottom.
  static constexpr int kSides = 4;

  void ReadFields(CArchive& ar, int schema);
  void CopyCellsFrom(const CTableFrame& source);
  // The rebuild, answering whether every row and column is regular.
  bool RebuildAndCheckRegular() { return m_grid.Rebuild(m_cells.Owned()); }

  int m_nMouseState = 0;
  // The index reads the cells' rectangles and the table's size.
  friend class CTableGrid;
  CTableGrid m_grid{*this};
  // The rows an archive read, emptied of their cells. They live as long as
  // the table, since later records of the same archive may still refer to
  // them.
  std::vector<std::unique_ptr<CTableRC>> m_storedRows;
  uint16_t m_nTableNo = 0;
  CTableSelection m_selection{*this};
  int m_bBorderVisible[kSides] = {1, 1, 1, 1};
  int m_nAutoFormat = kNoAutoFormat;
  int m_nBorderStyle = kLineHeavy;
  COLORREF m_crBorder = 0;
  int m_nBorderWidth = 4;
  CFieldName m_strName;
  int m_nDefaultCellWidth = kDefaultCellWidth;
  int m_nDefaultCellHeight = kDefaultCellHeight;
  int m_nDefaultCellAlignment = kDefaultCellAlignment;
  int m_bShowAllCellLines = 1;

  CTableCells m_cells{*this};
  // The structural edits work on the index and the border directly.
  friend class CTableStructureEditor;
  CTableStructureEditor m_structure{*this};
  CTableRecalc m_recalc{*this};
  // The mouse changes the selection and the current cell as the table's
  // own editing does.
  friend class CTableMouse;
  CTableMouse m_mouse{*this};
  // Sorting stacks the lines again as the table's own reordering does.
  friend class CTableSort;
  CTableSort m_sort{*this};
  CTableNamedCells m_namedCells{*this};
  CTableKeys m_keys{*this};
  CTableCompute m_compute{*this};
  // The import sets the stored fields as the archive's reader does.
  friend class CTableXmlImport;
  CTableXmlImport m_xmlImport{*this};
  CTableSelectionLines m_selectionLines{*this};
  CTableSelectionAttributes m_selectionAttributes{*this};
  CTablePropertySheets m_propertySheets{*this};
  // Find walks the cells from the current one's row and column.
  friend class CTableFind;
  CTableFind m_find{*this};
  CTableClipboard m_clipboard{*this};
  // Drawing, the tracker and the reorder read (and the last two set) the
  // table's rectangle and border as its own members do.
  friend class CTablePainter;
  CTablePainter m_painter{*this};
  friend class CTableTracker;
  CTableTracker m_tracker{*this};
  friend class CTableLineReorder;
  CTableLineReorder m_lineReorder{*this};
  CTableContextMenu m_contextMenu{*this};
  CTableAutoFormat m_autoFormat{*this};
};
