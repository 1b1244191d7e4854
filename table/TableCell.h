#pragma once
// One cell of a table: a full text object placed in its table (rectangle
// relative to the table's top-left corner) with the cell record, a number
// format, a kind (text, check box, radio button), the links to the row and
// column that hold it, and embedded objects (its diagonal lines, pictures)
// as its children, which it owns.

#include <memory>
#include <string>
#include <vector>

#include "model/InnerSelectTool.h"
#include "table/TableCellAttrib.h"
#include "table/TableCellExtras.h"
#include "text/TextObj.h"
// ---- value side ----
#include "model/CellAttrib.h"
#include "model/CellFormatTarget.h"
#include "model/ValueHolder.h"
#include "platform/CacheFetch.h"

class CTableFrame;
class CTableRC;
class CXmlDocument;


class CTableCell final : public CTextObj, public ICellFormatTarget, public IValueHolder {
  DECLARE_SERIAL(CTableCell)
 public:
  static constexpr int kSchema = 2003;
  // The smallest width and height a cell answers.
  static constexpr int kMinSize = 13;
  // Widths the XML import takes.
  static constexpr int kMaxImportWidth = 2100;

  CTableCell();
  CTableCell(CVexelData* document, const CRect& rect, CBasicObj* parent);
  ~CTableCell() override;
  // Each cell starts a cache line, so that the fields passes over many cells
  // read together lie in as few lines as the member order below allows.
  static void* operator new(size_t bytes);
  static void operator delete(void* cell);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text, the record, the number format, the line widths, copies of the
  // embedded objects, the kind with its state and group key and the flags.
  void CopyFrom(const CBasicObj& source) override;
  // The format restore of undo: text, record, number format and line
  // widths; note, kind, flags and embedded objects stay.
  void CopyCellFormat(CViewServices* view, const CTableCell& source);
  // Destroys the embedded objects, last first.
  virtual void DeleteContents();

  // ---- record ----
  // A record changed through this may hold a formula afterwards.
  TableCellAttrib& Record() {
    NoteFormulaMayChange();
    return m_record;
  }
  const TableCellAttrib& Record() const { return m_record; }
  // A formula whose reference list is still empty is scanned at its
  // table's next recalculation.
  void SetFormula(std::string formula);
  const std::string& GetFormula() const { return m_record.m_strFormula; }
  // As !GetFormula().empty(), for a pass over many cells: a cell that surely
  // holds none says so beside its rectangle, without the record's cache line
  // being read. Where the record is read and its formula found empty, the
  // cell says so from then on.
  bool HoldsFormula() {
    if ((m_nKindFlags & kMayHoldFormula) == 0) return false;
    NoteFormula();
    return !m_record.m_strFormula.empty();
  }
  void SetNote(std::string note) { m_record.m_strNote = std::move(note); }
  const std::string& GetNote() const { return m_record.m_strNote; }
  // Null: plain text.
  CCell_Attrib* GetNumberFormat() const { return m_pNumberFormat.get(); }

  int GetVertAlign() const override { return m_record.m_nVertAlign; }
  // Refused on a locked cell or an unchanged value; lays the rows out again.
  void SetVertAlign(CViewServices* view, int value) override;
  // Index 0 the right line's width, 1 the bottom line's.
  int GetLineWidth(int which) const override;
  void SetLineWidth(CViewServices*, int, int) override {}
  void SetNumber(double) override {}
  bool IsTableCell() const override { return true; }

  int GetKind() const { return Options().kind; }
  void SetKind(int kind) { SetOption(&TableCellOptions::kind, kind); }
  int GetCheckState() const { return Options().checkState; }
  void SetCheckState(int state) { SetOption(&TableCellOptions::checkState, state); }
  int GetRadioGroup() const { return Options().radioGroup; }
  void SetRadioGroup(int key) { SetOption(&TableCellOptions::radioGroup, key); }
  int GetEnterToNext() const { return Options().enterToNext; }
  void SetEnterToNext(int flag) { SetOption(&TableCellOptions::enterToNext, flag); }
  int GetHideZero() const { return Options().hideZero; }
  void SetHideZero(int flag) { SetOption(&TableCellOptions::hideZero, flag); }
  const std::string& GetImportedWidthText() const { return Options().importedWidth; }

