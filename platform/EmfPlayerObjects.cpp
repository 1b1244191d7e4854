// The metafile player's object table: pens, brushes and fonts made by the
// records, selected by index or as stock objects.

#include <algorithm>

#include "platform/EmfPlayer_p.h"
#include "platform/EmfRecords.h"
#include "platform/Gb2312.h"
#include "platform/PackedDib_p.h"
#include "platform/Utf16.h"

namespace {

// A pen's style word packs the line style into its low four bits and the pen type into bits 16 to
// 19: 0x00010002 is a geometric pen with line style 2.
constexpr uint32_t kPenStyleMask = 0x0000000F;
constexpr uint32_t kPenTypeMask = 0x000F0000;
constexpr uint32_t kPenGeometric = 0x00010000;
constexpr int kPsAlternate = 8;
constexpr uint32_t kDibPalColors = 1;
constexpr size_t kFaceUnits = 32;
constexpr int kPatternSide = 8;

// Stock objects by number.
constexpr uint32_t kStockFonts[] = {10, 11, 12, 13, 14, 16, 17};
constexpr uint32_t kDcBrush = 18;
constexpr uint32_t kDcPen = 19;

// Bits above the low four, such as the pen type, are dropped. Style 8 becomes dotted, 0 to 6 pass
// unchanged, and 7 and 9 to 15 become solid.
int PenStyle(uint32_t style) {
  const int s = int(style & kPenStyleMask);
  if (s == kPsAlternate) return PS_DOT;
  return s <= PS_INSIDEFRAME ? s : PS_SOLID;  // user styles (7) draw solid
}

// Styles other than null and hatched fall back to the plain colour. The hatch is limited while
// still unsigned, so a huge value becomes HS_DIAGCROSS instead of a negative number.
CBrush BrushFromLog(uint32_t style, COLORREF color, uint32_t hatch) {
  if (style == BS_NULL) return CBrush::Null();
  if (style == BS_HATCHED) return CBrush(int(std::min<uint32_t>(hatch, HS_DIAGCROSS)), color);
  return CBrush(color);
}

// A pattern brush from a bitmap: its top-left 8 x 8 pixels, repeated when it
// is smaller, as the device context's pattern brushes are 8 x 8.
CBrush BrushFromDib(const CDib& dib) {
  // The remainders need a bitmap of at least one row and one column. One 3 pixels wide fills the
  // eight columns with 0 1 2 0 1 2 0 1.
  CBrush::Pattern pattern{};
  for (int y = 0; y < kPatternSide; ++y)
    for (int x = 0; x < kPatternSide; ++x) pattern[size_t(y * kPatternSide + x)] = dib.GetPixel(x % dib.Width(), y % dib.Height());
  return CBrush::FromPattern(pattern);
}

}  // namespace

// The offsets count from the start of the record, not from the reader's position, hence Whole().
std::optional<CDib> CEmfPlayer::RecordDib(CMetaReader& r, uint32_t offInfo, uint32_t infoSize, uint32_t offBits,
                                          uint32_t bitsSize, bool* topDown) {
  const std::span<const uint8_t> rec = r.Whole();
  // Each offset is compared before it is subtracted, so the subtraction cannot wrap. In a record
  // of 100 bytes, offInfo = 40 leaves infoSize at most 60.
  if (infoSize == 0 || offInfo > rec.size() || infoSize > rec.size() - offInfo || offBits > rec.size() ||
      bitsSize > rec.size() - offBits)
    return std::nullopt;
  const std::span<const uint8_t> info = rec.subspan(offInfo, infoSize);
  // The bitmap reader checks every header field against the pixels.
  CDib dib;
  // ReadBmp takes a bitmap file, so the two blocks are first joined into one.
  if (!dib.ReadBmp(BmpFileFromParts(info, rec.subspan(offBits, bitsSize)), nullptr)) return std::nullopt;
  if (topDown) {
    CMetaReader h(info);
    const uint32_t headerSize = h.U32();
    // The height follows the header size and the width, 4 bytes each, and is negative for a
    // top-down bitmap. The 12-byte header has 16-bit sizes and no such sign, so it counts as
    // bottom-up.
    h.Seek(8);
    *topDown = headerSize != 12 && h.I32() < 0;
  }
  return dib;
}

