// Printing a page (tiled, mirrored or plain) and rendering it into bitmaps.

#include <algorithm>
#include <cmath>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

namespace {
constexpr int kMirrorPrintFailed = 41575;  // "反片打印失败!"
constexpr int kScreenDpi = 96;
constexpr int kCropMarkLength = 15;  // 0.1 mm
constexpr COLORREF kWindowColor = RGB(255, 255, 255);

// Whole cells across the sheet; a last cell that would fit for 90 per cent
// still counts, since printers' margins eat only a sliver of it.
int TileCount(int sheetPx, int cellPx) {
  // A 1000 pixel sheet with 340 pixel cells holds 2 and leaves 320, more than 90 per cent of a
  // cell, so 3 are counted; with 350 pixel cells the rest is 300 and it stays at 2. The cell must
  // be larger than zero. A cell wider than the sheet still counts once.
  int count = sheetPx / cellPx;
  if ((sheetPx % cellPx) * 10 >= cellPx * 9) ++count;
  return std::max(count, 1);
}

// "MirrorFactor" sharpens the mirrored picture: tenths of the view zoom,
// between once and twice the zoom.
int MirrorZoom(int viewZoom) {
  // The default of 15 turns a zoom of 100 into 150; a setting of 5 is raised to 1.0 and one of 30
  // is cut to 2.0.
  const double factor = std::clamp(GetSettingInt("MirrorFactor", 15) * 0.1, 1.0, 2.0);
  return int(std::lround(factor * viewZoom));
}

// The view's zoom, resolution and printing flag, put back on leaving.
class CViewStateKeeper {
 public:
  // Must be created before the view is changed, since it remembers what it finds.
  explicit CViewStateKeeper(CViewServices& view)
      : m_view(view),
        m_zoomMode(view.GetZoomMode()),
        m_zoom(view.GetZoom()),
        m_dpi(view.GetResolution()),
        m_dpiX(view.GetResolutionX()),
        m_printing(view.IsPrinting()) {}
  ~CViewStateKeeper() {
    m_view.SetZoomState(m_zoomMode, m_zoom);
    m_view.SetResolution(m_dpi, m_dpiX);
    m_view.SetPrinting(m_printing);
  }
  CViewStateKeeper(const CViewStateKeeper&) = delete;
  CViewStateKeeper& operator=(const CViewStateKeeper&) = delete;

 private:
  CViewServices& m_view;
  int m_zoomMode, m_zoom, m_dpi, m_dpiX;
  bool m_printing;
};
}  // namespace

CSize CTablePage::PaperSize() const {
  return m_pWorkForm != nullptr ? m_pWorkForm->GetPageSize() : CSize(m_rect.Width(), m_rect.Height());
}

void CTablePage::Print(CViewServices* view, CDC& dc) {
  if (view == nullptr) return;
  const SPageDrawOptions& options = view->PageDrawOptions();
  // Tiling is tested first because DrawTiles handles mirroring itself, with one picture for all
  // copies.
  if (options.tile) {
    DrawTiles(view, dc);
    return;
  }
  if (options.mirrorPrint) {
    // The picture brings its own background, so printBackgrounds is not asked on this path.
    const std::unique_ptr<CDib> dib = CreateBitmap(view, MirrorZoom(view->GetZoom()), true, true);
    if (!dib) {
      AfxMessageBox(kMirrorPrintFailed);
      return;
    }
    // By now CreateBitmap has put the view's zoom and resolution back, so the paper is scaled for
    // the printer and not for the bitmap.
    StretchOverPaper(view, dc, *dib);
    return;
  }
  if (options.printBackgrounds) DrawPrintBackground(view, dc);
  Draw(view, &dc);
}

