/*
 * Paints one run on a device context. Draw moves the viewport origin to the run's corner, fills
 * the background and then draws either the embedded object or the text. Text needs a font and a
 * colour first; its character advances then come from the justify buffers or, for an unjustified
 * run, from CTextMetrics. Both ways end in DrawRunText, which picks the painter for the effect
 * code. Origin, font, colour and background mode are put back before Draw returns.
 */
#include "text/RunDraw.h"

#include <new>
#include <string_view>
#include <vector>

#include "base/CellText.h"
#include "model/BasicObj.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/Gdi.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/JustifyBuffers.h"
#include "text/MeasureRun.h"
#include "text/RunFace.h"
#include "text/RunLayout.h"
#include "text/SenAttrib.h"
#include "text/TextEffects.h"
#include "text/TextMetrics.h"

namespace {

// Print preview counts as paper, so it shows the same marks and colours as the printout. Without a
// view the device alone decides.
bool ForPaper(const CViewServices* view, const CDC& dc) {
  return (view != nullptr && view->IsPrintPreview()) || dc.IsPrinting();
}

// Without a view the lengths pass through unscaled, one pixel for each 0.1 mm.
CRect ToPixels(const CViewServices* view, const CRect& rect) { return view != nullptr ? view->RectToPixels(rect) : rect; }

}  // namespace

// The font is made with width 0 first, which leaves the width to the face. Only a character scale
// other than 100 needs a second font with an explicit width.
int CRunDraw::CreateRunFont(CViewServices* view, CDC& dc, const CRunData& run, CFont& out, bool singleByte) {
  const SenAttrib& format = run.Format();
  LOGFONT lf;
  lf.lfFaceName = CreatableFace(format.m_strFaceName);
  lf.lfUnderline = format.m_nUnderline != 0 ? 1 : 0;
  lf.lfWeight = format.m_nWeight;
  if (const CEmendInfo* info = format.GetEmendInfo()) {
    // Revision marking replaces the format's own italic and strike-out.
    if (const CEmend* mark = info->GetLastEmend()) {
      if (mark->GetKind() == kEmendDeleted) lf.lfStrikeOut = 1;
      if (mark->GetKind() == kEmendInserted) {
        lf.lfWeight = FW_BOLD;
        // Inserted text is bold on screen as well; the italic is added for paper only.
        if (ForPaper(view, dc)) lf.lfItalic = 1;
      }
    }
  } else {
    lf.lfStrikeOut = format.m_nStrikeOut != 0 ? 1 : 0;
    lf.lfItalic = format.m_nItalic != 0 ? 1 : 0;
  }
  lf.lfCharSet = singleByte ? DEFAULT_CHARSET : GB2312_CHARSET;
  // A negative height asks GDI for the character height without internal leading; a positive one
  // would mean the whole cell.
  lf.lfHeight = -CRunLayout::FontPixelHeight(view, format, CRunLayout::GetLineHeight(format));
  lf.lfWidth = 0;
  out = CFont(lf);
  const int scale = EffectiveCharScale(format.m_nCharScale);
  if (scale == 100) return 1;
  if (singleByte) {
    // The average width is known only once the font is selected, so it is selected for the
    // measurement and the old one put back. An average of 8 at scale 150 gives a width of 12.
    const CFont old = dc.SelectObject(out);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(old);
    lf.lfWidth = MulDiv(tm.tmAveCharWidth, scale, 100);
  } else {
    // Half the character height stands for the unscaled width, so nothing is measured: height 20
    // at scale 150 gives 15 instead of 10.
    lf.lfWidth = MulDiv(-lf.lfHeight, scale, 200);
  }
  out = CFont(lf);
  return 1;
}

