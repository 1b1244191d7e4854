/*
 * Rewrites a parsed Windows metafile as an enhanced metafile in a byte vector. The converter
 * writes a header, a comment that embeds the source, and a mapping from the metafile's window to
 * its frame; then it translates the records in order and finally patches the totals into the
 * header. A slot table mirrors the object table that the source records index, so creations and
 * deletions must be followed in order even for objects that draw nothing. The window origin is
 * tracked as well, because relative moves are written as absolute ones.
 */
#include "platform/WmfToEmf.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <cstring>
#include <span>
#include <string>

#include "platform/EmfRecords.h"
#include "platform/Gb2312.h"
#include "platform/MetaBytes_p.h"
#include "platform/PackedDib_p.h"
#include "platform/Types.h"
#include "platform/Utf16.h"
#include "platform/WmfFile.h"

namespace {

// Windows metafile record functions.
enum WmfFunction : uint16_t {
  // For the blits, the high byte of the function is the number of parameter words without a
  // bitmap: 9 for 0x0940, 11 for 0x0B41. ConvertDib relies on this, so the values are more than
  // labels.
  META_EOF = 0x0000, META_SAVEDC = 0x001E, META_REALIZEPALETTE = 0x0035, META_SETPALENTRIES = 0x0037,
  META_CREATEPALETTE = 0x00F7, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104,
  META_SETRELABS = 0x0105, META_SETPOLYFILLMODE = 0x0106, META_SETSTRETCHBLTMODE = 0x0107,
  META_SETTEXTCHAREXTRA = 0x0108, META_RESTOREDC = 0x0127, META_INVERTREGION = 0x012A,
  META_PAINTREGION = 0x012B, META_SELECTCLIPREGION = 0x012C, META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E, META_RESIZEPALETTE = 0x0139, META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_SETLAYOUT = 0x0149, META_DELETEOBJECT = 0x01F0, META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209, META_SETTEXTJUSTIFICATION = 0x020A,
  META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C, META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E, META_OFFSETWINDOWORG = 0x020F, META_OFFSETVIEWPORTORG = 0x0211,
  META_LINETO = 0x0213, META_MOVETO = 0x0214, META_OFFSETCLIPRGN = 0x0220, META_FILLREGION = 0x0228,
  META_SETMAPPERFLAGS = 0x0231, META_SELECTPALETTE = 0x0234, META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325, META_SCALEWINDOWEXT = 0x0410, META_SCALEVIEWPORTEXT = 0x0412,
  META_EXCLUDECLIPRECT = 0x0415, META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418,
  META_FLOODFILL = 0x0419, META_RECTANGLE = 0x041B, META_SETPIXEL = 0x041F, META_FRAMEREGION = 0x0429,
  META_ANIMATEPALETTE = 0x0436, META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_EXTFLOODFILL = 0x0548,
  META_ROUNDRECT = 0x061C, META_PATBLT = 0x061D, META_ESCAPE = 0x0626, META_CREATEREGION = 0x06FF,
  META_ARC = 0x0817, META_PIE = 0x081A, META_CHORD = 0x0830, META_BITBLT = 0x0922, META_DIBBITBLT = 0x0940,
  META_EXTTEXTOUT = 0x0A32, META_STRETCHBLT = 0x0B23, META_DIBSTRETCHBLT = 0x0B41, META_SETDIBTODEV = 0x0D33,
  META_STRETCHDIB = 0x0F43,
};

// Eight DWORDs: the header's own size, the type, the rectangle count, the byte size of the
// rectangles, and a bounding box of four.
constexpr uint32_t kRgnDataHeaderSize = 32;
constexpr uint32_t kRdhRectangles = 1;
constexpr uint32_t kDibRgbColors = 0;
constexpr uint32_t kCompatibleGraphicsMode = 1;
// ETO_OPAQUE (2) and ETO_CLIPPED (4). A text record stores a rectangle only when one of them is
// set, so the mask decides how much is read as well as which options are passed on.
constexpr uint16_t kEtoClipOrOpaque = 0x0006;
// The length of the name field in a LOGFONTW, with its terminating zero.
constexpr size_t kFaceUnits = 32;
constexpr size_t kWmfFaceBytes = 32;

// What a slot of the object table holds. Pens, brushes and fonts have an object in the output as
// well; regions and palettes live in the table alone, to keep the indexes in step.
enum class SlotKind { Free, Pen, Brush, Font, Region, Palette };

// One entry of the object table. A region's rectangles wait here until a record clips to the
// region or paints it.
struct SSlot {
  SlotKind kind = SlotKind::Free;
  std::vector<CRect> rects;  // a region's, logical
};

// The state of one conversion. It refers to the reader without copying it, so the reader must
// outlive it, and Run moves the output away, so an instance serves for one run.
class CConverter {
 public:
  explicit CConverter(const CWmfFile& wmf) : m_wmf(wmf), m_slots(wmf.ObjectCount()) {
    // Every index is free at first; ascending order is already a min-heap.
    for (int i = 0; i < int(m_slots.size()); ++i) m_free.push_back(i);
  }
  std::vector<uint8_t> Run();

 private:
  // Record framing.
  void Begin(EmfRecord type) {
    // End patches the size relative to this offset. There is only one, so records cannot nest: a
    // Begin inside another record would lose the outer start.
    m_recordStart = m_out.Size();
    m_out.U32(uint32_t(type));
    m_out.U32(0);
  }
  void End() {
    // Records are whole DWORDs, so the padding has to come before the size is measured. The size
    // field lies 4 bytes in, after the type; a record with one value measures 4 + 4 + 4 = 12.
    m_out.PadTo4();
    m_out.Put32At(m_recordStart + 4, uint32_t(m_out.Size() - m_recordStart));
    ++m_recordCount;
  }
  // Writes a record made of 32-bit fields alone. An empty list gives the bare 8 bytes that SaveDC
  // or BeginPath need.
  void Simple(EmfRecord type, std::initializer_list<int32_t> values) {
    Begin(type);
    for (int32_t v : values) m_out.I32(v);
    End();
  }
  void Rect(const CRect& rc) {
    m_out.I32(rc.left);
    m_out.I32(rc.top);
    m_out.I32(rc.right);
    m_out.I32(rc.bottom);
  }