void CEmfPlayer::CreatePen(CMetaReader& r) {
  const uint32_t ih = r.U32(), style = r.U32();
  const int width = r.I32();
  // The width is stored as a point; y is read only to reach the colour.
  r.I32();
  const uint32_t color = r.U32();
  // Failing here leaves whatever the index already held; success replaces it.
  if (r.Short() || !HandleInTable(ih)) return;
  SEmfObject obj;
  obj.kind = EmfObjectKind::Pen;
  // A negative width becomes 0, and a width of 0 or 1 makes the pen cosmetic, so it stays one
  // device pixel at every scale. The mask keeps the three colour bytes and drops the top one.
  obj.pen = SPenSpec{PenStyle(style), std::max(0, width), color & 0xFFFFFF, width <= 1};
  m_objects[ih] = obj;
}

void CEmfPlayer::ExtCreatePen(CMetaReader& r) {
  const uint32_t ih = r.U32();
  r.Skip(16);  // a pattern bitmap: such pens draw in their colour here
  const uint32_t style = r.U32(), width = r.U32(), brushStyle = r.U32(), color = r.U32();
  if (r.Short() || !HandleInTable(ih)) return;
  SEmfObject obj;
  obj.kind = EmfObjectKind::Pen;
  const bool geometric = (style & kPenTypeMask) == kPenGeometric;
  const int penStyle = brushStyle == BS_NULL ? PS_NULL : PenStyle(style);
  // Here the type bits decide, not the width: a geometric pen of width 1 scales with the picture,
  // unlike one from CreatePen. The width is capped before the cast so that it cannot turn
  // negative.
  obj.pen = SPenSpec{penStyle, int(std::min<uint32_t>(width, INT32_MAX)), color & 0xFFFFFF, !geometric};
  m_objects[ih] = obj;
}

void CEmfPlayer::CreateBrush(CMetaReader& r) {
  const uint32_t ih = r.U32(), style = r.U32(), color = r.U32(), hatch = r.U32();
  if (r.Short() || !HandleInTable(ih)) return;
  SEmfObject obj;
  obj.kind = EmfObjectKind::Brush;
  obj.brush = BrushFromLog(style, color & 0xFFFFFF, hatch);
  m_objects[ih] = obj;
}

void CEmfPlayer::CreatePatternBrush(CMetaReader& r, bool mono) {
  const uint32_t ih = r.U32(), usage = r.U32(), offInfo = r.U32(), infoSize = r.U32(), offBits = r.U32(),
                 bitsSize = r.U32();
  // The index is checked before the bitmap is decoded, so a bad one costs no decoding.
  if (r.Short() || !HandleInTable(ih)) return;
  // Palette indexes need the palette of a device; such brushes are left out.
  std::optional<CDib> dib = usage == kDibPalColors ? std::nullopt : RecordDib(r, offInfo, infoSize, offBits, bitsSize, nullptr);
  // No object is stored, so unless an earlier one still sits at this index, selecting it later
  // keeps the current brush.
  if (!dib) return;
  SEmfObject obj;
  obj.kind = EmfObjectKind::Brush;
  obj.brush = BrushFromDib(*dib);
  if (mono) {
    // Which pixels are set: those of the bitmap's second colour.
    obj.mono = true;
    const COLORREF first = dib->Palette().empty() ? RGB(0, 0, 0)
                                                 : RGB(dib->Palette()[0].rgbRed, dib->Palette()[0].rgbGreen, dib->Palette()[0].rgbBlue);
    const CBrush::Pattern& pattern = *obj.brush.GetPattern();
    // GetPattern is non-null because BrushFromDib builds the brush from a pattern. With a palette
    // of black then white, white pixels are marked true and black ones false; the colours
    // themselves are chosen in SelectObject.
    for (size_t i = 0; i < pattern.size(); ++i) obj.monoSet[i] = pattern[i] != first;
  }
  m_objects[ih] = obj;
}

void CEmfPlayer::CreateFont(CMetaReader& r) {
  const uint32_t ih = r.U32();
  LOGFONT lf;
  lf.lfHeight = r.I32();
  lf.lfWidth = r.I32();
  lf.lfEscapement = r.I32();
  lf.lfOrientation = r.I32();
  lf.lfWeight = r.I32();
  lf.lfItalic = r.U8();
  lf.lfUnderline = r.U8();
  lf.lfStrikeOut = r.U8();
  lf.lfCharSet = r.U8();
  lf.lfOutPrecision = r.U8();
  lf.lfClipPrecision = r.U8();
  lf.lfQuality = r.U8();
  lf.lfPitchAndFamily = r.U8();
  std::u16string face;
  // Reading stops at the terminator, and a name that fills all 32 units needs none. Nothing is
  // read after the name, so stopping early does no harm.
  for (size_t i = 0; i < kFaceUnits; ++i) {
    const char16_t c = r.U16();
    if (c == 0) break;
    face += c;
  }
  if (r.Short() || !HandleInTable(ih)) return;
  lf.lfFaceName = Utf8ToGb2312(Utf16ToUtf8(face));
  SEmfObject obj;
  obj.kind = EmfObjectKind::Font;
  obj.font = SFontSpec{lf, false};
  m_objects[ih] = obj;
}

