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
#include "text/TextObj.h"

class CTableFrame;
class CTableRC;
class CXmlDocument;

// What a cell holds and how it takes clicks. Kind 4 is kept and copied as
// stored; editing treats it like the check box and the radio button.
enum CellKind : int { kCellText = 0, kCellCheckBox = 2, kCellRadio = 3, kCellKind4 = 4 };

class CTableCell : public CTextObj {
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

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text, the record, the number format, the line widths, copies of the
  // embedded objects, the kind with its state and group key and the flags.
  void CopyFrom(const CBasicObj& source) override;
  // The format restore of undo: text, record, number format and line
  // widths; note, kind, flags and embedded objects stay.
  void CopyCellFormat(CViewServices* view, const CTableCell& source);
  // Empties the attribute list and destroys the embedded objects, last first.
  virtual void DeleteContents();

  // ---- record ----
  TableCellAttrib& Record() { return m_record; }
  const TableCellAttrib& Record() const { return m_record; }
  void SetFormula(std::string formula) { m_record.m_strFormula = std::move(formula); }
  const std::string& GetFormula() const { return m_record.m_strFormula; }
  void SetNote(std::string note) { m_record.m_strNote = std::move(note); }
  const std::string& GetNote() const { return m_record.m_strNote; }
  // Null: plain text. Number formats arrive with their own class.
  CObject* GetNumberFormat() const { return m_pNumberFormat.get(); }
  const CAttribList& GetCellAttribList() const { return m_cellAttribList; }

  int GetVertAlign() const override { return m_record.m_nVertAlign; }
  // Refused on a locked cell or an unchanged value; lays the rows out again.
  void SetVertAlign(CViewServices* view, int value) override;
  // Index 0 the right line's width, 1 the bottom line's.
  int GetLineWidth(int which) const override;
  void SetLineWidth(CViewServices*, int, int) override {}
  void SetNumber(double) override {}
  bool IsTableCell() const override { return true; }

  int GetKind() const { return m_nKind; }
  void SetKind(int kind) { m_nKind = kind; }
  int GetCheckState() const { return m_nCheckState; }
  void SetCheckState(int state) { m_nCheckState = state; }
  int GetRadioGroup() const { return m_nRadioGroup; }
  void SetRadioGroup(int key) { m_nRadioGroup = key; }
  int GetEnterToNext() const { return m_bEnterToNext; }
  void SetEnterToNext(int flag) { m_bEnterToNext = flag; }
  int GetHideZero() const { return m_bHideZero; }
  void SetHideZero(int flag) { m_bHideZero = flag; }
  const std::string& GetImportedWidthText() const { return m_strImportedWidth; }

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
  // With embedded objects the text stays and the lines scale with the cell.
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  // The first embedded object at the point, else a text row.
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override;

  // The cell element the cursor stands on (as the current child).
  void ImportXml(CViewServices* view, CXmlDocument& xml, const CTableFrame* table);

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
  void SetCellDefaults();
  // The record, number format and line widths.
  void CopyFormatFrom(const CTableCell& source);
  void ImportBorderXml(CXmlDocument& xml);
  // Appends plain text as a paragraph of the import's format.
  void AppendImportedText(CViewServices* view, const std::string& text, int alignment);

  TableCellAttrib m_record;
  CAttribList m_cellAttribList;
  std::unique_ptr<CObject> m_pNumberFormat;
  std::vector<CTableCell*> m_references;
  std::string m_strReferenceNames;
  int m_bHideZero = 0;
  CTableRC* m_pRowLink = nullptr;
  CTableRC* m_pColLink = nullptr;
  int m_nRightLineWidth = 2;
  int m_nBottomLineWidth = 2;
  int m_bEnterToNext = 0;
  int m_nKind = kCellText;
  int m_nCheckState = 0;
  int m_nRadioGroup = 0;
  std::string m_strImportedWidth;

  // ---- mouse state ----
  std::unique_ptr<CInnerSelectTool> m_pInnerTool;
};