// Later rules override earlier ones: the format's colour, then black for black printing, then the
// revision colours. A revised run therefore keeps its revision colour even in black printing.
COLORREF CRunDraw::TextColor(const CViewServices* view, const CDC& dc, const CRunData& run) {
  const SenAttrib& format = run.Format();
  COLORREF color = format.m_crTextColor;
  if (ForPaper(view, dc) && view != nullptr && view->IsBlackPrint()) color = 0;
  if (const CEmendInfo* info = format.GetEmendInfo()) {
    color = kRevisionColor;
    CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
    const CEmend* mark = info->GetLastEmend();
    // Reviewer colours are kept by the document; without a view, a document or a last mark the
    // general revision colour stays.
    if (doc != nullptr && mark != nullptr) {
      if (mark->GetKind() == kEmendDeleted) color = doc->GetEmendDeleteColor(mark->GetUser());
      else if (mark->GetKind() == kEmendInserted) color = doc->GetEmendInsertColor(mark->GetUser());
    }
  }
  return color;
}

void CRunDraw::DrawJustified(CViewServices* view, CDC& dc, const CRunData& run, CJustifyBuffers& buffers,
                             const CRect& clip, int y) {
  // Needs buffers already filled by PrepareJustify. The conversion must come before DeviceWidths
  // is read below; a result of 0 means there is nothing to draw.
  const int n = buffers.PositionsToDeviceWidths(view);
  if (n == 0) return;
  const CRect px = ToPixels(view, CRect(0, 0, run.Width(), run.Height()));
  const std::string text = buffers.PlainText();
  DrawRunText(dc, 0, y, px.Width(), px.Height(), ETO_CLIPPED, &clip, text.data(), int(text.size()),
              buffers.DeviceWidths().data(), run.Format().m_nTextEffect);
}

void CRunDraw::Draw(CViewServices* view, CDC& dc, const CRunData& run, CBasicObj* inlineObj) {
  if (run.Text().empty()) return;
  const SenAttrib& format = run.Format();
  const CRect rectPx = ToPixels(view, run.rect);
  // From here on (0, 0) is the run's top left corner. The returned old origin is what both exits
  // restore.
  const CPoint oldOrigin = dc.OffsetViewportOrg(rectPx.left, rectPx.top);
  const int widthPx = rectPx.right - rectPx.left, heightPx = rectPx.bottom - rectPx.top;

  // A run that is only a paragraph mark shows no background.
  if (format.m_crBackColor != kNoBackColor && !run.IsOnlyMark())
    dc.FillRect(CRect(0, 0, widthPx, heightPx), CBrush(format.m_crBackColor));

  if (inlineObj != nullptr) {
    const CRect boundPx = ToPixels(view, inlineObj->GetBoundRect());
    // The object draws at its own coordinates, so the origin is shifted back by its bound corner:
    // an object bound at (30, 10) then lands on the run's corner.
    dc.OffsetViewportOrg(-boundPx.left, -boundPx.top);
    inlineObj->Draw(view, &dc);
    dc.OffsetViewportOrg(boundPx.left, boundPx.top);
    dc.SetViewportOrg(oldOrigin);
    return;
  }

  CJustifyBuffers buffers;
  // If the buffers cannot be allocated, the run is still drawn, with its natural advances.
  const bool justified = CRunLayout::UsesJustify(run) && CRunLayout::PrepareJustify(view, run, buffers);
  const std::string cells = run.TextWithoutMark();
  // The clip rectangle is in the run's coordinates, where the origin now
  // stands; all zero means the run's own area.
  CRect clip = run.clip;
  if (clip == CRect()) clip = CRect(0, 0, run.Width(), run.Height());
  clip = ToPixels(view, clip);

  if (!cells.empty()) {
    const bool singleByte = IsSingleByteChar(cells);
    CFont font;
    if (CreateRunFont(view, dc, run, font, singleByte)) {
      const CFont oldFont = dc.SelectObject(font);
      TEXTMETRIC tm;
      dc.GetTextMetrics(&tm);
      // An opaque mode would paint the character cells over the background filled above.
      const int oldMode = dc.SetBkMode(TRANSPARENT);
      const COLORREF oldColor = dc.SetTextColor(TextColor(view, dc, run));
      CTextMetrics metrics(dc, MakeMeasureRun(format, run.Text(), run.singleByte));
      // The font height leaves out the internal leading, so single-byte text starts that much
      // higher; with a leading of 3, y is -3 and the characters themselves begin at the run's top.
      const int y = singleByte ? -tm.tmInternalLeading : 0;
      if (justified) {
        DrawJustified(view, dc, run, buffers, clip, y);
      } else {
        std::string text = cells;
        if (singleByte) CellsToText(text, CellTextMode::kFirstByteOnly);
        else CellsToText(text, CellTextMode::kCharacters);
        try {
          // Sized after the conversion from cells, since the advances go by the bytes of the plain
          // text and not by those of the cells.
          std::vector<int> advances(text.size());
          metrics.GetAdvances(view, text, advances.data());
          DrawRunText(dc, 0, y, widthPx, heightPx, ETO_CLIPPED, &clip, text.data(), int(text.size()),
                      advances.data(), format.m_nTextEffect);
        } catch (const std::bad_alloc&) {
          // Without advances the run's text is skipped; the rest still draws.
        }
      }
      dc.SelectObject(oldFont);
      dc.SetTextColor(oldColor);
      dc.SetBkMode(oldMode);
    }
  }
  dc.SetViewportOrg(oldOrigin);
}

