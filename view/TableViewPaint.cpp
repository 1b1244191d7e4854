// Painting: the pages' bodies first, then their objects, then the text
// selection; double-buffered when the grid moved, and the background only
// where no page lies; a print job's page at the print scale; pictures of
// objects for the clipboard.

#include <algorithm>
#include <cmath>

#include "model/ObjectList.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/PrintInfo.h"
#include "platform/SystemMetrics.h"
#include "text/TextTool.h"
#include "view/PrintSettings.h"
#include "view/TableView.h"

void CTableView::OnPrepareDC(CDC* dc) {
  // Until UpdateScrollSizes has run with a window, the DC keeps the origin it came with.
  if (!m_bScrollSizesSet) return;
  // Logical coordinates are layout coordinates.
  dc->SetViewportOrg(m_ptLayoutOrigin);
}

void CTableView::OnDraw(CDC* dc) {
  // A print job draws through OnPrint, so nothing is painted here while one is running.
  if (m_pWorkForm == nullptr || IsPrinting()) return;
  if (!HasInvalidAreas()) {
    DrawContent(*dc);
    return;
  }
  CRect clip;
  dc->GetClipBox(&clip);
  if (!clip.IsRectEmpty()) {
    CImageDC buffer(clip.Width(), clip.Height(), GetSysColor(COLOR_BTNSHADOW), m_nResolution);
    // Shifts the clip's top left corner to the buffer's (0, 0): with a clip starting at (40, 200),
    // that point lands on the first buffer pixel. The origin is reset before the copy, which reads
    // from (0, 0).
    buffer.SetViewportOrg(-clip.left, -clip.top);
    DrawContent(buffer);
    buffer.SetViewportOrg(0, 0);
    dc->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &buffer, 0, 0, SRCCOPY);
  }
  // Cleared even when the clip was empty, so the next paint goes direct unless a scroll or layout
  // sets the flag again.
  SetHasInvalidAreas(false);
}

void CTableView::DrawContent(CDC& dc) {
  CRect clip;
  dc.GetClipBox(&clip);
  const CPoint base = dc.GetViewportOrg();
  std::vector<CTablePage*> shown;
  // Both rectangles are in layout coordinates, so pages outside the area to repaint are left out
  // of both passes.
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
    // The view's current page is borrowed for the drawing and must be put back afterwards, or
    // painting would change which page is being edited.
    m_pPage = page;
    page->Draw(this, &dc);
  }
  m_pPage = current;
  // The selection is painted in layout coordinates again, so the last page's shift has to be
  // undone first.
  dc.SetViewportOrg(base);
  if (!IsPrintPreview()) {
    if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->HasSelection()) first->PaintSelection(this, dc);
    if (IsTextMode()) {
      auto* tool = static_cast<CTextTool*>(GetTextTool());
      if (tool->HasNonEmptySelection(this)) tool->InvalidateSelection(this, &dc);
    }
  }
}

// Returning true tells Windows that the background is done, also for an empty clip, so that no
// default erasing follows.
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

// Page and zoom are swapped only for the call to Print and then restored. The grid's layout is not
// recomputed, so the view on screen keeps its offsets and page sizes. With bigPage set, the
// current page is printed whatever number the job asks for.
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

// ---- pictures of objects ----

std::unique_ptr<CDib> CTableView::RenderObjectsToBitmap(const std::vector<CBasicObj*>& objects, int percent) {
  // A percent of 0 can come from RenderObjectsToSize when the target is tiny; it gives no picture.
  if (objects.empty() || percent <= 0) return nullptr;
  const CRect bounds = GetObjectsBounds(objects);
  if (bounds.IsRectEmpty()) return nullptr;
  const int mode = m_nZoomMode, zoom = m_nZoom;
  constexpr int kPercentMode = 1;
  SetZoomState(kPercentMode, percent);
  CRect px = RectToPixels(bounds);
  // Reads px by reference, so each call counts the pixels of the latest zoom. The product is taken
  // in 64 bits, as it can outgrow an int before the limit is applied.
  const auto pixels = [&] { return uint64_t(px.Width() + 1) * uint64_t(px.Height() + 1); };
  // Pixels grow with the square of the zoom; step down to what the limit takes.
  for (int fit = percent; pixels() > CDib::kMaxPixels && fit > 1;) {
    fit = std::max(1, int(fit * std::sqrt(double(CDib::kMaxPixels) / double(pixels()))) - 1);
    SetZoomState(kPercentMode, fit);
    px = RectToPixels(bounds);
  }
  std::unique_ptr<CDib> picture;
  // Still false if even 1 percent is too large; the result is then null, but the zoom is restored
  // all the same.
  if (pixels() <= CDib::kMaxPixels) {
    CImageDC dc(px.Width() + 1, px.Height() + 1, GetSysColor(COLOR_WINDOW), m_nResolution);
    // The objects stay where they are: the picture's origin moves to them.
    dc.SetViewportOrg(-px.left, -px.top);
    // Drawn as unselected: the picture shows the objects, not their handles.
    std::vector<CBasicObj*> selected;
    selected.swap(Selection());
    for (CBasicObj* obj : objects) obj->Draw(this, &dc);
    selected.swap(Selection());
    picture = std::make_unique<CDib>(dc.ToDib());
  }
  SetZoomState(mode, zoom);
  return picture;
}

// Renders twice: once at 100 percent to learn the natural size in pixels, then at the percent that
// fits. The division rounds down, so 300 pixels into 100 gives 33 percent.
std::unique_ptr<CDib> CTableView::RenderObjectsToSize(const std::vector<CBasicObj*>& objects, int widthPx,
                                                      int heightPx) {
  std::unique_ptr<CDib> natural = RenderObjectsToBitmap(objects, 100);
  if (natural == nullptr || natural->Width() <= 0 || natural->Height() <= 0) return nullptr;
  const int percent = std::min(widthPx * 100 / natural->Width(), heightPx * 100 / natural->Height());
  return RenderObjectsToBitmap(objects, percent);
}

// True only if a picture was made, the clipboard opened and the data was accepted. Once opened,
// the clipboard is closed whether or not the data was placed.
bool CTableView::CopyBitmapToClipboard(const std::vector<CBasicObj*>& objects) {
  const std::unique_ptr<CDib> picture = RenderObjectsToBitmap(objects, 100);
  if (picture == nullptr || !OpenClipboard()) return false;
  const std::vector<uint8_t> packed = picture->WritePacked();
  const bool placed =
      SetClipboardData(CF_DIB, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  CloseClipboard();
  return placed;
}
