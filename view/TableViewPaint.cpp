// Painting: the pages' bodies first, then their objects, then the text
// selection; double-buffered when the grid moved, and the background only
// where no page lies; and a print job's page at the print scale.

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/ImageDC.h"
#include "platform/PrintInfo.h"
#include "platform/SystemMetrics.h"
#include "text/TextTool.h"
#include "view/PrintSettings.h"
#include "view/TableView.h"

void CTableView::OnPrepareDC(CDC* dc) {
  if (!m_bScrollSizesSet) return;
  // Logical coordinates are layout coordinates.
  dc->SetViewportOrg(m_ptLayoutOrigin);
}

void CTableView::OnDraw(CDC* dc) {
  if (m_pWorkForm == nullptr || IsPrinting()) return;
  if (!HasInvalidAreas()) {
    DrawContent(*dc);
    return;
  }
  CRect clip;
  dc->GetClipBox(&clip);
  if (!clip.IsRectEmpty()) {
    CImageDC buffer(clip.Width(), clip.Height(), GetSysColor(COLOR_BTNSHADOW), m_nResolution);
    buffer.SetViewportOrg(-clip.left, -clip.top);
    DrawContent(buffer);
    buffer.SetViewportOrg(0, 0);
    dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &buffer, 0, 0, SRCCOPY);
  }
  SetHasInvalidAreas(false);
}

void CTableView::DrawContent(CDC& dc) {
  CRect clip;
  dc.GetClipBox(&clip);
  const CPoint base = dc.GetViewportOrg();
  std::vector<CTablePage*> shown;
  for (CTablePage* page : m_visiblePages)
    if (CRect meet; meet.IntersectRect(CRect(GetPageOrigin(page), m_pageSize), clip)) shown.push_back(page);
  for (CTablePage* page : shown) {
    const CPoint origin = GetPageOrigin(page);
    dc.SetViewportOrg(base.x + origin.x, base.y + origin.y);
    page->DrawPage(this, dc);
    page->DrawOverlay(this, dc);
  }
  // Objects draw relative to the current page.
  CTablePage* const current = m_pPage;
  for (CTablePage* page : shown) {
    const CPoint origin = GetPageOrigin(page);
    dc.SetViewportOrg(base.x + origin.x, base.y + origin.y);
    m_pPage = page;
    page->Draw(this, &dc);
  }
  m_pPage = current;
  dc.SetViewportOrg(base);
  if (!IsPrintPreview()) {
    if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->HasSelection()) first->PaintSelection(this, dc);
    if (IsTextMode()) {
      auto* tool = static_cast<CTextTool*>(GetTextTool());
      if (tool->HasNonEmptySelection(this)) tool->InvalidateSelection(this, &dc);
    }
  }
}

bool CTableView::OnEraseBkgnd(CDC* dc) {
  CRect clip;
  dc->GetClipBox(&clip);
  if (clip.IsRectEmpty()) return true;
  CRgn pages;
  for (CTablePage* page : m_visiblePages) {
    const CRect placed = LayoutToClientRect(CRect(GetPageOrigin(page), m_pageSize));
    pages.CombineRgn(pages, CRgn::FromRect(placed), RGN_OR);
  }
  CRgn background;
  background.CombineRgn(CRgn::FromRect(clip), pages, RGN_DIFF);
  dc->FillRgn(background, CBrush(GetSysColor(COLOR_BTNSHADOW)));
  return true;
}

void CTableView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (m_pWorkForm == nullptr) return;
  CTablePage* const current = m_pPage;
  const int zoom = m_nZoom;
  CTablePage* page = PrintSettings().bigPage ? current : m_pWorkForm->GetPage(info->m_nCurPage - 1);
  if (page == nullptr) return;
  m_pPage = page;
  m_nZoom = PrintSettings().scale;
  page->Print(this, *dc);
  m_nZoom = zoom;
  m_pPage = current;
}