// Raised and engraved text have one painter each, and the light and dark codes differ only in the
// shade passed.
void DrawRunText(CDC& dc, int x, int y, int width, int height, UINT options, const CRect* clip, const char* text,
                 int nByte, const int* advances, int effect) {
  switch (effect) {
    case kEffectNone: dc.ExtTextOut(x, y, options, clip, text, nByte, advances); break;
    case kEffectShadow: DrawShadowText(dc, x, y, options, clip, text, nByte, advances, height); break;
    case kEffect3D: DrawCharsSeparately(dc, x, y, width, height, options, clip, text, nByte, advances); break;
    case kEffectHollow: DrawHollowText(dc, x, y, options, clip, text, nByte, advances); break;
    case kEffectRaisedLight: DrawRaisedText(dc, x, y, options, clip, text, nByte, advances, height, kLightShade); break;
    case kEffectRaisedDark: DrawRaisedText(dc, x, y, options, clip, text, nByte, advances, height, kDarkShade); break;
    case kEffectEngravedLight:
      DrawEngravedText(dc, x, y, options, clip, text, nByte, advances, height, kLightShade);
      break;
    case kEffectEngravedDark:
      DrawEngravedText(dc, x, y, options, clip, text, nByte, advances, height, kDarkShade);
      break;
    default: break;
  }
}

void DrawCharsSeparately(CDC& dc, int x, int y, int width, int height, UINT options, const CRect* clip,
                         const char* text, int nByte, const int* advances) {
  (void)width;
  (void)options;
  (void)clip;
  if (text == nullptr || nByte <= 0) return;
  // Without advances there are no character cells to draw into, so the text goes out plain.
  if (advances == nullptr) {
    dc.TextOut(x, y, std::string_view(text, size_t(nByte)));
    return;
  }
  const CBrush white(RGB(255, 255, 255));
  for (int i = 0; i < nByte;) {
    // A lead byte at the very end counts as a character of one byte, which keeps the reads of text
    // and advances within nByte.
    const int len = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < nByte ? 2 : 1;
    // A double-byte character has its advance spread over two entries: 6 and 6 make a cell 12
    // wide.
    const int advance = advances[i] + (len == 2 ? advances[i + 1] : 0);
    Draw3DText(dc, std::string_view(text + i, size_t(len)), CRect(x, y, x + advance, y + height), dc.GetTextColor(),
               &white, 3);
    x += advance;
    i += len;
  }
}