const CBrush* CEmfPlayer::BrushAt(uint32_t index) const {
  // The entries stand in the order of their stock numbers, WHITE_BRUSH = 0 to NULL_BRUSH = 5, so
  // the number is the subscript. Being static, they outlive the call that returns a pointer to
  // one.
  static const CBrush kStock[] = {CBrush::Stock(WHITE_BRUSH), CBrush::Stock(LTGRAY_BRUSH), CBrush::Stock(GRAY_BRUSH),
                                  CBrush::Stock(DKGRAY_BRUSH), CBrush::Stock(BLACK_BRUSH), CBrush::Stock(NULL_BRUSH)};
  if (index & kEmfStockObject) {
    const uint32_t stock = index & ~kEmfStockObject;
    return stock <= NULL_BRUSH ? &kStock[stock] : nullptr;
  }
  const SEmfObject* obj = ObjectAt(index);
  // An index that holds a pen or a font gives null too, so callers need only one test.
  return obj != nullptr && obj->kind == EmfObjectKind::Brush ? &obj->brush : nullptr;
}

void CEmfPlayer::SelectObject(uint32_t index) {
  if (index & kEmfStockObject) {
    const uint32_t stock = index & ~kEmfStockObject;
    if (stock <= NULL_BRUSH || stock == kDcBrush) {
      // BrushAt cannot be null here, since the stock number is at most NULL_BRUSH.
      m_dc.SelectObject(stock == kDcBrush ? CBrush::Stock(WHITE_BRUSH) : *BrushAt(index));
    } else if (stock >= WHITE_PEN && stock <= NULL_PEN) {
      const CPen pen = CPen::Stock(int(stock));
      // Pens and fonts are only noted in m_state and flagged, because their real size depends on
      // the mapping; brushes go straight to the device context.
      m_state.pen = SPenSpec{pen.Style(), pen.Width(), pen.Color(), true};
      m_penDirty = true;
    } else if (stock == kDcPen) {
      // The default specification is a solid black cosmetic pen.
      m_state.pen = SPenSpec{};
      m_penDirty = true;
    } else if (std::find(std::begin(kStockFonts), std::end(kStockFonts), stock) != std::end(kStockFonts)) {
      // The listed stock fonts all become this one font. The true in SFontSpec marks its height as
      // device pixels, so it stays 12 whatever the mapping.
      LOGFONT lf;
      lf.lfHeight = -12;
      lf.lfCharSet = GB2312_CHARSET;
      lf.lfFaceName = "\xcb\xce\xcc\xe5";  // the Song face, the device context's own default
      m_state.font = SFontSpec{lf, true};
      m_fontDirty = true;
    }
    // Stock numbers matched by no branch, such as 15, leave the selection alone.
    return;
  }
  const SEmfObject* obj = ObjectAt(index);
  if (obj == nullptr) return;
  switch (obj->kind) {
    case EmfObjectKind::Pen: m_state.pen = obj->pen; m_penDirty = true; break;
    case EmfObjectKind::Brush:
      if (obj->mono) {
        CBrush::Pattern pattern{};
        // The colours are looked up afresh at each selection, so a later change of text or
        // background colour shows only once the brush is selected again.
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = obj->monoSet[i] ? m_dc.GetBkColor() : m_dc.GetTextColor();
        m_dc.SelectObject(CBrush::FromPattern(pattern));
      } else {
        m_dc.SelectObject(obj->brush);
      }
      break;
    case EmfObjectKind::Font: m_state.font = obj->font; m_fontDirty = true; break;
    default: break;
  }
}

void CEmfPlayer::DeleteObject(uint32_t index) {
  // What is selected stays selected: the device context holds its own copy.
  m_objects.erase(index);
}

// An index outside the table and one where nothing was made both give null. The pointer is good
// until that entry is erased.
const SEmfObject* CEmfPlayer::ObjectAt(uint32_t index) const {
  if (!HandleInTable(index)) return nullptr;
  const auto it = m_objects.find(index);
  return it == m_objects.end() ? nullptr : &it->second;
}
