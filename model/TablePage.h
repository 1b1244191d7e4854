#pragma once
// One page of a work sheet: its objects in stacking order (first is bottom-most)
// in two layers, above and below the body text, and its column text objects.

#include <memory>
#include <string>
#include <vector>

#include "model/BasicObj.h"

class CDib;
class CWorkForm;
class CVexelData;
class CViewServices;

class CTablePage : public CBasicObj {
  DECLARE_SERIAL(CTablePage)
 public:
  CTablePage() = default;
  CTablePage(CVexelData* document, const CRect& rect);
  ~CTablePage() override;

  // Schemas 2000 (one object list), 2001 (and the columns) and 2002 (columns,
  // then the above-text and the below-text objects as two lists).
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  CWorkForm* GetWorkForm() const { return m_pWorkForm; }
  // Makes the page belong to the work form and gives every object and column
  // this page and its index there.
  void SetOwner(CWorkForm* workForm);

  const std::vector<std::unique_ptr<CBasicObj>>& Objects() const { return m_objects; }
  const std::vector<std::unique_ptr<CBasicObj>>& Columns() const { return m_columns; }
  bool HoldsObject(const CBasicObj* obj) const;
  // Appends without the view's side effects; the caller has checked the object.
  void AppendObject(std::unique_ptr<CBasicObj> obj);
  // Lays the objects out in the given drawing order (first drawn first).
  // Objects the order does not name keep their relative order above the
  // others, so that nothing is lost; names the page does not hold are passed over.
  void SetDrawingOrder(const std::vector<CBasicObj*>& order);
  void AddColumn(std::unique_ptr<CBasicObj> column);
  CBasicObj* GetColumn(int index) const;
  int GetColumnCount() const { return int(m_columns.size()); }
  // The first column whose rectangle holds the point (0.1 mm, page coordinates).
  CBasicObj* ColumnAt(CViewServices* view, CPoint point) const;
  // Empties the column array from the end; the columns are handed back unless
  // they are deleted.
  std::vector<std::unique_ptr<CBasicObj>> ClearColumns(bool destroy);
  // Gives the page the work form's columns: their rectangles from the page
  // setup, new empty columns where the page has too few. Returns 1.
  int LayoutColumns(CVexelData* document);
  // The column of that chain id takes rows pushed out of the link before it
  // (last row first); one past the highest id first appends a page.
  void FlowIntoColumn(CViewServices* view, int chainId, std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst);
  // Reflows the columns a new layout changed.
  void ReflowColumns(CViewServices* view);
  // Lays the body text and the text frames out again around the page's objects.
  void RewrapText(CViewServices* view);

  int GetMaxTableNo() const;
  CBasicObj* FindTableByNo(int number) const;

  // The page's objects with the view: adding (0 for null; the object comes
  // from its one owner) numbers a table added without `keepNumber`, re-wraps
  // the body text around a wrapping object and marks the document modified.
  virtual int AddObject(CViewServices* view, std::unique_ptr<CBasicObj> obj, bool keepNumber);
  // Takes the object out (handed back unless `destroy`); marks the document
  // modified in every case.
  std::unique_ptr<CBasicObj> RemoveObject(CViewServices* view, CBasicObj* obj, bool destroy);
  // Takes many out in one pass: handed back bottom first, each with the place
  // it held in the drawing order (ascending) in `places`; what the page does
  // not hold is passed over. Re-wraps the text once and marks the document
  // modified.
  std::vector<std::unique_ptr<CBasicObj>> RemoveObjects(CViewServices* view, const std::vector<CBasicObj*>& objects,
                                                        std::vector<int>& places);
  // Puts objects back at the places RemoveObjects gave them, so that they come
  // back under what lay above them; places past the end append. Tables keep
  // their numbers.
  void RestoreObjects(CViewServices* view, std::vector<std::unique_ptr<CBasicObj>> objects,
                      const std::vector<int>& places);
  // The top-most object at a point (0.1 mm): above-text objects from the top
  // down, then below-text ones when "AltSel" is 0 or Alt is held, then the
  // sheet's header and footer.
  CBasicObj* ObjectAt(CViewServices* view, CPoint point) const;
  // A page's children are its objects: the one at a point is the one the hit
  // order finds, and removing one that the page holds removes that object.
  CBasicObj* ChildAt(CViewServices* view, CPoint point) override { return ObjectAt(view, point); }
  std::unique_ptr<CBasicObj> RemoveChild(CViewServices* view, CBasicObj* child, int destroy) override;
  bool IsTopObject(const CBasicObj* obj) const;
  bool IsBottomObject(const CBasicObj* obj) const;
  // Tables and text frames, in stacking order.
  CBasicObj* GetFirstFrame() const;
  CBasicObj* GetFrameAfter(const CBasicObj* obj) const;
  void GetTableFieldNames(std::vector<std::string>& names) const;
  // Counts the objects on from `counter`, naming each unnamed one "Obj" and
  // its count.
  void NameObjects(int& counter);
  // Gives every object's field name the prefix "Page" and the page number,
  // after removing the prefixes it already carries.
  void PrefixFieldNames(int pageNumber);

