#pragma once
// The free text box: a text object (chain id -1) with its own frame: four
// border sides that can each be switched off, a border line style, colour
// and width, and a frame shape (rectangle, circle, ellipse or none) with a
// vertical placement of the block of rows inside the box. Pages use it for
// their page numbers.

#include <memory>

#include "base/LineStyles.h"
#include "model/ObjectMemory.h"
#include "model/TextBoxProperties.h"
#include "model/TextFrameObject.h"
#include "text/TextObj.h"

class CTextFrame : public CTextObj, public ITextFrameObject, public ITextBoxProperties {
  DECLARE_SERIAL(CTextFrame)
 public:
  VEXEL_OBJECT_MEMORY
  static constexpr int kShapeRectangle = 0;
  static constexpr int kShapeCircle = 1;
  static constexpr int kShapeEllipse = 2;
  static constexpr int kShapeNone = 3;

  CTextFrame();
  CTextFrame(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CTextFrame() override;

  // Always stored in the newer layout, with the wrap data; the older one
  // (without it) still loads.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  // ---- border and frame ----
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int which) const override;
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int which) const override;
  // Stores the width only: the box is not drawn again.
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int which) const override;
  void SetSides(int left, int top, int right, int bottom);
  bool HasSide(int side) const;  // 0 left, 1 top, 2 right, 3 bottom
  int GetFrameShape() const { return m_nFrameShape; }
  // A shaped frame drops the left, top and right inner margins; any change
  // centres the text on single line spacing and solid borders.
  void SetFrameShape(CViewServices* view, int shape);
  // With a rectangle the paragraphs' own vertical alignment; with a shape
  // the placement of the rows inside the frame.
  void SetVertAlign(CViewServices* view, int value) override;
  int GetVertAlign() const override;
  int GetFrameVertAlign() const { return m_nFrameVertAlign; }
  // Every paragraph, and the text typed into an empty box.
  void SetAlignment(CViewServices* view, int value) override;
  int GetAlignment() const override;

  // Lays the rows out, then places the block of rows vertically.
  void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) override;
  // Stacks the rows from the top the vertical placement gives.
  void PlaceRowsVertically();

  // Replaces the whole text with plain GB2312 text and lays it out.
  void SetText(CViewServices* view, const std::string& text);

  // Fill and border by the frame shape, then the text; nothing when printing
  // a no-print box.
  void Draw(CViewServices* view, CDC* dc) override;
  // Just outside the box: the corners, then the edge middles, anticlockwise
  // from the top-left (1 to 8).
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;

  // The object's own hit test, then the band just outside the box, which
  // moves it (kBorderHandle).
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  // Within 7 pixels outside the box, not inside it.
  bool HitTestFrameBorder(CViewServices* view, CPoint point) const;
  // A circle dragged by a corner stays square; the text is laid out again.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  // A circle reports its centre and radius.
  std::string GetStatusText() const override;
  void EndEdit(CViewServices* view) override;
  // A box under the sticky lock (2) takes no clicks; otherwise a click on
  // the box activates it first.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;

  // ---- growing with the text (TextFrameEditing.cpp) ----
  // Typing and pasting grow a box that the rows no longer fit.
  void InsertText(CViewServices* view, std::string cells, UINT repeat = 1, UINT flags = 0) override;
  void Paste(CViewServices* view, int flag) override;
  // Enter grows the box; with the view's auto-size switch Delete and
  // Backspace fit it to the rows, so it also shrinks.
  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) override;
  // The box reaches the rows' height plus the last row's spacing; `always`
  // fits it also when it is higher.
  void FitHeightToRows(CViewServices* view, bool always);

  // ---- menus and properties (TextFrameEditing.cpp) ----
  // The text object's items; then, unless an active box was right-clicked
  // inside, the field name and the properties.
  void AddMenuItems(CMenuData& menu) override;
  // The position, outlook and other pages; only the page showing at OK applies.
  void ShowProperties(CViewServices* view) override;
  // An inactive box takes the item from its list in the quick-input menu file.
  void OnMacroMenu(CViewServices* view, int item) override;

  // ---- imports (TextFrameImport.cpp) ----
  // The text box element of the XML document form: "SimpleText", "TextObj",
  // "BorderObj" (skipped) and "ObjName".
  void ImportXml(CViewServices* view, CXmlDocument& xml);
  // One text item of the report form: rectangle, border, placement code
  // (vertical placement code / 3, alignment code % 3), text and font.
  void ImportReportItem(CViewServices* view, CXmlDocument& xml);

  // ---- ITextBoxProperties ----
  bool HasBorderSide(int side) const override { return HasSide(side); }
  void SetBorderSide(int side, bool on) override;
  bool HasFrameShape() const override { return m_nFrameShape != kShapeRectangle; }
  std::string GetQuickMenuType() const override { return TextBox().m_strMenuType; }
  void SetQuickMenuType(std::string type) override { EditTextBox().m_strMenuType = std::move(type); }
  std::string GetDropString() const override { return CTextObj::GetDropString(); }
  void SetDropString(std::string list) override { CTextObj::SetDropString(std::move(list)); }
  int16_t GetReplaceMode() const override { return TextBox().m_nReplaceOnChoice; }
  void SetReplaceMode(int16_t mode) override { EditTextBox().m_nReplaceOnChoice = mode; }

  // ---- ITextFrameObject ----
  void ReflowFrameText(CViewServices* view) override { Reflow(view, 0, false); }

 protected:
  // The text box's own fields after the text object's; the wrap data belongs
  // to the newer layout only.
  void WriteFrameFields(CArchive& ar, bool withWrap) const;
  void ReadFrameFields(CArchive& ar, bool withWrap);

 private:
  void DrawBorder(CViewServices* view, CDC& dc);
  // The grey drop-down button of a box with an item list (screen only).
  void DrawDropDownButton(CViewServices* view, CDC& dc);

  int m_nFrameVertAlign = 0;
  int m_nFrameShape = kShapeRectangle;
  int m_bLeftSide = 1;
  int m_bTopSide = 1;
  int m_bRightSide = 1;
  int m_bBottomSide = 1;
  int m_nBorderStyle = kLineNone;
  COLORREF m_crBorder = 0;
  int m_nBorderWidth = 2;
};
