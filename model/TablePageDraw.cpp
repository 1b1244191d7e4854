// Drawing a page: the paper with its background and watermark, then the
// layers in their fixed order.

#include <algorithm>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "base/FontSize.h"
#include "base/SolidShapes.h"
#include "platform/DC.h"

namespace {
// COLORREF keeps blue in its high byte, so this is a dark blue, not a red.
constexpr COLORREF kCurrentPageColor = 0xA00000;
constexpr COLORREF kMarginMarkColor = 0xC0C0C0;
constexpr int kMarginMarkArm = 60;  // 0.1 mm

// The render set lets an unselected object through when drawing is limited to the selection; it is
// searched linearly, and only for objects that are not selected.
bool IsSelectedOrRendered(CViewServices* view, CBasicObj* obj) {
  if (view->IsObjectSelected(obj)) return true;
  const auto& set = view->RenderSet();
  return std::find(set.begin(), set.end(), obj) != set.end();
}
}  // namespace

void CTablePage::DrawPage(CViewServices* view, CDC& dc) {
  // A printer gets nothing from here: Print paints the background and watermark through
  // DrawPrintBackground.
  if (dc.IsPrinting() || m_pWorkForm == nullptr) return;
  const CWorkForm& sheet = *m_pWorkForm;
  const SPageDrawOptions& options = view->PageDrawOptions();
  const CSize size = sheet.GetPageSize();
  const CRect paper = view->RectToPixels(CRect(0, 0, size.cx, size.cy));
  const bool current = view->GetCurrentPage() == this;
  if (options.pageFrame) {
    // With a page frame the paper stays white unless backgrounds are switched on; without a frame
    // the sheet's own colour is used whatever that option says.
    dc.FillSolidRect(paper, options.showBackgrounds ? sheet.GetBackgroundColor() : RGB(255, 255, 255));
    const CPen frame = current ? CPen(PS_SOLID, 2, kCurrentPageColor) : CPen(PS_SOLID, 1, RGB(0, 0, 0));
    const CPen oldPen = dc.SelectObject(frame);
    // Rectangle fills its inside with the selected brush, so a null brush is needed to keep the
    // paper colour just laid down.
    const CBrush oldBrush = dc.SelectObject(CBrush::Null());
    dc.Rectangle(paper);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  } else {
    dc.FillSolidRect(paper, sheet.GetBackgroundColor());
  }
  CBasicObj* background = sheet.GetBackground();
  if (background != nullptr && (!options.pageFrame || options.showBackgrounds)) background->Draw(view, &dc);
  DrawWatermark(view, dc);
  const COLORREF shadow = current && options.pageFrame ? kCurrentPageColor : RGB(0, 0, 0);
  FillRegionRect(dc, paper, shadow);

  const bool anyMargin = sheet.GetPageSetup().margins != SPageMargins{0, 0, 0, 0};
  if (!anyMargin || !sheet.GetShowMargins()) return;
  const CRect print = sheet.GetPrintRect();
  const int arm = kMarginMarkArm;
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, kMarginMarkColor));
  // Each corner mark runs outwards from the printable rectangle's corner.
  const struct { int x, y, dx, dy; } corners[] = {
      {print.left, print.top, -arm, -arm},
      {print.right, print.top, arm, -arm},
      {print.left, print.bottom, -arm, arm},
      {print.right, print.bottom, arm, arm},
  };
  for (const auto& c : corners) {
    const CPoint corner = view->PointToPixels(CPoint(c.x, c.y));
    const CPoint alongX = view->PointToPixels(CPoint(c.x + c.dx, c.y));
    const CPoint alongY = view->PointToPixels(CPoint(c.x, c.y + c.dy));
    // One stroke runs from the end of one arm through the corner to the end of the other. A top
    // left corner at (250, 250) gives (190, 250), (250, 250), (250, 190) in 0.1 mm.
    dc.MoveTo(alongX);
    dc.LineTo(corner);
    dc.LineTo(alongY);
  }
  dc.SelectObject(oldPen);
}