  void WriteHeader(const CRect& frame);
  void WriteComment();
  void WritePlacement(const CRect& frame);
  void Convert(const SWmfRecord& rec);
  void ConvertPoly(CMetaReader& r, EmfRecord type);
  void ConvertPolyPolygon(CMetaReader& r);
  void ConvertText(CMetaReader& r, bool extended);
  void ConvertFont(CMetaReader& r);
  void ConvertDib(CMetaReader& r, uint16_t function, size_t words);
  void ConvertPatternBrush(CMetaReader& r);
  void ConvertBitmapBrush(CMetaReader& r);
  void WriteBrushWithBitmap(EmfRecord type, int slot, uint32_t usage, std::span<const uint8_t> dib, size_t infoSize);
  void ConvertRegion(CMetaReader& r);
  void ConvertRegionPaint(EmfRecord type, int region, int brush, CSize stroke = {});
  void ConvertSelect(int index);
  void ClipToRegion(int index);
  void WriteStretchDib(int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc, int cySrc,
                       uint32_t usage, uint32_t rop, std::span<const uint8_t> dib);
  void WritePatBlt(int x, int y, int w, int h, uint32_t rop);

  // Takes the lowest free slot for an object of that kind, as GDI fills a
  // metafile's table; -1 when the table is full.
  int TakeSlot(SlotKind kind) {
    if (m_free.empty()) return -1;
    // The lowest index moves to the back, where it can be removed. With 0, 1 and 2 taken and 1
    // deleted, the next object gets 1 and not 3, which is the index the metafile's later records
    // use for it.
    std::pop_heap(m_free.begin(), m_free.end(), std::greater<>());
    const int slot = m_free.back();
    m_free.pop_back();
    m_slots[size_t(slot)].kind = kind;
    return slot;
  }
  // The slot must be taken at the time: pushing a free index again would hand it out twice.
  // Overwriting the entry also drops a region's rectangles.
  void FreeSlot(int slot) {
    m_slots[size_t(slot)] = SSlot();
    m_free.push_back(slot);
    std::push_heap(m_free.begin(), m_free.end(), std::greater<>());
  }
  // Indexes come straight from the file, so they pass through here before m_slots is read with
  // them. A free slot fails like an index out of range.
  bool ValidSlot(int index) const { return index >= 0 && index < int(m_slots.size()) && m_slots[index].kind != SlotKind::Free; }
  // Handle 0 stands for the enhanced metafile itself, so slot 0 becomes handle 1.
  static uint32_t Handle(int slot) { return uint32_t(slot) + 1; }

