#pragma once
// A ruler along the top (horizontal) or the left (vertical) of the active
// view: the page in millimetres at the view's zoom, the printable area or the
// selected object in window colour and the rest of the page in shadow, and a
// one-pixel mark that follows the mouse, inverted in and out outside painting.
// While the selected table has selected cells the ruler can show one box per
// column (horizontal) or row (vertical); pressing and dragging over the boxes
// selects whole columns or rows (RulerBarTableBand.cpp).

#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/Wnd.h"

class CBasicObj;
class COFrame;
class CTableFrame;
class CTableView;

class CRulerBar : public CWnd {
 public:
  enum Direction { kHorizontal = 1, kVertical = 2 };
  enum BandMode { kScale = 0, kLabels = 1, kTableHeader = 2 };
  enum Unit { kMillimetres = 0, kCentimetres = 1, kInches = 2, kPoints = 3 };

  explicit CRulerBar(int direction);

  // Creates the ruler as a child of the frame (hidden unless `style` has
  // WS_VISIBLE); the thickness, 0 on failure.
  int Create(COFrame* frame, DWORD style, UINT id);
  int GetDirection() const { return m_nDirection; }
  bool IsHorizontal() const { return m_nDirection == kHorizontal; }
  // The height of a horizontal ruler, the width of a vertical one.
  int GetThickness() const { return m_nThickness; }
  // A horizontal ruler starts its drawing right of the vertical one.
  void SetNeighbourThickness(int px) { m_nNeighbourThickness = px; }

  // Stores a non-empty changed rectangle (0.1 mm, page relative) and the
  // table-band state; repaints when something changed or `force` is set.
  void SetObjectRect(const CRect& rect, bool tableBand, bool force);
  const CRect& GetObjectRect() const { return m_rcObject; }
  bool HasTableBand() const { return m_bTableBand; }
  // Reads the active view's selection (idle time, initial update).
  void OnUpdateCmdUI(COFrame* frame, bool disable);

  // The view's measures along this ruler: page length (0.1 mm), zoom, the
  // page edge in view client pixels and the view's client span in ruler
  // pixels. True (and repainted) when something changed.
  bool SetViewMeasures(int pageLength, int zoom, int pageOriginPx, int spanStart, int spanEnd);
  int GetZoom() const { return m_nZoom; }
  // The page's edge along the ruler, in ruler client pixels.
  int GetPageEdge() const { return m_nPageOrigin + m_nSpanStart; }
  int GetBandMode() const { return m_nBandMode; }
  void SetBandMode(int mode) { m_nBandMode = mode; }
  int GetCursorMark() const { return m_nCursorMark; }
  // Inverts the old mark away and the new one in (a screen point).
  void MoveCursorMark(CPoint screen);

  // One scale position: pixels from the page edge; a number or a tick.
  struct STick {
    int posPx;
    bool labelled;
    int number;
    friend bool operator==(const STick&, const STick&) = default;
  };
  // The scale along the page for the unit, at the stored zoom and resolution.
  std::vector<STick> ScaleTicks(int unit = kMillimetres) const;
  int DocToPixels(int v) const;
  int PixelsToDoc(int px) const;

  // The table's selected cells: smallest and largest row and column.
  struct SCellRange {
    int topRow = 0;
    int leftCol = 0;
    int bottomRow = 0;
    int rightCol = 0;
    friend bool operator==(const SCellRange&, const SCellRange&) = default;
  };
  // The range as the last idle update found it.
  const SCellRange& GetSelectedRange() const { return m_selRange; }
  static SCellRange SelectedRange(const CTableFrame& table);
  // One box of the table band: its extent in pixels from the page edge along
  // the ruler, its label and whether it lies in the selected range.
  struct SBandBox {
    int fromPx;
    int toPx;
    std::string label;
    bool selected;
    friend bool operator==(const SBandBox&, const SBandBox&) = default;
  };
  // The boxes in order: before the selected range, the range, after it; the
  // vertical ruler keeps only those inside the view's span.
  std::vector<SBandBox> BandBoxes(const CTableFrame& table) const;
  // The selected table while the band is on, else null.
  CTableFrame* GetBandTable();
  // Where an object's rectangle lies on its page: inside text it is relative
  // to the objects enclosing it.
  static CPoint EnclosingOrigin(const CBasicObj& obj);
  // The table's top-left corner on its page.
  static CPoint TableOrigin(const CTableFrame& table);

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  LRESULT OnMoveCursorPos(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
  LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC& dc);
  void DrawCornerBox(CDC& dc);
  // Without `boxes` the object extent is in window colour.
  void DrawPageBand(CDC& dc, int pageLengthPx, bool boxes);
  void DrawScale(CDC& dc);
  void DrawTableBand(CDC& dc, const CTableFrame& table);
  enum class Edge { kRaised, kPressed };
  // A one-pixel 3-D frame just inside the rectangle.
  static void DrawEdge(CDC& dc, const CRect& rc, Edge edge);
  // The square at the start of the ruler that selects the whole table.
  CRect CornerBox() const;
  // The table being edited under the first selection, else null.
  CTableFrame* GetEditedTable();
  // A ruler point in 0.1 mm along the ruler, relative to the table.
  int PointToTable(CPoint point, const CTableFrame& table) const;
  void SelectBandLine(CTableFrame& table, CPoint point, bool keep);
  void SelectDraggedLines(CTableFrame& table, CPoint point);
  // The band is shown in modes 1 and 2; mode 0 keeps the scale.
  bool ShowsBandBoxes() const { return m_bTableBand && m_nBandMode != kScale; }
  // The mark's line with the halftone brush; drawn twice it is gone.
  void InvertMark(CDC& dc);
  void MeasureFont();

  int m_nDirection;
  CFont m_smallFont;
  CFont m_largeFont;
  int m_nResolution = 96;
  int m_nVerticalResolution = 96;
  int m_nThickness = 0;
  int m_nFontHeight = 0;
  int m_nWidestChar = 0;
  int m_nNeighbourThickness = 0;
  int m_nDepth = 0;
  int m_nUnit = kMillimetres;
  int m_nZoom = 100;
  int m_nPageLength = 0;
  int m_nPageOrigin = 0;
  int m_nSpanStart = 0;
  int m_nSpanEnd = 0;
  CRect m_rcObject;
  bool m_bTableBand = false;
  SCellRange m_selRange;
  int m_nBandMode = kLabels;
  int m_nCursorMark = -1;  // none until the mouse first moves over the view
  CPoint m_ptPress;
  COFrame* m_pFrame = nullptr;
  CTableView* m_pView = nullptr;
};
