#pragma once
// The straight line: a document object with a pen and no fill. Its rectangle
// holds the two end points, (left, top) the start and (right, bottom) the end,
// and is never normalised, since the end marks and the handles rely on the
// order. Table cells keep plain lines as their diagonal lines.

#include <memory>

#include "base/LineStyles.h"
#include "model/BasicObj.h"
#include "model/ObjectMemory.h"

class CVexelData;

class CLine : public CBasicObj {
  DECLARE_SERIAL(CLine)
 public:
  VEXEL_OBJECT_MEMORY
  static constexpr int kSchema = 2001;
  // Without the wrap block.
  static constexpr int kOldSchema = 2000;
  static constexpr int kDefaultWidth = 2;

  CLine() = default;
  CLine(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CLine() override;

  // Always the newer record; a record of another schema fails the load.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The base part, style, colour and width.
  void CopyFrom(const CBasicObj& source) override;

  // The rectangle of the two points, at least one unit wide and high.
  CRect GetBoundRect() const override;
  // A line keeps its points as they are: no normalisation.
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  // A line inside a table cell stays where the cell holds it.
  void MoveBy(CViewServices* view, int dx, int dy) override;
  // Nothing when printing a no-print line; black in monochrome print.
  void Draw(CViewServices* view, CDC* dc) override;
  bool IsLine() const override { return true; }

  // The setters repaint; a style change resets the width to the style's own.
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int which) const override;
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int which) const override;
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int which) const override;

  // The width a line of that style starts with.
  static int DefaultWidthOf(int style);

  // Start, end and length in millimetres.
  std::string GetStatusText() const override;
  void AddMenuItems(CMenuData& menu) override;
  // Position, appearance and other pages; an arrow line takes its marks.
  void ShowProperties(CViewServices* view) override;
  // The end points from a "ReportLine" element, the reader's current child.
  void ImportReportXml(CXmlDocument& xml);
  // ---- editing by the mouse ----
  // A 1 x 1 rectangle is a point within 3 pixels of the line; any other
  // rectangle must hold one of the end points.
  bool IntersectsRect(CViewServices* view, const CRect& rect) override;
  // Handles 1 (start) and 5 (end) only, set 6 pixels inwards in a cell so
  // that they stay inside it.
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  // Moves the end points that the handle names, keeping their order.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  // A line inside a table cell draws no move feedback: it does not move.
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;
  // Where the end goes when its handle is dragged to the point.
  CPoint EndUnderHandle(CViewServices* view, int handle, CPoint point) const;

 protected:
  bool IsInTableCell() const { return m_pParent != nullptr && m_pParent->IsTableCell(); }
  void Repaint(CViewServices* view);
  // The oldest layout: the base part and the pen, which every newer one
  // begins with.
  void SerializeV2000(CArchive& ar);

  int m_nLineStyle = kLineSolid;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = kDefaultWidth;
};
