#pragma once
// The free text box: a text object (chain id -1) with its own frame: four
// border sides that can each be switched off, a border line style, colour
// and width, and a frame shape (rectangle, circle, ellipse or none) with a
// vertical placement of the block of rows inside the box. Pages use it for
// their page numbers.

#include <memory>

#include "base/LineStyles.h"
#include "model/TextFrameObject.h"
#include "text/TextObj.h"

class CTextFrame : public CTextObj, public ITextFrameObject {
  DECLARE_SERIAL(CTextFrame)
 public:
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

  // ---- ITextFrameObject ----
  void ReflowFrameText(CViewServices* view) override { Reflow(view, 0, false); }

 protected:
  // The text box's own fields after the text object's; the wrap data belongs
  // to the newer layout only.
  void WriteFrameFields(CArchive& ar, bool withWrap) const;
  void ReadFrameFields(CArchive& ar, bool withWrap);

 private:
  void DrawBorder(CViewServices* view, CDC& dc);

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