  const CWmfFile& m_wmf;
  std::vector<SSlot> m_slots;
  std::vector<int> m_free;  // a min-heap of the free slots
  CMetaWriter m_out;
  size_t m_recordStart = 0;
  uint32_t m_recordCount = 0;
  // The window origin in force at the record being converted, in logical units.
  CPoint m_windowOrg;
  // One origin for each open SaveDC, the newest last, so that a RestoreDC can bring m_windowOrg
  // back.
  std::vector<CPoint> m_savedOrgs;
};

// The frame in 0.01 mm: the placeable box, or the first window extent.
CRect FrameOf(const CWmfFile& wmf, CPoint* windowOrg, CSize* windowExt) {
  // Zero units per inch cannot be divided by; the size then comes from the records, as without a
  // placeable header.
  if (wmf.HasPlaceable() && wmf.UnitsPerInch() != 0) {
    const int upi = wmf.UnitsPerInch();
    *windowOrg = CPoint(wmf.BoxLeft(), wmf.BoxTop());
    *windowExt = CSize(wmf.BoxRight() - wmf.BoxLeft(), wmf.BoxBottom() - wmf.BoxTop());
    // An inch is 2540 units of 0.01 mm: a box 2880 wide at 1440 units per inch gives 2880 * 2540 /
    // 1440 = 5080, or 50.8 mm.
    return CRect(0, 0, MulDiv(windowExt->cx, 2540, upi), MulDiv(windowExt->cy, 2540, upi));
  }
  *windowOrg = CPoint();
  *windowExt = CSize(kUnplacedUnitsPerInch, kUnplacedUnitsPerInch);
  bool haveOrg = false, haveExt = false;
  // The first origin and the first extent without a zero describe the picture; later ones are left
  // to Convert. With no usable extent the defaults above stand and give a frame of one inch
  // square, 2540 by 2540.
  for (const SWmfRecord& rec : wmf.Records()) {
    CMetaReader r(rec.params);
    if (rec.function == META_SETWINDOWORG && !haveOrg) {
      // Parameters are stored last argument first, so y precedes x. Declarators of one declaration
      // are evaluated from left to right, which keeps the reads in this order.
      const int y = r.I16(), x = r.I16();
      if (!r.Short()) *windowOrg = CPoint(x, y), haveOrg = true;
    } else if (rec.function == META_SETWINDOWEXT && !haveExt) {
      const int cy = r.I16(), cx = r.I16();
      if (!r.Short() && cx != 0 && cy != 0) *windowExt = CSize(cx, cy), haveExt = true;
    }
  }
  // A negative extent flips an axis. The frame takes its magnitude, while windowExt keeps the
  // sign, so that the mapping still flips the picture.
  return CRect(0, 0, MulDiv(std::abs(windowExt->cx), 2540, kUnplacedUnitsPerInch),
               MulDiv(std::abs(windowExt->cy), 2540, kUnplacedUnitsPerInch));
}

std::vector<uint8_t> CConverter::Run() {
  CPoint org;
  CSize ext;
  const CRect frame = FrameOf(m_wmf, &org, &ext);
  WriteHeader(frame);
  WriteComment();
  // The window is the metafile's own, the viewport the frame on the
  // reference device, whose pixels are 0.01 mm.
  Simple(EmfRecord::SetMapMode, {MM_ANISOTROPIC});
  // The extents below take effect only in a mapping mode that allows them, so the mode has to be
  // set before them.
  Simple(EmfRecord::SetWindowOrgEx, {org.x, org.y});
  Simple(EmfRecord::SetWindowExtEx, {ext.cx, ext.cy});
  Simple(EmfRecord::SetViewportOrgEx, {frame.left, frame.top});
  // A very small picture can round to a frame of 0, and a viewport extent of 0 would map nothing;
  // 1 is the least written.
  Simple(EmfRecord::SetViewportExtEx, {std::max(1, frame.Width()), std::max(1, frame.Height())});
  m_windowOrg = org;
  for (const SWmfRecord& rec : m_wmf.Records()) {
    if (rec.function == META_EOF) break;
    Convert(rec);
  }
  // No palette entries, the offset 16 where they would stand, and the record's size again as its
  // last DWORD: 8 + 3 * 4 = 20.
  Simple(EmfRecord::Eof, {0, 16, 20});
  // The totals include the end record, so they are patched only after it. nBytes lies at 48, after
  // type and size (8), two rectangles (32), signature and version (8); nRecords follows at 52.
  m_out.Put32At(48, uint32_t(m_out.Size()));
  m_out.Put32At(52, m_recordCount);
  return std::move(m_out.Bytes());
}

// Writes the 108-byte form of the header, with the pixel format fields and the device size in
// micrometres. The bounds are inclusive where the frame is a size: a frame 5080 wide has its right
// bound at 5079. It must be the first record, since Run patches it at fixed offsets.
void CConverter::WriteHeader(const CRect& frame) {
  Begin(EmfRecord::Header);
  // Bounds in reference pixels, the frame in 0.01 mm: the same numbers here.
  Rect(CRect(frame.left, frame.top, std::max(frame.left, frame.right - 1), std::max(frame.top, frame.bottom - 1)));
  Rect(frame);
  m_out.U32(kEmfSignature);
  m_out.U32(kEmfVersion);
  m_out.U32(0);  // nBytes and nRecords, filled in at the end
  m_out.U32(0);
  // One more than the slots, because handle 0 is reserved. The field has 16 bits, and 65535 slots
  // would otherwise wrap to 0.
  m_out.U16(uint16_t(std::min<size_t>(m_slots.size() + 1, UINT16_MAX)));
  m_out.U16(0);
  m_out.U32(0);  // no description
  m_out.U32(0);
  m_out.U32(0);  // no palette
  m_out.I32(kConvertedDevicePixels);
  m_out.I32(kConvertedDevicePixels);
  m_out.I32(kConvertedDeviceMillimeters);
  m_out.I32(kConvertedDeviceMillimeters);
  m_out.U32(0);  // no pixel format, no OpenGL
  m_out.U32(0);
  m_out.U32(0);
  m_out.I32(kConvertedDeviceMillimeters * 1000);
  m_out.I32(kConvertedDeviceMillimeters * 1000);
  End();
}

// Embeds the source metafile in the comment form that Windows defines for it, so that a reader
// that knows the form can take the original out unchanged.
void CConverter::WriteComment() {
  const std::span<const uint8_t> wmf = m_wmf.Metafile();
  Begin(EmfRecord::GdiComment);
  const size_t dataSizeAt = m_out.Size();
  m_out.U32(0);
  const size_t dataStart = m_out.Size();
  m_out.U32(kEmfCommentIdentifier);
  m_out.U32(kEmrCommentWindowsMetafile);
  m_out.U32(m_wmf.Version());
  const size_t checksumAt = m_out.Size();
  m_out.U32(0);
  m_out.U32(0);  // flags: the metafile is not compressed
  m_out.U32(uint32_t(wmf.size()));
  m_out.Append(wmf);
  // Counts from behind the size field and leaves out the padding, so it is set before PadTo4.
  m_out.Put32At(dataSizeAt, uint32_t(m_out.Size() - dataStart));
  // Padding here fixes the record's final length, which the checksum has to include before End
  // stores it. The padding in End then adds nothing.
  m_out.PadTo4();
  // The checksum makes the record's DWORDs add up to zero.
  uint32_t sum = uint32_t(EmfRecord::GdiComment) + uint32_t(m_out.Size() - m_recordStart);
  const std::vector<uint8_t>& b = m_out.Bytes();
  // Starts behind type and size, which the sum already holds because the size field is still 0.
  // The checksum field is 0 as well at this point, so storing the negated sum there brings the
  // total to 0 modulo 2^32.
  for (size_t at = m_recordStart + 8; at < b.size(); at += 4)
    sum += uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  m_out.Put32At(checksumAt, 0u - sum);
  End();
}

// The smallest rectangle that holds the points, edges included. Without points it is 0, 0, -1, -1,
// the customary empty bounds of a record.
CRect BoundsOf(const std::vector<CPoint>& pts) {
  if (pts.empty()) return CRect(0, 0, -1, -1);
  CRect rc(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
  for (const CPoint& p : pts) {
    rc.left = std::min(rc.left, p.x);
    rc.top = std::min(rc.top, p.y);
    rc.right = std::max(rc.right, p.x);
    rc.bottom = std::max(rc.bottom, p.y);
  }
  return rc;
}

// WMF rectangles are stored bottom, right, top, left.
CRect ReadReversedRect(CMetaReader& r) {
  const int b = r.I16(), rt = r.I16(), t = r.I16(), l = r.I16();
  return CRect(l, t, rt, b);
}

// Translates one record. The cases read their parameters first and test once whether the reader
// ran short, so that a truncated record is dropped whole instead of being written with made-up
// values. Larger records go to their own methods.
void CConverter::Convert(const SWmfRecord& rec) {
  CMetaReader r(rec.params);
  // The parameters' length in words, by which ConvertDib tells whether a blit has a bitmap.
  const size_t words = rec.params.size() / 2;
  switch (rec.function) {
    // The mask keeps the three colour bytes of the COLORREF and drops the top one, which can mark
    // palette colours.
    case META_SETBKCOLOR: { const uint32_t c = r.U32(); if (!r.Short()) Simple(EmfRecord::SetBkColor, {int32_t(c & 0xFFFFFF)}); break; }
    case META_SETTEXTCOLOR: { const uint32_t c = r.U32(); if (!r.Short()) Simple(EmfRecord::SetTextColor, {int32_t(c & 0xFFFFFF)}); break; }
    case META_SETBKMODE: { const int v = r.U16(); if (!r.Short()) Simple(EmfRecord::SetBkMode, {v}); break; }
    case META_SETROP2: { const int v = r.U16(); if (!r.Short()) Simple(EmfRecord::SetRop2, {v}); break; }
    case META_SETPOLYFILLMODE: { const int v = r.U16(); if (!r.Short()) Simple(EmfRecord::SetPolyFillMode, {v}); break; }
    case META_SETSTRETCHBLTMODE: { const int v = r.U16(); if (!r.Short()) Simple(EmfRecord::SetStretchBltMode, {v}); break; }
    case META_SETTEXTALIGN: { const int v = r.U16(); if (!r.Short()) Simple(EmfRecord::SetTextAlign, {v}); break; }
    case META_SETWINDOWORG: {
      const int y = r.I16(), x = r.I16();
      if (r.Short()) break;
      m_windowOrg = CPoint(x, y);
      Simple(EmfRecord::SetWindowOrgEx, {x, y});
      break;
    }
    case META_OFFSETWINDOWORG: {
      const int dy = r.I16(), dx = r.I16();
      if (r.Short()) break;
      // There is no relative form of this record in the output, so the sum is written: from (100,
      // 50) an offset of (10, -5) gives (110, 45).
      m_windowOrg.Offset(dx, dy);
      Simple(EmfRecord::SetWindowOrgEx, {m_windowOrg.x, m_windowOrg.y});
      break;
    }
    case META_SETWINDOWEXT: {
      const int cy = r.I16(), cx = r.I16();
      // An extent of 0 cannot be mapped with; such a record is dropped and the earlier extent
      // stays in force.
      if (!r.Short() && cx != 0 && cy != 0) Simple(EmfRecord::SetWindowExtEx, {cx, cy});
      break;
    }
    case META_SCALEWINDOWEXT: {
      const int yDen = r.I16(), yNum = r.I16(), xDen = r.I16(), xNum = r.I16();
      // A zero denominator cannot be divided by, and a zero numerator would leave an extent of 0.
      if (!r.Short() && xDen != 0 && yDen != 0 && xNum != 0 && yNum != 0)
        Simple(EmfRecord::ScaleWindowExtEx, {xNum, xDen, yNum, yDen});
      break;
    }
    case META_LINETO:
    case META_MOVETO: {
      const int y = r.I16(), x = r.I16();
      if (!r.Short()) Simple(rec.function == META_LINETO ? EmfRecord::LineTo : EmfRecord::MoveToEx, {x, y});
      break;
    }
    case META_SETPIXEL: {
      const uint32_t c = r.U32();
      const int y = r.I16(), x = r.I16();
      if (!r.Short()) Simple(EmfRecord::SetPixelV, {x, y, int32_t(c & 0xFFFFFF)});
      break;
    }
    case META_EXCLUDECLIPRECT:
    case META_INTERSECTCLIPRECT:
    case META_RECTANGLE:
    case META_ELLIPSE: {
      const CRect rc = ReadReversedRect(r);
      if (r.Short()) break;
      const EmfRecord type = rec.function == META_EXCLUDECLIPRECT   ? EmfRecord::ExcludeClipRect
                             : rec.function == META_INTERSECTCLIPRECT ? EmfRecord::IntersectClipRect
                             : rec.function == META_RECTANGLE         ? EmfRecord::Rectangle
                                                                      : EmfRecord::Ellipse;
      Simple(type, {rc.left, rc.top, rc.right, rc.bottom});
      break;
    }
    case META_ROUNDRECT: {
      const int h = r.I16(), w = r.I16();
      const CRect rc = ReadReversedRect(r);
      if (!r.Short()) Simple(EmfRecord::RoundRect, {rc.left, rc.top, rc.right, rc.bottom, w, h});
      break;
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      const int yEnd = r.I16(), xEnd = r.I16(), yStart = r.I16(), xStart = r.I16();
      const CRect rc = ReadReversedRect(r);
      if (r.Short()) break;
      const EmfRecord type = rec.function == META_ARC ? EmfRecord::Arc : rec.function == META_PIE ? EmfRecord::Pie : EmfRecord::Chord;
      Simple(type, {rc.left, rc.top, rc.right, rc.bottom, xStart, yStart, xEnd, yEnd});
      break;
    }
    case META_OFFSETCLIPRGN: {
      const int dy = r.I16(), dx = r.I16();
      if (!r.Short()) Simple(EmfRecord::OffsetClipRgn, {dx, dy});
      break;
    }
    case META_SAVEDC:
      // Pushed together with the SaveDC record, so that this stack stays as deep as the player's.
      m_savedOrgs.push_back(m_windowOrg);
      Simple(EmfRecord::SaveDC, {});
      break;
    case META_RESTOREDC: {
      const int level = r.I16();
      if (r.Short()) break;
      // Relative levels restore the window origin the player restores.
      const int back = level < 0 ? -level : int(m_savedOrgs.size()) + 1 - level;
      // A positive level counts saved states from 1. With three saved, level 2 gives back = 3 + 1
      // - 2 = 2: the origin at index 1 returns, and the two newest entries go. A level beyond the
      // stack leaves the tracked origin alone.
      if (back >= 1 && back <= int(m_savedOrgs.size())) {
        m_windowOrg = m_savedOrgs[m_savedOrgs.size() - back];
        m_savedOrgs.resize(m_savedOrgs.size() - back);
      }
      // The output record takes a relative level, which is negative: level 2 of three saved states
      // is written as -2.
      Simple(EmfRecord::RestoreDC, {level < 0 ? level : -back});
      break;
    }
    case META_POLYGON: ConvertPoly(r, EmfRecord::Polygon16); break;
    case META_POLYLINE: ConvertPoly(r, EmfRecord::Polyline16); break;
    case META_POLYPOLYGON: ConvertPolyPolygon(r); break;
    case META_TEXTOUT: ConvertText(r, false); break;
    case META_EXTTEXTOUT: ConvertText(r, true); break;
    case META_PATBLT: {
      const uint32_t rop = r.U32();
      const int h = r.I16(), w = r.I16(), y = r.I16(), x = r.I16();
      if (!r.Short()) WritePatBlt(x, y, w, h, rop);
      break;
    }
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV:
    case META_BITBLT:
    case META_STRETCHBLT: ConvertDib(r, rec.function, words); break;
    case META_CREATEPENINDIRECT: {
      const uint16_t style = r.U16();
      const int width = r.I16();
      // The pen's width is stored as a point of which x alone counts; y is read to get to the
      // colour.
      r.I16();
      const uint32_t color = r.U32();
      if (r.Short()) break;
      const int slot = TakeSlot(SlotKind::Pen);
      // With a full table the object has no index by which a later record could name it, so
      // nothing is written.
      if (slot < 0) break;
      Simple(EmfRecord::CreatePen, {int32_t(Handle(slot)), style, width, 0, int32_t(color & 0xFFFFFF)});
      break;
    }
    case META_CREATEBRUSHINDIRECT: {
      const uint16_t style = r.U16();
      const uint32_t color = r.U32();
      const uint16_t hatch = r.U16();
      if (r.Short()) break;
      const int slot = TakeSlot(SlotKind::Brush);
      if (slot < 0) break;
      Simple(EmfRecord::CreateBrushIndirect, {int32_t(Handle(slot)), style, int32_t(color & 0xFFFFFF), hatch});
      break;
    }
    case META_CREATEFONTINDIRECT: ConvertFont(r); break;
    case META_DIBCREATEPATTERNBRUSH: ConvertPatternBrush(r); break;
    case META_CREATEREGION: ConvertRegion(r); break;
    case META_CREATEPATTERNBRUSH: ConvertBitmapBrush(r); break;
    case META_CREATEPALETTE:
      // Palettes draw nothing here, but take their slot, so that later
      // indexes stay right.
      TakeSlot(SlotKind::Palette);
      break;
    case META_SELECTOBJECT: { const int i = r.U16(); if (!r.Short()) ConvertSelect(i); break; }
    case META_SELECTCLIPREGION: { const int i = r.U16(); if (!r.Short()) ClipToRegion(i); break; }
    case META_DELETEOBJECT: {
      const int i = r.U16();
      if (r.Short() || !ValidSlot(i)) break;
      // FreeSlot resets the entry, so the kind is read before it. A delete record is written only
      // for the kinds that have a creation record; a region or palette has no object in the output
      // to delete.
      const SlotKind kind = m_slots[i].kind;
      FreeSlot(i);
      if (kind == SlotKind::Pen || kind == SlotKind::Brush || kind == SlotKind::Font)
        Simple(EmfRecord::DeleteObject, {int32_t(Handle(i))});
      break;
    }
    case META_FILLREGION: {
      const int region = r.U16(), brush = r.U16();
      if (!r.Short()) ConvertRegionPaint(EmfRecord::FillRgn, region, brush);
      break;
    }
    case META_FRAMEREGION: {
      const int region = r.U16(), brush = r.U16(), h = r.I16(), w = r.I16();
      if (!r.Short()) ConvertRegionPaint(EmfRecord::FrameRgn, region, brush, CSize(w, h));
      break;
    }
    case META_PAINTREGION:
    case META_INVERTREGION: {
      // Neither record names a brush, so -1 is passed, which ConvertRegionPaint does not look at
      // for these two types.
      const int region = r.U16();
      if (!r.Short())
        ConvertRegionPaint(rec.function == META_PAINTREGION ? EmfRecord::PaintRgn : EmfRecord::InvertRgn, region, -1);
      break;
    }
    default:
      // The viewport and mapping mode belong to the frame; palettes, flood
      // fills, escapes and layout flags have nothing to draw here.
      break;
  }
}

void CConverter::ConvertPoly(CMetaReader& r, EmfRecord type) {
  const int count = r.I16();
  // A point takes 4 bytes, so the count is held against the bytes left before memory is set aside
  // for it: 30000 points need 120000 bytes.
  if (r.Short() || count < 1 || size_t(count) * 4 > r.Remaining()) return;
  std::vector<CPoint> pts(static_cast<size_t>(count));
  for (CPoint& p : pts) {
    p.x = r.I16();
    p.y = r.I16();
  }
  Begin(type);
  // Bounds are in logical units, straight from the points.
  Rect(BoundsOf(pts));
  m_out.U32(uint32_t(count));
  for (const CPoint& p : pts) {
    m_out.U16(uint16_t(p.x));
    m_out.U16(uint16_t(p.y));
  }
  End();
}

void CConverter::ConvertPolyPolygon(CMetaReader& r) {
  const int polys = r.U16();
  if (r.Short() || polys < 1 || size_t(polys) * 2 > r.Remaining()) return;
  std::vector<uint32_t> counts(static_cast<size_t>(polys));
  // 64 bits, because 65535 polygons of 65535 points each would overflow 32 bits once multiplied by
  // 4 below.
  uint64_t total = 0;
  for (uint32_t& c : counts) total += c = r.U16();
  // The counts have been read by now, so what remains has to hold the points of all polygons
  // together.
  if (total * 4 > r.Remaining()) return;
  std::vector<CPoint> pts(static_cast<size_t>(total));
  for (CPoint& p : pts) {
    p.x = r.I16();
    p.y = r.I16();
  }
  Begin(EmfRecord::PolyPolygon16);
  Rect(BoundsOf(pts));
  m_out.U32(uint32_t(polys));
  m_out.U32(uint32_t(total));
  // All counts come first and then all points in one run; a player splits the run by the counts.
  for (uint32_t c : counts) m_out.U32(c);
  for (const CPoint& p : pts) {
    m_out.U16(uint16_t(p.x));
    m_out.U16(uint16_t(p.y));
  }
  End();
}

// Turns both text records into one ExtTextOutA. The plain record stores the string before its
// position; the extended one stores the position first and may add a rectangle and advances. The
// string keeps its bytes and code page, which leaves one advance for each byte.
void CConverter::ConvertText(CMetaReader& r, bool extended) {
  int x = 0, y = 0, count = 0;
  uint32_t options = 0;
  CRect rc;
  std::span<const uint8_t> text;
  std::vector<int32_t> dx;
  if (!extended) {
    count = r.I16();
    if (r.Short() || count < 0) return;
    text = r.Bytes(size_t(count));
    // Strings fill whole words, so an odd count is followed by one byte of padding.
    r.Skip(size_t(count) % 2);
    y = r.I16();
    x = r.I16();
  } else {
    y = r.I16();
    x = r.I16();
    count = r.I16();
    options = r.U16();
    if (r.Short() || count < 0) return;
    // Unlike the rectangles of the drawing records, this one is stored left, top, right, bottom.
    if (options & kEtoClipOrOpaque) {
      rc.left = r.I16();
      rc.top = r.I16();
      rc.right = r.I16();
      rc.bottom = r.I16();
    }
    text = r.Bytes(size_t(count));
    r.Skip(size_t(count) % 2);
    // The advances are there when the record holds them.
    if (!r.Short() && r.Remaining() >= size_t(count) * 2 && count > 0) {
      dx.resize(size_t(count));
      for (int32_t& d : dx) d = r.I16();
    }
  }
  if (r.Short()) return;
  // The string's offset in the record: type and size 8, bounds 16, mode and scales 12, position 8,
  // count, offset and options 12, rectangle 16, offset of the advances 4.
  constexpr uint32_t kFixed = 76;
  const uint32_t textBytes = uint32_t((text.size() + 3) / 4 * 4);
  Begin(EmfRecord::ExtTextOutA);
  Rect(CRect(0, 0, -1, -1));  // bounds not computed
  m_out.U32(kCompatibleGraphicsMode);
  m_out.U32(0);  // scales: unused in the compatible mode
  m_out.U32(0);
  m_out.I32(x);
  m_out.I32(y);
  m_out.U32(uint32_t(text.size()));
  m_out.U32(kFixed);
  m_out.U32(options & kEtoClipOrOpaque);
  Rect(rc);
  // The string is padded to a DWORD: 5 bytes of text fill 8, and the advances begin at 76 + 8 =
  // 84. The PadTo4 below has to agree with textBytes. Without advances the offset is 0.
  m_out.U32(dx.empty() ? 0 : kFixed + textBytes);
  m_out.Append(text);
  m_out.PadTo4();
  for (int32_t d : dx) m_out.I32(d);
  End();
}

// Widens the metafile's 16-bit font description to a LOGFONTW: five numbers, eight single-byte
// fields that pass unchanged, and the face name.
void CConverter::ConvertFont(CMetaReader& r) {
  const int height = r.I16(), width = r.I16(), escapement = r.I16(), orientation = r.I16(), weight = r.I16();
  uint8_t flags[8];
  for (uint8_t& f : flags) f = r.U8();
  if (r.Short()) return;
  // The name may be stored shorter than its 32 bytes, so no more is asked for than is left; it
  // ends at the first zero byte, or where the bytes end.
  const std::span<const uint8_t> rest = r.Bytes(std::min(r.Remaining(), kWmfFaceBytes));
  std::string face(rest.begin(), std::find(rest.begin(), rest.end(), uint8_t(0)));
  const int slot = TakeSlot(SlotKind::Font);
  if (slot < 0) return;
  std::u16string wide = Utf8ToUtf16(Gb2312ToUtf8(face));
  // At most 31 units are kept, so the fixed field of 32 written below ends in at least one zero.
  wide.resize(std::min(wide.size(), kFaceUnits - 1));
  Begin(EmfRecord::ExtCreateFontIndirectW);
  m_out.U32(Handle(slot));
  for (int v : {height, width, escapement, orientation, weight}) m_out.I32(v);
  for (uint8_t f : flags) m_out.U8(f);
  for (size_t i = 0; i < kFaceUnits; ++i) m_out.U16(i < wide.size() ? wide[i] : 0);
  End();
}

void CConverter::WriteStretchDib(int xDest, int yDest, int cxDest, int cyDest, int xSrc, int ySrc, int cxSrc,
                                 int cySrc, uint32_t usage, uint32_t rop, std::span<const uint8_t> dib) {
  const size_t infoSize = PackedDibInfoSize(dib);
  // Tested before Begin, so that a bitmap whose header cannot be used leaves no half-written
  // record.
  if (infoSize == 0) return;
  // The fixed part: type and size 8, bounds 16, six coordinates 24, the offsets and sizes of
  // header and bits 16, usage and raster operation 8, destination size 8.
  constexpr uint32_t kFixed = 80;
  // Offsets count from the record's start, and the bits begin on a DWORD: a header part of 48
  // bytes puts them at 128, one of 50 bytes at 132. The PadTo4 between the two parts makes this
  // true.
  const uint32_t bitsAt = uint32_t(kFixed + (infoSize + 3) / 4 * 4);
  Begin(EmfRecord::StretchDIBits);
  Rect(CRect(0, 0, -1, -1));
  for (int v : {xDest, yDest, xSrc, ySrc, cxSrc, cySrc}) m_out.I32(v);
  m_out.U32(kFixed);
  m_out.U32(uint32_t(infoSize));
  m_out.U32(bitsAt);
  m_out.U32(uint32_t(dib.size() - infoSize));
  m_out.U32(usage);
  m_out.U32(rop);
  m_out.I32(cxDest);
  m_out.I32(cyDest);
  m_out.Append(dib.first(infoSize));
  m_out.PadTo4();
  m_out.Append(dib.subspan(infoSize));
  End();
}

// A BitBlt record without a source bitmap, which paints the rectangle with the selected brush
// under the raster operation.
void CConverter::WritePatBlt(int x, int y, int w, int h, uint32_t rop) {
  Begin(EmfRecord::BitBlt);
  Rect(CRect(0, 0, -1, -1));
  for (int v : {x, y, w, h}) m_out.I32(v);
  m_out.U32(rop);
  m_out.I32(0);
  m_out.I32(0);
  // The source transform, an identity matrix. Its floats are written as their bit patterns through
  // memcpy.
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    m_out.U32(bits);
  }
  for (int i = 0; i < 6; ++i) m_out.U32(0);  // background, usage, no source bitmap
  End();
}

void CConverter::ConvertDib(CMetaReader& r, uint16_t function, size_t words) {
  const uint32_t rop = r.U32();
  // Without a bitmap the record is its fixed words only (the high byte of the
  // function), and paints with the brush; its destination is its last four
  // words. Device-dependent source bitmaps carry no colours and are left out.
  const bool canLackBitmap = function != META_STRETCHDIB && function != META_SETDIBTODEV;
  if (canLackBitmap && (words == size_t(function >> 8) || function == META_BITBLT || function == META_STRETCHBLT)) {
    if (words != size_t(function >> 8)) return;
    // The last four words, whatever stands before them: 9 words are 18 bytes, so reading goes on
    // at byte 10.
    r.Seek(words * 2 - 8);
    const int h = r.I16(), w = r.I16(), y = r.I16(), x = r.I16();
    if (!r.Short()) WritePatBlt(x, y, w, h, rop);
    return;
  }
  int xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0, xDest = 0, yDest = 0, cxDest = 0, cyDest = 0;
  uint32_t usage = kDibRgbColors;
  uint32_t drawRop = rop;
  if (function == META_SETDIBTODEV) {
    // This record has no raster operation. The four bytes read as one above are its usage and scan
    // count, so reading starts over.
    r.Seek(0);
    usage = r.U16();
    r.U16();  // scan count and start: the bitmap's own header says which rows it holds
    r.U16();
    ySrc = r.I16();
    xSrc = r.I16();
    // Nothing is scaled here, so the one stored size serves as source and destination size.
    cySrc = cyDest = r.I16();
    cxSrc = cxDest = r.I16();
    yDest = r.I16();
    xDest = r.I16();
    drawRop = 0x00CC0020;  // SRCCOPY
  } else if (function == META_DIBBITBLT) {
    ySrc = r.I16();
    xSrc = r.I16();
    cySrc = cyDest = r.I16();
    cxSrc = cxDest = r.I16();
    yDest = r.I16();
    xDest = r.I16();
  } else {
    // Only this record stores a colour usage; the DIB blits keep the RGB default.
    if (function == META_STRETCHDIB) usage = r.U16();
    cySrc = r.I16();
    cxSrc = r.I16();
    ySrc = r.I16();
    xSrc = r.I16();
    cyDest = r.I16();
    cxDest = r.I16();
    yDest = r.I16();
    xDest = r.I16();
  }
  if (r.Short()) return;
  // Everything behind the fixed words is the packed bitmap: its header, colours and pixels.
  WriteStretchDib(xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, usage, drawRop, r.Bytes(r.Remaining()));
}

void CConverter::ConvertPatternBrush(CMetaReader& r) {
  r.U16();  // style: a pattern or a DIB pattern, both stored as a bitmap here
  const uint32_t usage = r.U16();
  const std::span<const uint8_t> dib = r.Bytes(r.Remaining());
  const size_t infoSize = PackedDibInfoSize(dib);
  if (r.Short()) return;
  // The slot is taken even by a bitmap that cannot be read, as GDI takes it.
  const int slot = TakeSlot(SlotKind::Brush);
  if (slot < 0) return;
  if (infoSize == 0) {
    // Style 1 is BS_NULL. Writing a brush anyway gives the handle an object, so that later select
    // and delete records for this slot refer to something that exists.
    Simple(EmfRecord::CreateBrushIndirect, {int32_t(Handle(slot)), int32_t(1), 0, 0});  // hollow
    return;
  }
  WriteBrushWithBitmap(EmfRecord::CreateDIBPatternBrushPt, slot, usage, dib, infoSize);
}

void CConverter::WriteBrushWithBitmap(EmfRecord type, int slot, uint32_t usage, std::span<const uint8_t> dib,
                                      size_t infoSize) {
  // Eight DWORDs: type, size, handle, usage, then offset and size of the header part and of the
  // bits. Both brush record types share this layout.
  constexpr uint32_t kFixed = 32;
  const uint32_t bitsAt = uint32_t(kFixed + (infoSize + 3) / 4 * 4);
  Begin(type);
  m_out.U32(Handle(slot));
  m_out.U32(usage);
  m_out.U32(kFixed);
  m_out.U32(uint32_t(infoSize));
  m_out.U32(bitsAt);
  m_out.U32(uint32_t(dib.size() - infoSize));
  m_out.Append(dib.first(infoSize));
  m_out.PadTo4();
  m_out.Append(dib.subspan(infoSize));
  End();
}

// A device-dependent pattern bitmap: only a monochrome one says what it
// draws (the text and background colours), and becomes a monochrome brush
// of a 1-bit bitmap; the others keep their slot and draw with a hollow brush.
void CConverter::ConvertBitmapBrush(CMetaReader& r) {
  r.I16();  // type
  const int width = r.I16(), height = r.I16(), widthBytes = r.I16();
  const int planes = r.U8(), bitsPixel = r.U8();
  r.Skip(4 + 18);  // the bits pointer and the reserved bytes
  if (r.Short()) return;
  const int slot = TakeSlot(SlotKind::Brush);
  if (slot < 0) return;
  // The signs are tested before the product is formed from unsigned values; a negative widthBytes
  // already fails against the bytes a row needs. The product then has to fit into what is left of
  // the record.
  const bool mono = planes == 1 && bitsPixel == 1 && width > 0 && height > 0 && widthBytes >= (width + 7) / 8 &&
                    uint64_t(widthBytes) * uint64_t(height) <= r.Remaining();
  if (!mono) {
    Simple(EmfRecord::CreateBrushIndirect, {int32_t(Handle(slot)), int32_t(1), 0, 0});  // hollow
    return;
  }
  // Rows top-down in the record, bottom-up and padded to 4 bytes in the bitmap.
  const size_t stride = (size_t(width) + 31) / 32 * 4;
  CMetaWriter dib;
  // The header of 40 bytes and the two colours make up an info part of 48 bytes, measured before
  // the rows are appended.
  for (int32_t v : {40, width, height}) dib.I32(v);
  dib.U16(1);
  dib.U16(1);
  for (int i = 0; i < 6; ++i) dib.U32(i == 4 ? 2 : 0);  // compression, sizes, resolution, 2 colours, important
  dib.U32(0x00000000);  // black
  dib.U32(0x00FFFFFF);  // white
  const size_t infoSize = dib.Size();
  const std::span<const uint8_t> rows = r.Bytes(size_t(widthBytes) * size_t(height));
  for (int y = height - 1; y >= 0; --y) {
    // Only the bytes that hold pixels are copied; the record's own row padding, up to widthBytes,
    // is left behind.
    dib.Append(rows.subspan(size_t(y) * size_t(widthBytes), (size_t(width) + 7) / 8));
    dib.Zeros(stride - (size_t(width) + 7) / 8);
  }
  WriteBrushWithBitmap(EmfRecord::CreateMonoBrush, slot, kDibRgbColors, dib.Bytes(), infoSize);
}

// Reads a region stored as scans, bands with a common top and bottom, into plain rectangles. The
// output has no region objects, so no record is written: the rectangles stay in the slot for
// ClipToRegion and ConvertRegionPaint.
void CConverter::ConvertRegion(CMetaReader& r) {
  r.Skip(10);  // chain, object type, object count, region size
  const int scans = r.I16();
  r.Skip(10);  // largest scan, bounding box
  if (r.Short() || scans < 0) return;
  std::vector<CRect> rects;
  for (int s = 0; s < scans && !r.Short(); ++s) {
    const int count = r.U16(), top = r.I16(), bottom = r.I16();
    // The count is of x coordinates, which come in pairs, so it must be even. The 2 extra bytes
    // are the count repeated after them, which is read and dropped at the end of the scan.
    if (r.Short() || count % 2 != 0 || size_t(count) * 2 + 2 > r.Remaining()) return;
    for (int k = 0; k < count / 2; ++k) {
      // A scan with a count of 4 gives two rectangles, one for each left and right pair. Spans
      // without width or height are passed over.
      const int left = r.I16(), right = r.I16();
      if (left < right && top < bottom) rects.push_back(CRect(left, top, right, bottom));
    }
    r.U16();
  }
  if (r.Short()) return;
  const int slot = TakeSlot(SlotKind::Region);
  if (slot >= 0) m_slots[size_t(slot)].rects = std::move(rects);
}

void CConverter::ConvertSelect(int index) {
  if (!ValidSlot(index)) return;
  switch (m_slots[index].kind) {
    case SlotKind::Pen:
    case SlotKind::Brush:
    case SlotKind::Font: Simple(EmfRecord::SelectObject, {int32_t(Handle(index))}); break;
    // Selecting a region sets the clip, as in GDI, so it takes the same way as
    // META_SELECTCLIPREGION.
    case SlotKind::Region: ClipToRegion(index); break;
    default: break;
  }
}

// A region in logical units becomes the clip through a path, which the
// player maps as it maps every figure.
void CConverter::ClipToRegion(int index) {
  if (!ValidSlot(index) || m_slots[index].kind != SlotKind::Region) return;
  Simple(EmfRecord::BeginPath, {});
  for (const CRect& rc : m_slots[index].rects) Simple(EmfRecord::Rectangle, {rc.left, rc.top, rc.right, rc.bottom});
  Simple(EmfRecord::EndPath, {});
  // The copy mode replaces the clip in force instead of combining with it.
  Simple(EmfRecord::SelectClipPath, {5});  // RGN_COPY
}

// Writes a fill, frame, paint or invert record. The four share the bounds at the front and the
// region data at the end; the brush handle and, for a frame, the stroke size stand between them. A
// slot of the wrong kind drops the record.
void CConverter::ConvertRegionPaint(EmfRecord type, int region, int brush, CSize stroke) {
  if (!ValidSlot(region) || m_slots[region].kind != SlotKind::Region) return;
  const bool needsBrush = type == EmfRecord::FillRgn || type == EmfRecord::FrameRgn;
  if (needsBrush && (!ValidSlot(brush) || m_slots[brush].kind != SlotKind::Brush)) return;
  const std::vector<CRect>& rects = m_slots[region].rects;
  CRect box;
  for (const CRect& rc : rects) box.UnionRect(box, rc);
  Begin(type);
  Rect(box);
  // The byte size of the region data alone, header included: two rectangles give 32 + 2 * 16 = 64.
  m_out.U32(uint32_t(kRgnDataHeaderSize + rects.size() * 16));
  if (needsBrush) m_out.U32(Handle(brush));
  if (type == EmfRecord::FrameRgn) {
    m_out.I32(stroke.cx);
    m_out.I32(stroke.cy);
  }
  m_out.U32(kRgnDataHeaderSize);
  m_out.U32(kRdhRectangles);
  m_out.U32(uint32_t(rects.size()));
  m_out.U32(uint32_t(rects.size() * 16));
  Rect(box);
  for (const CRect& rc : rects) Rect(rc);
  End();
}

}  // namespace

// A reader that holds no metafile, as after a failed Read, gives an empty vector. The result owns
// its bytes, but the buffer the reader points into must still be there during the call.
std::vector<uint8_t> ConvertWmfToEmf(const CWmfFile& wmf) {
  if (wmf.Metafile().empty()) return {};
  return CConverter(wmf).Run();
}