  // ---- place in the table ----
  // The rectangle without a virtual call, for the table's searches.
  const CRect& CellRect() const { return m_rect; }
  CTableRC* GetRowLink() const { return m_pRowLink; }
  void SetRowLink(CTableRC* row) { m_pRowLink = row; }
  CTableRC* GetColLink() const { return m_pColLink; }
  void SetColLink(CTableRC* column) { m_pColLink = column; }

  // ---- layout and children ----
  // The text object's layout, then the rows placed by the vertical alignment.
  void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) override;
  void AlignRowsVertically();
  // The vertical alignment places the rows.
  int GetLayoutVariant() const override { return m_record.m_nVertAlign; }
  void SetLayoutVariant(int variant) override { m_record.m_nVertAlign = variant; }
  // With embedded objects the text stays and the lines scale with the cell.
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  // The first embedded object at the point, else a text row.
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;

  // The cell element the cursor stands on (as the current child).
  void ImportXml(CViewServices* view, CXmlDocument& xml, const CTableFrame* table);

  // ==== undo of cell contents (TableCellRestore.cpp) ====
  // The whole cell as the copy has it but its embedded objects: text,
  // record, number format, line widths, note, Enter flag, kind with its state
  // and group key, and hide-zero.
  void RestoreContentsFrom(CViewServices* view, const CTableCell& copy);
  // ---- value side: text, number formats, evaluation ----
  // The whole text as a plain string.
  std::string GetTextString() const { return GetText(); }
  void SetIntText(CViewServices* view, int value);
  // Replaces the text in the look of its old first character and tells the
  // dependents; every text replacement of a cell comes here.
  void ResetText(CViewServices* view, const std::string& cells) override;
  // Text, formula and the number format's raw value go; dependents are told.
  void ClearContent(CViewServices* view);
  // The raw value when the format keeps one, else the text; 0 for no number.
  // Kept beside the text while its stamp stands, so that formulas and sorts
  // reading a cell again do not read its text; a cell with a number format
  // (whose stored text may give the value) is read anew.
  double GetNumber() const override { return KnowsNumber() ? m_number : ReadNumber(); }
  // Whether GetNumber would answer without reading the text.
  bool KnowsNumber() const {
    return m_nNumberStamp != 0 && m_nNumberStamp == GetTextStamp() && m_pNumberFormat == nullptr;
  }
  // GetNumber where KnowsNumber holds: a loop over many cells that leaves
  // the others to GetNumber calls nothing while it runs.
  double KnownNumber() const { return m_number; }
  // What formulas read of the cell: the raw text its format keeps, else its text.
  std::string GetValueText() const;
  int GetMinSize() const { return kMinSize; }
  // Recomputes, depth first, every cell whose formula names this one.
  void NotifyValueChanged(CViewServices* view);
  // 1 when a value was written. With display 1 the new text tells the
  // dependents; with 0 nobody is told (the load recomputes in order).
  int EvaluateFormula(CViewServices* view, int display);
  // The same in a document the caller knows (the load, before any view).
  int EvaluateFormulaIn(CViewServices* view, CVexelData* document, int display);
  // Replaces the format keeping the raw value; null makes the cell general.
  void SetNumberFormat(CViewServices* view, std::unique_ptr<CCell_Attrib> format);
  // Refused on a locked cell, as is every format operation.
  void SetMoneyFormat(CViewServices* view);
  void SetAmountFormat(CViewServices* view);
  void SetPercentFormat(CViewServices* view);
  void SetSpecialFormat(CViewServices* view, int kind);
  void IncreaseDecimals(CViewServices* view);
  void DecreaseDecimals(CViewServices* view);
  // The document the cell computes in: the view's, else its sheet's.
  CVexelData* GetDocumentFor(CViewServices* view) const;
  CTableFrame* GetTable() const;

  // What a number format needs of the cell.
  std::string GetFormulaText() const override { return GetFormula(); }
  std::string GetWholeText() const override { return GetText(); }
  void ReplaceWholeText(CViewServices* view, const std::string& text) override;
  void InsertAtStart(CViewServices* view, const std::string& text) override;
  void InsertAtEnd(CViewServices* view, const std::string& text) override;
  COLORREF GetTextColor() const override { return CTextObj::GetFontColor(); }
  void SetTextColor(CViewServices* view, COLORREF color) override;
  void SetTextAlignment(CViewServices* view, int alignment) override;
  int GetTextRowCount() const override { return GetRowCount(); }

  // ---- attributes: the selected embedded objects', else the text's ----
  void SetFontWeight(CViewServices* view, int weight) override;
  int GetFontWeight() const override;
  void SetFontName(CViewServices* view, std::string face) override;
  std::string GetFontName() const override;
  void SetMacro(CViewServices* view, std::string instruction) override;
  std::string GetMacro() const override;
  void SetItalic(CViewServices* view, int flag) override;
  int GetItalic() const override;
  void SetFontColor(CViewServices* view, COLORREF color) override;
  void SetUnderline(CViewServices* view, int style) override;
  int GetUnderline() const override;
  void SetScript(CViewServices* view, int value) override;
  int GetScript() const override;
  void SetAlignment(CViewServices* view, int value) override;
  int GetAlignment() const override;
  void SetTextEffect(CViewServices* view, int effect) override;
  int GetTextEffect() const override;
  void SetBackColor(CViewServices* view, COLORREF color) override;
  COLORREF GetBackColor() const override;
  void SetFontSize(CViewServices* view, int sizeCode) override;
  int GetFontSize() const override;
  int GetFontHeight() const override;
  CRect GetViewRect(CViewServices* view) override;
  std::string GetSelText() const override;
  void ApplyAttributeToAll(CViewServices* view, int id, const CAttribValue& value) override;

  // ---- references and dependents ----
  // Level 0 the cell name (A1), 1 with the table (TAB1@A1), 2 with the
  // view's work sheet as well; upper-cased. Without the cell, TAB1@.
  std::string GetReferenceName(CViewServices* view, int level, int includeCell) const;
  // The cells the formula reads, found by scanning its text.
  void RebuildReferences(CVexelData* document);
  // The scan again only where it might now find other cells: the grid was
  // edited, the formula changed, it names other tables or found no cell.
  void RefreshReferencesIfStale(CVexelData* document);
  // After an edit of the grid: the next refresh scans.
  void MarkReferencesStale();
  int DependsOn(CViewServices* view, const CTableCell* cell);
  // 1, 0, -1 by value with numeric; else the texts byte-wise.
  int CompareCells(const CTableCell* other, int numeric, int ignoreCase) const;
  // The cells the formula reads, in the order found, each cell of a range as
  // it stands now; a cell may appear more than once.
  std::vector<CTableCell*> GetReferences() const;
  // Each reference as written (range cells by their names), each followed by "|".
  std::string GetReferenceNames() const;
  // The cells whose formulas read this one, each once, in no order.
  std::vector<CTableCell*> GetDependents() const;
  // The lists go; the cell scans its formula at its table's next recalculation.
  void LoseReferences();
  // The table whose recalculations visit the cell; null while it is out of one.
  CTableFrame* GetIndexTable() const { return m_pIndexTable; }
  void SetIndexTable(CTableFrame* table);
  // Which 0 the right line, else the bottom one; no lock, no undo.
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int which) const override;
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int which) const override;
  void AddMenuItems(CMenuData& menu) override;
  // The one selected embedded object's sheet; the cell's own is the table's.
  void ShowProperties(CViewServices* view) override;
  // Check boxes and radio buttons answer "1" or "0" for their field name.
  std::string GetFieldValue(const std::string& fieldName) const override;
  void ExportFieldsXml(CXmlDocument& xml) override;

 private:
  // The references become the lists; the cells and tables they name learn of it.
  void SetReferences(std::vector<CTableCell*> references, std::vector<SCellRange> ranges);
  bool HasReferences() const { return !LinksOrNone().References().empty() || !LinksOrNone().Ranges().empty(); }
  // Whether the formula's lists hold the cell.
  bool Reads(const CTableCell& cell) const;
  // The parse of the formula as it stands, made when the text changed; the
  // origin its offsets count from.
  std::shared_ptr<const SParsedFormula> ParsedFormula(SCellPos& origin);
  double ParseNumber() const;
  // GetNumber from the text, kept beside it.
  double ReadNumber() const;
  // The number the text as it stands reads as, known without reading it.
  void NoteNumber(double value) const;
  // Out of every list before the cell goes.
  void UnlinkDependents();
  // Made on first use; a cell without them answers the empty state.
  TableCellExtras& Extras();
  const TableCellExtras& ExtrasOrEmpty() const;
  TableCellFormulaLinks& Links();
  const TableCellFormulaLinks& LinksOrNone() const;
  const TableCellOptions& Options() const;
  // A value a cell without options has makes none.
  void SetOption(int TableCellOptions::*field, int value) {
    if (Options().*field != value) EditOptions().*field = value;
  }
  TableCellOptions& EditOptions();
  // Embedded objects that take the attribute instead of the text.
  CBasicObj* SelectedEmbedded() const { return GetSelChild(); }
  template <class Apply>
  void ForwardAttribute(CViewServices* view, Apply apply);
  void AfterTextInserted(CViewServices* view);
  std::unique_ptr<CCell_Attrib> NewDecimalsFormat(int decimals) const;

 public:
  // ---- the mouse over the cell and its embedded objects ----
  // Points are the table's. A locked cell takes no press; a cell holding
  // embedded objects passes the mouse to its inner select tool with points
  // relative to itself, while it is being edited.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  // The select tool of the embedded objects: it exists while the cell is
  // being edited, and goes when editing has ended.
  CInnerSelectTool* GetInnerTool();

 private:
  CInnerSelectTool& MakeInnerTool();
  void DropInnerTool();

 private:
  void SetCellDefaults();
  // The flag that tells a cell surely without a formula: set wherever the
  // record may have taken one, cleared where its formula is known empty.
  static constexpr uint32_t kMayHoldFormula = 1;
  // Set once the cell made the links of a formula: a cell without it and
  // without a formula has no list to scan or drop, read beside its rectangle.
  static constexpr uint32_t kMadeLinks = 2;
  void NoteFormulaMayChange() {
    m_nKindFlags |= kMayHoldFormula;
    if (m_pExtras == nullptr || m_pExtras->links == nullptr) return;
    m_pExtras->links->SetReferencesCurrent(false);
    m_pExtras->links->parsed.reset();
  }
  void NoteFormula() {
    m_nKindFlags = m_record.m_strFormula.empty() ? m_nKindFlags & ~kMayHoldFormula : m_nKindFlags | kMayHoldFormula;
  }
  // The record, number format and line widths.
  void CopyFormatFrom(const CTableCell& source);
  void ImportBorderXml(CXmlDocument& xml);
  // Appends plain text as a paragraph of the import's format.
  void AppendImportedText(CViewServices* view, const std::string& text, int alignment);

  // A pass over all of a large table's cells waits on each cache line it
  // reads of a cell, so what such passes read lies together, the cell
  // starting a line: a sort's key pass reads the text stamp and the number
  // format (one line) and the number it last read (the next), the pass that
  // moves the cells the rectangle, parent and flags (the first line), and
  // the formula only of a cell that may hold one.
  std::unique_ptr<CCell_Attrib> m_pNumberFormat;
  CTableFrame* m_pIndexTable = nullptr;
  // The text stamp GetNumber last read at (0: none) and what it gave.
  mutable uint64_t m_nNumberStamp = 0;
  mutable double m_number = 0;
  CTableRC* m_pRowLink = nullptr;
  CTableRC* m_pColLink = nullptr;
  TableCellAttrib m_record;
  std::unique_ptr<TableCellExtras> m_pExtras;

 public:
  // The content came back from a text undo record.
  void OnValueRestored(CViewServices* view) override;

 public:
  // ==== drawing and input (TableCellDraw.cpp, TableCellInput.cpp,
  // TableCellEditing.cpp) ====
  // Drop-down button, check box or radio button, rows, embedded objects
  // with their trackers, note mark and field-name hint.
  void Draw(CViewServices* view, CDC* dc) override;
  // The bottom then the right line; style 5 shows as a grey hairline while
  // the table is selected on screen.
  void DrawBorders(CViewServices* view, CDC& dc);
  void DrawRightBorder(CViewServices* view, CDC& dc);
  void DrawBottomBorder(CViewServices* view, CDC& dc);
  // Locked, or a formula under form-fill protection: input does nothing.
  bool IsInputRefused(CViewServices* view) const;
  // The hit square of a check box or radio button, relative to the cell.
  CRect GetCheckHitRect() const;
  void InsertText(CViewServices* view, std::string text, UINT repeat = 1, UINT flags = 0) override;
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  void DeleteSelectedObjects(CViewServices* view);
  void Cut(CViewServices* view) override;
  void Copy(CViewServices* view) override;
  void Paste(CViewServices* view, int flag) override;
  void ExtendSelLeft(CViewServices* view) override;
  void ExtendSelRight(CViewServices* view) override;
  void ExtendSelUp(CViewServices* view) override;
  void ExtendSelDown(CViewServices* view) override;
  void ExtendSelToBegin(CViewServices* view) override;
  void ExtendSelToEnd(CViewServices* view) override;
  void ExtendSelToLineStart(CViewServices* view) override;
  void ExtendSelToLineEnd(CViewServices* view) override;
  void SelectAll(CViewServices* view) override;
  void RefreshCaret(CViewServices* view) override;
  void DrawSelection(CViewServices* view, int flag) override;
  void PaintSelection(CViewServices* view, CDC& dc) override;
  bool HasSelection() const override;
  // Opening tells the host and puts the raw text back; closing commits, a
  // text beginning with "=" becoming the formula.
  void SetActive(CViewServices* view, int flag) override;
  void EndEdit(CViewServices* view) override;

 private:
  void DrawCheckControl(CViewServices* view, CDC& dc, int widthPx, int heightPx) const;
  void DrawDropButton(CViewServices* view, CDC& dc, int widthPx, int heightPx) const;
  void DrawFieldHint(CViewServices* view, CDC& dc, int widthPx, int heightPx) const;
  void DrawOneBorder(CViewServices* view, CDC& dc, bool right);
  // The one selected embedded object when it is a text box, else null.
  CBasicObj* SelectedTextBox() const;
  // A caret or selection slot of a cell holding embedded objects goes to the
  // one selected text box, or nowhere; false for a cell of plain text, whose
  // own text takes it.
  bool ForwardCaretSlot(CViewServices* view, void (CBasicObj::*slot)(CViewServices*));
  void CommitEdit(CViewServices* view);
  // Text typed beside the embedded objects becomes a new one-row object.
  void InsertBesideObjects(CViewServices* view, const std::string& text, UINT repeat, UINT flags);
  void ToggleCheck(CViewServices* view);

 public:
  // As ResetText, handing back the rows it replaced (see CTextEditor::TakeText).
  std::vector<std::unique_ptr<CTextRow>> ReplaceText(CViewServices* view, const std::string& cells);

 private:
  // The passes over many cells, which fetch these fields ahead of reading
  // them and check the order they lie in.
  friend class CCellFetchAhead;
};

// Whether a formula reads the clock: protected documents recompute such
// formulas on a double click.
bool HasDateFunction(const std::string& text);
