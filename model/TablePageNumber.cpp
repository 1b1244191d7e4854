/*
 * Builds the frame that shows a page's number: it picks a rectangle and an alignment from the
 * position code, formats the text by style, and hands both to the factory supplied by the upper
 * layer. The old frame is dropped first, so a call that ends early for want of a style, sheet or
 * factory leaves the page without a number. Rectangles are in 0.1 mm from the page's corner. The
 * finished frame is kept by the page, whose Draw paints it under the objects and text.
 */
#include <string>

#include "model/Alignment.h"
#include "model/PageNumberFrame.h"
#include "model/TablePage.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/StringTable.h"

namespace {

// Frame sizes (0.1 mm): above and below the text area, and beside it.
constexpr int kBandHeight = 300;
constexpr int kWideFrame = 900;
constexpr int kHalfWidth = 450;
constexpr int kHalfSideHeight = 112;

constexpr int kPageTextId = 41565;  // 第 %d 页
// 第 %d 页  共 %s 页
constexpr char kPageOfTotal[] = "\xB5\xDA %d \xD2\xB3  \xB9\xB2 %s \xD2\xB3";
// ·%d/%s· and ·%d·
constexpr char kDottedTotal[] = "\xA1\xA4%d/%s\xA1\xA4";
constexpr char kDotted[] = "\xA1\xA4%d\xA1\xA4";

// An empty total selects the form without one: page 3 of "12" in style 2 reads "- 3/12 -", and "-
// 3 -" when the total is empty. An unknown style gives the bare number.
std::string PageNumberText(int number, int style, const std::string& total) {
  const bool withTotal = !total.empty();
  switch (style) {
    case 1: return withTotal ? FormatString("%d/%s", {number, total}) : FormatString("%d", {number});
    case 2: return withTotal ? FormatString("- %d/%s -", {number, total}) : FormatString("- %d -", {number});
    case 3: return FormatString("%d.%s", {number, total});
    case 4: return withTotal ? FormatString("( %d/%s )", {number, total}) : FormatString("( %d )", {number});
    case 5: return withTotal ? FormatString(kPageOfTotal, {number, total}) : FormatString(kPageTextId, {number});
    case 6: return withTotal ? FormatString(kDottedTotal, {number, total}) : FormatString(kDotted, {number});
    default: return FormatString("%d", {number});
  }
}

}  // namespace

void CTablePage::SetPageNumber(CViewServices* view, int number, int style, int position, const std::string& totalText) {
  // Without a view the existing frame stays as it is; the reset comes only after this check.
  if (view == nullptr) return;
  m_pPageNumberFrame.reset();
  if (style == kNoPageNumber) return;
  const CWorkForm* sheet = m_pWorkForm != nullptr ? m_pWorkForm : view->GetCurrentWorkForm();
  IPageNumberFrameFactory* factory = UpperServices().engines.pageNumberFrame;
  if (sheet == nullptr || factory == nullptr) return;

  const CRect print = sheet->GetPrintRect();
  const int l = print.left;
  const int r = print.right;
  const SPageSetup& page = sheet->GetPageSetup();
  const int hd = page.headerDistance;
  // The footer distance counts from the lower edge: a height of 2970 with a distance of 150 puts y
  // at 2820.
  const int y = page.height - page.footerDistance;
  const CBasicObj* footer = sheet->GetFooter();
  // Pushes the lower positions down by the footer's height, and only when numbering is set to
  // stand below it.
  const int fh = footer != nullptr && sheet->GetPageNumbering().belowFooter ? footer->GetRect().Height() : 0;
  const int c = l + (r - l) / 2;
  const int m = hd + (y - hd) / 2;

  // Resolved before the switch, which has no case for the outer margin: even pages number on the
  // left, odd ones on the right.
  if (position == kNumberOuterMargin) position = number % 2 == 0 ? kNumberLeftMargin : kNumberRightMargin;
  // A position without a case keeps the whole printable rectangle, aligned right.
  CRect rect = print;
  int alignment = kAlignRight;
  switch (position) {
    case 0: rect = CRect(l, hd - kBandHeight, l + kWideFrame, hd); alignment = kAlignLeft; break;
    case 1: rect = CRect(c - kHalfWidth, hd - kBandHeight, c + kHalfWidth, hd); alignment = kAlignCentre; break;
    case 2: rect = CRect(r - kWideFrame, hd - kBandHeight, r, hd); alignment = kAlignRight; break;
    case 3: rect = CRect(l, y + fh, l + kWideFrame, y + fh + kBandHeight); alignment = kAlignLeft; break;
    case 4: rect = CRect(c - kHalfWidth, y + fh, c + kHalfWidth, y + fh + kBandHeight); alignment = kAlignCentre; break;
    case 5: rect = CRect(r - kHalfWidth, y + fh, r, y + fh + kHalfWidth); alignment = kAlignRight; break;
    case kNumberRightMargin:
      // Centred on the printable edge and halfway between header and footer lines: hd 150 and y
      // 2820 give m = 1485, so the frame runs from 1373 to 1597.
      rect = CRect(r - kHalfWidth, m - kHalfSideHeight, r + kHalfWidth, m + kHalfSideHeight);
      alignment = kAlignCentre;
      break;
    case kNumberLeftMargin:
      rect = CRect(l - kHalfWidth, m - kHalfSideHeight, l + kHalfWidth, m + kHalfSideHeight);
      alignment = kAlignCentre;
      break;
    default: break;
  }
  m_pPageNumberFrame =
      factory->MakePageNumberFrame(view, this, rect, alignment, PageNumberText(number, style, totalText));
}
