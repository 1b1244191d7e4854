/*
 * Draws a sample text in the chosen font over the sheet's background, with a line on either side
 * at mid-height that makes a raised or lowered script visible. DrawFontPreview paints the
 * background first, selects the font from PreviewFont, and only then measures and places the text.
 */
#include "dialogs/CellFontPreview.h"

#include "base/FontPreviewText.h"
#include "base/FontSize.h"
#include "graphics/Dibmap.h"
#include "platform/DC.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gdi.h"
#include "platform/LogFont.h"
#include "platform/StringTable.h"

namespace {
constexpr int kSampleStringId = 41489;
constexpr int kHundredthMmPerInch = 2540;
// A raised or lowered script is drawn smaller.
constexpr int kScriptPercent = 68;
// The script arrives as a plain number, so these two must agree with the Script values of
// CCellFontPage.
constexpr int kSuperscript = 1;
constexpr int kSubscript = 2;
constexpr int kFullScale = 100;

LOGFONT PreviewFont(const SFontPreviewLook& look, int dpiX) {
  LOGFONT lf;
  lf.lfFaceName = look.faceGb;
  lf.lfItalic = look.italic ? 1 : 0;
  lf.lfUnderline = look.underline ? 1 : 0;
  lf.lfStrikeOut = look.strikeOut ? 1 : 0;
  const bool latin = IsSingleByteFace(look.faceGb);
  lf.lfCharSet = latin ? DEFAULT_CHARSET : GB2312_CHARSET;
  int heightHundredthMm = FontSizeToHeight(look.sizeCode);
  // The reduction comes before the change to pixels, so a width derived from heightPx shrinks with
  // it.
  if (look.script == kSuperscript || look.script == kSubscript)
    heightHundredthMm = MulDiv(heightHundredthMm, kScriptPercent, 100);
  // From hundredths of a millimetre to pixels: 370 at 96 dpi gives 370 * 96 / 2540, rounded to 14.
  const int heightPx = MulDiv(heightHundredthMm, dpiX, kHundredthMmPerInch);
  // A negative height asks for the character height, which the type sizes give.
  lf.lfHeight = -heightPx;
  lf.lfWeight = look.bold ? FW_BOLD : FW_NORMAL;
  // At 100 no width is set. A Chinese face 14 pixels high at scale 75 gets 14 * 75 / 200, rounded
  // to 5. The Latin width is measured from lf, so height and weight must be set before.
  if (look.scale != kFullScale) {
    // Chinese faces are twice as high as their natural half-width.
    lf.lfWidth = latin ? MulDiv(GetAverageCharWidth(lf, dpiX), look.scale, kFullScale)
                       : MulDiv(heightPx, look.scale, 2 * kFullScale);
  }
  return lf;
}
}  // namespace

std::string FontPreviewSample() {
  const std::string& text = GetFontPreviewText();
  return text.empty() ? LoadStringRes(kSampleStringId) : text;
}

void DrawFontPreview(CDC& dc, const CRect& box, const SFontPreviewLook& look) {
  // Pen, brush, font, clipping and text settings all change below; the restore at the end gives
  // them back to the caller.
  const int saved = dc.SaveDC();
  dc.SelectStockPen(BLACK_PEN);
  dc.SelectObject(CBrush(look.background));
  dc.Rectangle(box);
  if (look.backgroundPicture != nullptr)
    look.backgroundPicture->DrawTiled(dc, box.left, box.top, box.right, box.bottom);

  // Selected before the measuring, as the extent depends on the current font.
  dc.SelectObject(CFont(PreviewFont(look, dc.GetDeviceCaps(LOGPIXELSX))));
  const std::string text = FontPreviewSample();
  const CSize extent = dc.GetTextExtent(text);
  const CPoint centre = box.CenterPoint();
  int top = centre.y - extent.cy / 2;
  // A superscript stands with its lower edge on the middle line, a subscript hangs from it.
  if (look.script == kSuperscript) top = centre.y - extent.cy;
  if (look.script == kSubscript) top = centre.y;
  // Keeps a sample wider than the box from painting over its surroundings.
  dc.IntersectClipRect(box);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(look.color);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.TextOut(centre.x - extent.cx / 2, top, text);

  // The line stops short of the text by a sixth of its width on each side.
  const int gapHalf = extent.cx * 4 / 3 / 2;
  dc.MoveTo(box.left, centre.y);
  dc.LineTo(centre.x - gapHalf, centre.y);
  dc.MoveTo(box.right - 1, centre.y);
  dc.LineTo(centre.x + gapHalf, centre.y);
  dc.RestoreDC(saved);
}
