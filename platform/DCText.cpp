// Text output and measuring of the device context.

#include <cmath>
#include <utility>

#include "platform/DC.h"
#include "platform/DCAccess_p.h"
#include "platform/FontFaces_p.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/Utf16.h"

bool CDC::TextOut(int x, int y, std::string_view text) {
  Log("TextOut", {x, y}, text);
  // The log is put aside while the text is drawn, so that only this call is recorded and not what
  // it calls in turn.
  std::vector<CDCCall>* log = std::exchange(m_log, nullptr);
  CDCAccess::Text(*this, x, y, 0, nullptr, text.data(), int(text.size()), nullptr);
  m_log = log;
  return true;
}

bool CDC::ExtTextOutW(int x, int y, UINT options, const CRect* rc, std::u16string_view text, const int* dx) {
  const int nUnit = int(text.size());
  if (Logging()) {
    // The record holds x, y and the options, then the four edges if a rectangle is given, then one
    // advance for each UTF-16 unit if dx is given.
    std::vector<int> args{x, y, int(options)};
    if (rc) args.insert(args.end(), {rc->left, rc->top, rc->right, rc->bottom});
    if (dx) args.insert(args.end(), dx, dx + nUnit);
    m_log->push_back({"ExtTextOutW", args, Utf16ToUtf8(text)});
  }
  CDCAccess::TextW(*this, x, y, options, rc, text.data(), nUnit, dx);
  return true;
}

bool CDC::ExtTextOut(int x, int y, UINT options, const CRect* rc, const char* text, int nByte, const int* dx) {
  if (Logging()) {
    std::vector<int> args{x, y, int(options)};
    if (rc) args.insert(args.end(), {rc->left, rc->top, rc->right, rc->bottom});
    if (dx) args.insert(args.end(), dx, dx + std::max(0, nByte));
    m_log->push_back({"ExtTextOut", args, std::string(text ? text : "", text ? std::max(0, nByte) : 0)});
  }
  // The record is made before this check, so a refused call still shows in the log.
  if (nByte < 0 || (nByte > 0 && text == nullptr)) return false;
  CDCAccess::Text(*this, x, y, options, rc, text, nByte, dx);
  return true;
}

// Turns GB2312 bytes into characters with pen positions that start at 0; PlaceAndDraw then shifts
// them for the alignment.
void CDCAccess::Text(CDC& dc, int x, int y, UINT options, const CRect* rc, const char* text, int nByte,
                     const int* dx) {
  CDCState& st = *dc.m_state;
  const LOGFONT& lf = st.font.GetLogFont();
  const CFontMeasures& m = GetFontMeasures(lf, dc.m_surface->Caps(LOGPIXELSY));
  // Reused between calls: text output is the hottest drawing call.
  static thread_local CTextDraw t;
  t.Reset();
  static thread_local std::vector<int> firstByte;
  DecodeText(text, nByte, m.symbol, t.chars, firstByte);
  t.positions.resize(t.chars.size());
  double pen = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < t.chars.size(); ++i) {
    t.positions[i] = pen;
    int b0 = firstByte[i];
    // A character's bytes reach up to the next character's first byte, or to nByte for the last
    // one. A letter followed by a double-byte character has firstByte 0 and 1 with nByte 3, so nb
    // is 1, then 2.
    int nb = (i + 1 < t.chars.size() ? firstByte[i + 1] : nByte) - b0;
    int adv = 0;
    if (dx) {
      // dx has one entry per byte, so a double-byte character advances by the sum of its two: with
      // dx 6, 5, 7 the letter above takes 6 and the next character 12. The extra spacing is not
      // added to advances the caller gives.
      for (int k = 0; k < nb; ++k) adv += dx[b0 + k];
    } else {
      adv = nb == 2 ? m.doubleByteWidth : m.widths[bytes[b0]];
      adv += st.charExtra;
    }
    pen += adv;
  }
  PlaceAndDraw(dc, t, m, pen, x, y, options, rc);
}

void CDCAccess::TextW(CDC& dc, int x, int y, UINT options, const CRect* rc, const char16_t* text, int nUnit,
                      const int* dx) {
  CDCState& st = *dc.m_state;
  const CFontMeasures& m = GetFontMeasures(st.font.GetLogFont(), dc.m_surface->Caps(LOGPIXELSY));
  // Kept per thread and overwritten by the next call, so a surface must not hold on to the text
  // after DrawText returns.
  static thread_local CTextDraw t;
  t.Reset();
  double pen = 0;
  for (int i = 0; i < nUnit; ++i) {
    char32_t c = text[i];
    int adv = dx ? dx[i] : 0;
    const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < nUnit && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    if (pair) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Both
      // halves' dx entries go to the one character, and the extra step of i skips the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      if (dx) adv += dx[i + 1];
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      // Half a pair on its own still takes up a place and its advance, as the replacement
      // character.
      c = U'\uFFFD';
    }
    // Symbol faces take the private-use codes F0xx as their byte xx.
    if (m.symbol && c >= 0xF000 && c <= 0xF0FF) c -= 0xF000;
    // The width table serves codes below 0x80, or below 0x100 in symbol faces; every other
    // character counts as double-byte wide.
    if (!dx) adv = (c < 0x80 || (m.symbol && c < 0x100) ? m.widths[c] : m.doubleByteWidth) + st.charExtra;
    t.chars.push_back(c);
    t.positions.push_back(pen);
    pen += adv;
  }
  PlaceAndDraw(dc, t, m, pen, x, y, options, rc);
}