void CTablePage::DrawWatermark(CViewServices* view, CDC& dc) const {
  if (m_pWorkForm == nullptr || m_pWorkForm->GetWatermark().text.empty()) return;
  const SWatermark& watermark = m_pWorkForm->GetWatermark();
  const bool rising = watermark.direction == 0;
  // Adding 5 rounds to the nearest ten: 724 gives 72, 725 gives 73.
  const int heightPx = view->ScaleToPixels((watermark.size + 5) / 10);
  const BYTE charSet = IsSingleByteFace(watermark.font) ? DEFAULT_CHARSET : GB2312_CHARSET;
  const CFont font = CFont::Create(-heightPx, 0, rising ? 450 : 0, rising ? 450 : 0, FW_NORMAL, 0, 0, 0, charSet,
                                   watermark.font);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(watermark.color);
  const CFont oldFont = dc.SelectObject(font);
  // The extent depends on the selected font and ignores its rotation, so this is the size of the
  // text lying flat.
  const CSize extent = dc.GetTextExtent(watermark.text);
  int cx = extent.cx;
  int e = extent.cy / 2;
  // Text at 45 degrees rises by its length times 0.707, and half of that rise belongs below the
  // middle. A flat extent of 1000 by 100 gives e = 50 - 353 = -303, so the text starts 303 pixels
  // under the paper's middle.
  if (rising) {
    e = e - (cx * 1414 / 2000) / 2;
    cx = cx + e / 2;
  }
  const CSize size = m_pWorkForm->GetPageSize();
  const CSize paper(view->ScaleToPixels(size.cx), view->ScaleToPixels(size.cy));
  dc.TextOut(paper.cx / 2 - cx / 2, paper.cy / 2 - e, watermark.text);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

void CTablePage::Draw(CViewServices* view, CDC* dc) {
  if (dc == nullptr) return;
  const CSize pageSize = m_pWorkForm != nullptr ? m_pWorkForm->GetPageSize() : CSize(m_rect.Width(), m_rect.Height());
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(view->RectToPixels(CRect(0, 0, pageSize.cx, pageSize.cy)));
  const SPageDrawOptions& options = view->PageDrawOptions();
  // On screen the selection limit counts only with selectionOnlyAlways; when printing,
  // selectionOnly is enough.
  const bool onlySelection = options.selectionOnly && (dc->IsPrinting() || options.selectionOnlyAlways);
  auto drawLayer = [&](int aboveText) {
    for (const auto& obj : m_objects) {
      // IsAboveText is compared as a number, so it must return exactly 0 or 1; an object giving
      // another value would land in neither layer.
      if (obj->IsAboveText() != aboveText) continue;
      if (onlySelection && !IsSelectedOrRendered(view, obj.get())) continue;
      if (!dc->IsPrinting() && !obj->IsVisibleIn(view, *dc)) continue;
      obj->Draw(view, dc);
    }
  };
  if (!onlySelection && m_pWorkForm != nullptr) {
    for (CBasicObj* band : {m_pWorkForm->GetFooter(), m_pWorkForm->GetHeader()}) {
      if (band == nullptr) continue;
      // Header and footer belong to the work form, not to the page, so each must be told which
      // page it stands on before it draws.
      band->SetPage(this);
      band->Draw(view, dc);
    }
  }
  if (!onlySelection && m_pPageNumberFrame) m_pPageNumberFrame->Draw(view, dc);
  drawLayer(0);
  for (const auto& column : m_columns) column->Draw(view, dc);
  drawLayer(1);
  dc->RestoreDC(saved);
}

void CTablePage::Invalidate(CViewServices* view, int) {
  if (view == nullptr || !view->HasWindow()) return;
  const CSize size = m_pWorkForm != nullptr ? m_pWorkForm->GetPageSize() : CSize(m_rect.Width(), m_rect.Height());
  CRect rect = view->LayoutToClientRect(
      view->PageToLayoutRect(view->RectToPixels(CRect(0, 0, size.cx, size.cy)), this));
  // Grown by 5 mm, but at least 10 pixels at small zooms, so that lines standing on the paper's
  // edge are repainted too.
  const int grow = std::max(view->ScaleToPixels(50), 10);
  rect.InflateRect(grow, grow);
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&rect, false);
}
