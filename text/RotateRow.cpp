/*
 * Shows one row of text along a turned line by moving upright runs, not by turning the letters.
 * Ending an edit cuts the row into single-character runs, and TurnedRunRect then gives each its
 * place, both for drawing and for the bounds. Run rectangles stay relative to the level box, and
 * the turned places are worked out anew when needed and not kept. Everything turns about the box
 * centre, so cutting the row keeps that centre fixed.
 */
#include "text/RotateRow.h"

#include <algorithm>

#include "base/Geometry.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "text/TurnedBox.h"

IMPLEMENT_SERIAL(CRotateRow, CSingleRowText, 2000)

namespace {
// Runs placed on the turned line lie anywhere around the box: their clip
// rectangle lets everything through.
constexpr int kUnclipped = 30000;
constexpr size_t kCellBytes = 2;
}  // namespace

CRotateRow::CRotateRow() = default;

// The view may be null, as it is in Clone; the box then starts without document data.
CRotateRow::CRotateRow(CViewServices* view, const CRect& rect)
    : CSingleRowText(view != nullptr ? view->GetDocData() : nullptr, rect) {}

CRotateRow::~CRotateRow() = default;

void CRotateRow::Serialize(CArchive& ar) {
  // The angle follows the box's record in both directions, so this order is part of the file
  // format.
  CheckSchema(ar, "a rotated row of an unknown schema");
  SerializeBox(ar);
  if (ar.IsStoring()) {
    ar << int32_t(m_nAngle);
  } else {
    int32_t angle = 0;
    ar >> angle;
    m_nAngle = angle;
  }
}

std::unique_ptr<CBasicObj> CRotateRow::Clone() const {
  auto copy = std::make_unique<CRotateRow>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CRotateRow::CopyFrom(const CBasicObj& source) {
  CSingleRowText::CopyFrom(source);
  // A source of another class leaves the angle as it is.
  if (const auto* row = DynamicDowncast<CRotateRow>(&source)) m_nAngle = row->m_nAngle;
}

// ---- drawing and bounds ----

CRect CRotateRow::TurnedRunRect(const CRect& runRect) const {
  CRect r = runRect;
  // The shift comes first, since the centre is in parent coordinates. In a box from (100, 100) to
  // (300, 140), a 20 by 20 run at (0, 10) moves to (100, 110); half a turn about (200, 120) puts
  // its corner at (300, 130), and it reaches to (320, 150).
  r.OffsetRect(m_rect.left, m_rect.top);
  const CPoint corner = RotatePoint(r.TopLeft(), m_rect.CenterPoint(), PositiveTurn(m_nAngle));
  return {corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()};
}

void CRotateRow::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  if ((view->IsPrintPreview() || dc->IsPrinting()) && IsNoPrint()) return;
  if (IsActive() || IsShownLevel()) {
    CTextFrame::Draw(view, dc);
    return;
  }
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  if (CTextRow* row = GetFirstRow()) {
    for (const auto& run : row->Runs()) {
      // The run draws itself at its own rectangle, so that is replaced for the call and then put
      // back. Left turned, it would be turned again at the next drawing.
      const CRect kept = run->GetRect();
      const CRect placed = TurnedRunRect(kept);
      run->SetRectDirect(placed.left, placed.top, placed.right, placed.bottom);
      run->SetClipRect(CRect(0, 0, kUnclipped, kUnclipped));
      run->Draw(view, dc);
      run->SetRectDirect(kept.left, kept.top, kept.right, kept.bottom);
    }
  }
  dc->SelectObject(oldBrush);
  dc->SetBkMode(oldMode);
  CBasicObj::Draw(view, dc);
}

CRect CRotateRow::GetBoundRect() const {
  const CTextRow* row = GetFirstRow();
  if (row == nullptr || row->GetRunCount() == 0) return {0, 10, 0, 10};
  // Starting from the first run, not from an empty rectangle, keeps the point (0, 0) out of the
  // bounds.
  CRect bound = TurnedRunRect(row->GetSentence(0)->GetRect());
  for (const auto& run : row->Runs()) {
    const CRect r = TurnedRunRect(run->GetRect());
    bound.left = std::min(bound.left, r.left);
    bound.top = std::min(bound.top, r.top);
    bound.right = std::max(bound.right, r.right);
    bound.bottom = std::max(bound.bottom, r.bottom);
  }
  return bound;
}