void CTablePage::DrawTiles(CViewServices* view, CDC& dc) {
  if (view == nullptr) return;
  const SPageDrawOptions& options = view->PageDrawOptions();
  const CSize paper = PaperSize();
  const CSize paperPx(view->ScaleToPixels(paper.cx), view->ScaleToPixels(paper.cy));
  const CSize cellPx(view->ScaleToPixels(paper.cx + options.tileGapXMm * 10),
                     view->ScaleToPixels(paper.cy + options.tileGapYMm * 10));
  // Gaps are given in millimetres and paper in 0.1 mm, hence the factor of 10. A negative gap can
  // shrink the cell to nothing, and TileCount divides by it.
  if (cellPx.cx <= 0 || cellPx.cy <= 0) return;
  const CSize sheetPx(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  const int columns = TileCount(sheetPx.cx, cellPx.cx);
  const int rows = TileCount(sheetPx.cy, cellPx.cy);

  // Every copy shows the same picture: render it once.
  std::unique_ptr<CDib> mirrored;
  if (options.mirrorPrint) {
    mirrored = CreateBitmap(view, view->GetZoom() * 2, true, true);
    if (!mirrored) {
      AfxMessageBox(kMirrorPrintFailed);
      return;
    }
  }
  // The page sits in the middle of its cell, so that the gaps frame it evenly.
  const CPoint grid((sheetPx.cx - columns * cellPx.cx) / 2 + (cellPx.cx - paperPx.cx) / 2,
                    (sheetPx.cy - rows * cellPx.cy) / 2 + (cellPx.cy - paperPx.cy) / 2);
  // The grid may start left of the sheet when the last cell was rounded up: 3 cells of 340 on 1000
  // pixels start at -10, an equal overhang on both sides. A page 320 wide then adds 10 and begins
  // at 0.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The offset adds to the current origin, so each copy must undo its own or the next would be
      // shifted twice.
      const int saved = dc.SaveDC();
      dc.OffsetViewportOrg(grid.x + column * cellPx.cx, grid.y + row * cellPx.cy);
      if (options.cropMarks) DrawCropMarks(view, dc);
      if (mirrored) {
        StretchOverPaper(view, dc, *mirrored);
      } else {
        if (options.printBackgrounds) DrawPrintBackground(view, dc);
        Draw(view, &dc);
      }
      dc.RestoreDC(saved);
    }
  }
}

// Works in page coordinates from the origin, so DrawTiles has to move the origin to the copy
// first.
void CTablePage::DrawCropMarks(CViewServices* view, CDC& dc) const {
  const CSize paper = PaperSize();
  const int length = kCropMarkLength;
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  // Each mark runs outwards from its corner along both edges.
  const struct { int x, y, dx, dy; } corners[] = {
      {0, 0, -length, -length},
      {paper.cx, 0, length, -length},
      {0, paper.cy, -length, length},
      {paper.cx, paper.cy, length, length},
  };
  for (const auto& c : corners) {
    const CPoint corner = view->PointToPixels(CPoint(c.x, c.y));
    dc.MoveTo(view->PointToPixels(CPoint(c.x + c.dx, c.y)));
    dc.LineTo(corner);
    dc.LineTo(view->PointToPixels(CPoint(c.x, c.y + c.dy)));
  }
  dc.SelectObject(oldPen);
}

void CTablePage::StretchOverPaper(CViewServices* view, CDC& dc, const CDib& dib) const {
  const CSize paper = PaperSize();
  // The bitmap's pixel size follows its own zoom and 96 dpi, so it is stretched to the paper's
  // size on this device.
  dc.StretchDIBits(0, 0, view->ScaleToPixels(paper.cx), view->ScaleToPixels(paper.cy), 0, 0, dib.Width(),
                   dib.Height(), dib, SRCCOPY);
}

// Stands in for DrawPage, which draws nothing on a printer. Without a work form there is neither
// background nor watermark.
void CTablePage::DrawPrintBackground(CViewServices* view, CDC& dc) const {
  if (m_pWorkForm == nullptr) return;
  const CWorkForm& sheet = *m_pWorkForm;
  const CSize size = sheet.GetPageSize();
  dc.FillSolidRect(view->RectToPixels(CRect(0, 0, size.cx, size.cy)), sheet.GetBackgroundColor());
  if (CBasicObj* background = sheet.GetBackground()) background->Draw(view, &dc);
  DrawWatermark(view, dc);
}

// Renders the page off screen by lending the view another zoom, resolution and printing flag.
// Returns null for a missing view, a zoom of zero or less, or an empty bitmap; the keeper restores
// the view on each way out.
std::unique_ptr<CDib> CTablePage::CreateBitmap(CViewServices* view, int zoom, bool mirror, bool print) {
  if (view == nullptr || zoom <= 0) return nullptr;
  CViewStateKeeper keep(*view);
  view->SetZoomState(view->GetZoomMode(), zoom);
  view->SetResolution(kScreenDpi, kScreenDpi);
  view->SetPrinting(print);
  const CSize paper = PaperSize();
  // Measured only after zoom and resolution are set, because ScaleToPixels depends on both.
  auto dib = std::make_unique<CDib>(view->ScaleToPixels(paper.cx), view->ScaleToPixels(paper.cy), kWindowColor);
  if (dib->IsEmpty()) return nullptr;  // no paper, or more pixels than a bitmap may have
  dib->SetBitCount(24);
  {
    // The inner block ends the drawing context before the pixels are mirrored and the bitmap is
    // handed over.
    CImageDC dc(*dib, kScreenDpi);
    DrawPrintBackground(view, dc);
    Draw(view, &dc);
  }
  if (mirror) dib->MirrorHorizontal();
  return dib;
}

std::unique_ptr<CDib> CTablePage::CreateDeviceBitmap(CViewServices* view, int zoom, bool print) {
  return CreateBitmap(view, zoom, false, print);
}
