#pragma once
// A ruler along the top (horizontal) or the left (vertical) of the active
// view: the page in millimetres at the view's zoom, the printable area or the
// selected object in window colour and the rest of the page in shadow, and a
// one-pixel mark that follows the mouse, inverted in and out outside painting.

#include <vector>

#include "platform/LogFont.h"
#include "platform/Wnd.h"

class COFrame;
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

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  LRESULT OnMoveCursorPos(WPARAM wParam, LPARAM lParam);
  LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
  LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Draw(CDC& dc);
  void DrawCornerBox(CDC& dc);
  void DrawPageBand(CDC& dc, int pageLengthPx);
  void DrawScale(CDC& dc);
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
  int m_nBandMode = kLabels;
  int m_nCursorMark = 0;
  CPoint m_ptPress;
  COFrame* m_pFrame = nullptr;
  CTableView* m_pView = nullptr;
};