void CDCAccess::PlaceAndDraw(CDC& dc, CTextDraw& t, const CFontMeasures& m, double pen, int x, int y,
                             UINT options, const CRect* rc) {
  CDCState& st = *dc.m_state;
  const LOGFONT& lf = st.font.GetLogFont();
  t.fontRecord = &lf;
  t.totalAdvance = pen;
  t.ascent = m.tm.tmAscent;
  t.descent = m.tm.tmDescent;
  CPoint ref(x, y);
  // With TA_UPDATECP the caller's x and y are ignored and the text starts at the current position.
  if (st.textAlign & TA_UPDATECP) ref = st.current;
  CPoint dref = ref;
  dc.LPtoDP(&dref);
  t.originX = dref.x;
  t.originY = dref.y;
  // Escapement comes in tenths of a degree: 900 is 90 degrees.
  t.angleDeg = lf.lfEscapement / 10.0;
  // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. Each therefore
  // masks its whole group, and the result must be compared for equality, not tested as a flag.
  UINT h = st.textAlign & TA_CENTER, v = st.textAlign & TA_BASELINE;
  // For an advance of 40, centred text starts at -20 and right-aligned text at -40.
  t.startX = h == TA_CENTER ? -pen / 2 : h == TA_RIGHT ? -pen : 0;
  t.baselineY = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? -t.descent : t.ascent;
  for (double& p : t.positions) p += t.startX;
  t.color = st.textColor;
  t.bkColor = st.bkColor;
  t.opaqueBackground = st.bkMode == OPAQUE;
  if (rc) {
    CRect d = *rc;
    dc.LPtoDP(&d);
    // The edges are put in order after the mapping, as the caller may pass them swapped.
    d.NormalizeRect();
    if (options & ETO_OPAQUE) {
      t.hasOpaqueRect = true;
      t.opaqueRect = d;
    }
    if (options & ETO_CLIPPED) {
      t.hasClipRect = true;
      t.clipRect = d;
    }
  }
  if (st.textAlign & TA_UPDATECP) {
    // The current position moves along the text (escapement ignored, as for
    // horizontal text).
    st.current.x += int(std::lround(h == TA_RIGHT ? -pen : h == TA_CENTER ? 0 : pen));
  }
  if (dc.m_pathState == 1) {
    // Glyph outlines join the path.
    std::vector<CPoint> pts;
    std::vector<BYTE> types;
    GlyphOutlines(t, pts, types);
    PathAdd(dc, pts, types);
    return;
  }
  dc.m_surface->DrawText(t, st);
}

// Measures as Text advances without dx, with the extra spacing added after every character, the
// last included. A lead byte at the very end has no partner and counts as a single byte.
CSize CDC::GetTextExtent(const char* text, int nByte) const {
  const LOGFONT& lf = m_state->font.GetLogFont();
  const CFontMeasures& m = GetFontMeasures(lf, m_surface->Caps(LOGPIXELSY));
  const bool symbol = m.symbol;
  int cx = 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < nByte;) {
    if (!symbol && IsLeadByte(b[i]) && i + 1 < nByte) {
      cx += m.doubleByteWidth;
      i += 2;
    } else {
      cx += m.widths[b[i]];
      ++i;
    }
    cx += m_state->charExtra;
  }
  return CSize(cx, m.tm.tmHeight);
}

bool CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (!tm) return false;
  *tm = GetFontMeasures(m_state->font.GetLogFont(), m_surface->Caps(LOGPIXELSY)).tm;
  return true;
}

bool CDC::GetCharWidth(UINT first, UINT last, int* widths) const {
  // The table is read for codes up to 255 only; widths must have room for last - first + 1
  // entries.
  if (first > last || last > 255 || widths == nullptr) return false;
  const CFontMeasures& m = GetFontMeasures(m_state->font.GetLogFont(), m_surface->Caps(LOGPIXELSY));
  for (UINT c = first; c <= last; ++c) widths[c - first] = m.widths[c];
  return true;
}

std::string CDC::GetTextFace() const { return m_state->font.GetLogFont().lfFaceName; }