// ---- handles and feedback ----

CPoint CRotateRow::GetHandlePoint(CViewServices*, int handle, bool& visible) const {
  return TurnedBoxHandle(m_rect, m_nAngle, handle, CanRotate() && !IsActive(), visible);
}

int CRotateRow::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  // Goes straight to the basic object's test, passing over that of the text classes in between.
  return RotationHandleOnly(CBasicObj::HitTest(view, point, handleFlag));
}

void CRotateRow::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  CRect moved = m_rect;
  moved.OffsetRect(dx, dy);
  DrawTurnedOutline(view, moved, m_nAngle);
}

// ---- editing ----

void CRotateRow::EndEdit(CViewServices* view) {
  CSingleRowText::EndEdit(view);
  // Comes after the base has ended the edit, so the final text is cut; the repaint then covers the
  // new places.
  SplitIntoCells(view);
  InvalidateSelfOrParent(view, false);
}

void CRotateRow::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (IsActive()) {
    CSingleRowText::OnLButtonDblClk(view, flags, point);
    if (view != nullptr) view->InvalidateObject(this, 0);
    return;
  }
  // The turned text and the unturned box it becomes both change.
  InvalidateRect(view, CRect(0, 0, m_rect.Width(), m_rect.Height()));
  // The bounds are in parent coordinates, while InvalidateRect is given box-relative ones, hence
  // the shift by the top-left.
  CRect turned = GetBoundRect();
  turned.OffsetRect(-m_rect.left, -m_rect.top);
  InvalidateRect(view, turned);
  // A click on turned text may lie outside the level box, so the centre is passed on instead.
  CSingleRowText::OnLButtonDblClk(view, flags, m_rect.CenterPoint());
}

void CRotateRow::SplitIntoCells(CViewServices* view) {
  if (GetRowCount() == 0) return;
  // Lays the row out first so that its width and height are current when the box is fitted to
  // them.
  ArrangeRows(view, true, 0);
  CTextRow* row = GetFirstRow();
  const int w = row->GetRect().Width();
  const int h = row->GetRect().Height();
  const CPoint centre = m_rect.CenterPoint();
  // With the centre at (200, 120), a row of 80 by 20 gives a box from (160, 110) to (240, 130).
  // Keeping the centre keeps the turned line where it was.
  m_rect.SetRect(centre.x - w / 2, centre.y - h / 2, centre.x + w / 2, centre.y + h / 2);
  row->SetRectDirect(0, 0, w, h);

  // A paragraph mark at the front goes with the first character; a first run
  // holding only the mark is kept until a character takes the mark over.
  std::string mark;
  std::unique_ptr<CSentence> markOnly;
  // Puts a waiting mark-only run back as it was. Called before an embedded object, which cannot
  // take the mark over, and after the last run, so a row with nothing but a mark keeps its run.
  auto keepMarkAlone = [&] {
    if (markOnly) row->AppendRun(std::move(markOnly));
    mark.clear();
  };
  bool firstRun = true;
  // Empties the row and then refills it in the same order.
  for (std::unique_ptr<CSentence>& run : row->TakeRunsFrom(0)) {
    const std::string& text = run->GetSenText();
    const bool opensWithMark = firstRun && run->IsParagraphMark();
    firstRun = false;
    // An embedded object cannot be cut: its run moves over whole.
    if (run->GetInlineObject() != nullptr) {
      keepMarkAlone();
      row->AppendRun(std::move(run));
      continue;
    }
    size_t i = 0;
    if (opensWithMark) {
      mark = text.substr(0, kCellBytes);
      i = kCellBytes;
      if (text.size() <= kCellBytes) {
        markOnly = std::move(run);
        continue;
      }
    }
    for (; i < text.size(); i += kCellBytes) {
      // A mark followed by "AB" in cells gives a first run of four bytes, the mark with A, and a
      // second of two bytes with B. A mark taken over from a run of its own gets the format of the
      // character's run, and the old run is dropped.
      row->AppendRun(std::make_unique<CSentence>(nullptr, row, CRect(), mark + text.substr(i, kCellBytes),
                                                 run->Format()));
      mark.clear();
      markOnly.reset();
    }
  }
  keepMarkAlone();
  // The new runs were made with empty rectangles; this layout gives them the places that drawing
  // turns.
  ArrangeRows(view, true, 0);
}