  // The field and formula slots go to every object, then every column.
  bool SetFieldValue(CViewServices* view, std::string fieldName, std::string value) override;
  void EvaluateFormulas(CViewServices* view) override;
  void ExportFieldsXml(CXmlDocument& xml) override;
  void RefreshFields(CViewServices* view) override;
  void WriteToRecord(CFieldRecord& record) override;
  void SaveFieldValues(CViewServices* view) override;
  void LoadFieldValues(CViewServices* view) override;
  void Recalc(CViewServices* view, CBasicObj* changedCell) override;
  std::string GetFieldValue(const std::string& fieldName) const override;
  CBasicObj* FindField(const std::string& fieldName) override;
  // The table cell of that field name: in the first table that has one,
  // else one a column finds.
  CBasicObj* FindNamedObject(const std::string& name) const;

  // Mouse input (point in 0.1 mm from the page's corner) goes to the view's
  // current tool.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnRButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;

  // The page-number style that shows none, and the positions beside the
  // margins: right, left, and the outer margin (right on odd pages).
  static constexpr int kNoPageNumber = 0;
  static constexpr int kNumberRightMargin = 6;
  static constexpr int kNumberLeftMargin = 7;
  static constexpr int kNumberOuterMargin = 8;

  // Replaces the page-number frame: none for kNoPageNumber, else a text box
  // at the position code (0-2 above the header distance, 3-5 below the
  // footer distance, 6-8 beside the margins, other codes the printable
  // rectangle) showing the number, and the total text when it is not empty,
  // in the style's form. Nothing happens without a view.
  void SetPageNumber(CViewServices* view, int number, int style, int position, const std::string& totalText);
  CBasicObj* GetPageNumberFrame() const { return m_pPageNumberFrame.get(); }

  // The paper: background, watermark, shadow and margin marks (screen only).
  void DrawPage(CViewServices* view, CDC& dc);
  // The layers, clipped to the paper: header and footer, page number and the
  // below-text objects, then the columns, then the above-text objects.
  void Draw(CViewServices* view, CDC* dc) override;
  void DrawWatermark(CViewServices* view, CDC& dc) const;
  // The view calls it after drawing each visible page; a page has nothing
  // to draw over its layers.
  void DrawOverlay(CViewServices*, CDC&) const {}
  // The page in client pixels, grown by 5 mm (at least 10 pixels).
  void Invalidate(CViewServices* view, int margin) override;

  // Prints the page on a printer DC: as tiles, as a mirrored picture, or
  // with its background (when the view prints backgrounds) and its layers.
  // The view has set its zoom and resolution for the printer first.
  void Print(CViewServices* view, CDC& dc);
  // Copies of the page in a grid centred on the sheet, with the view's gaps
  // and, when asked, crop marks at every copy's corners.
  void DrawTiles(CViewServices* view, CDC& dc);
  // The paper rendered at the zoom and the screen's resolution into a 24-bit
  // bitmap, mirrored when asked; `print` lays it out as printing does (no
  // trackers). The view's zoom, resolution and printing flag are restored.
  // Null without a view or when the bitmap would be too large.
  std::unique_ptr<CDib> CreateBitmap(CViewServices* view, int zoom, bool mirror, bool print);
  std::unique_ptr<CDib> CreateDeviceBitmap(CViewServices* view, int zoom, bool print);

 private:
  void AdoptObject(CBasicObj& obj);
  CPoint ToPagePoint(CViewServices* view, CPoint layoutPx) const;
  // Background colour, picture and watermark, as printed and as in bitmaps.
  void DrawPrintBackground(CViewServices* view, CDC& dc) const;
  // A page bitmap stretched over the paper at the logical origin.
  void StretchOverPaper(CViewServices* view, CDC& dc, const CDib& dib) const;
  void DrawCropMarks(CViewServices* view, CDC& dc) const;
  // The paper in 0.1 mm: the sheet's page size, else the page's own size.
  CSize PaperSize() const;

  std::vector<std::unique_ptr<CBasicObj>> m_objects;
  std::unique_ptr<CBasicObj> m_pPageNumberFrame;
  CWorkForm* m_pWorkForm = nullptr;
  std::vector<std::unique_ptr<CBasicObj>> m_columns;
};
