#pragma once
// Private to the metafile player: its state, object table and the mapping of
// metafile coordinates to the device context's logical ones.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/EmfFile.h"
#include "platform/MetaBytes_p.h"
#include "platform/ScanConvert_p.h"

// An affine map: x' = a x + c y + e, y' = b x + d y + f.
struct SXform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  CPointF Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  // This after first (first applied first).
  SXform After(const SXform& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b, a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.e + c * first.f + e, b * first.e + d * first.f + f};
  }
  bool Rotates() const { return b != 0 || c != 0; }
  bool Mirrors() const { return a * d - b * c < 0; }
};

// A pen or font as the metafile gives it, in logical units; realised for the
// device context whenever the mapping changes.
struct SPenSpec {
  int style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
  bool cosmetic = true;  // one device pixel, whatever the mapping
};

struct SFontSpec {
  LOGFONT lf;
  bool device = false;  // a stock font: sizes already in device pixels
};

enum class EmfObjectKind { None, Pen, Brush, Font, Palette };

struct SEmfObject {
  EmfObjectKind kind = EmfObjectKind::None;
  SPenSpec pen;
  CBrush brush;
  SFontSpec font;
  bool mono = false;
  std::array<bool, 64> monoSet{};  // the pixels of a monochrome brush that are 1
};

struct SPlayState {
  int mapMode = 1;  // MM_TEXT
  CPoint windowOrg, viewportOrg;
  CSize windowExt{1, 1}, viewportExt{1, 1};
  SXform world;
  SPenSpec pen;
  SFontSpec font;
  bool clockwise = false;
  int dcLevel = 0;
};

class CEmfPlayer {
 public:
  CEmfPlayer(CDC& dc, const CEmfFile& emf, const CRect& rc);
  void Play();

 private:
  // ---- mapping ----
  void UpdateMapping();
  CPoint Map(double x, double y) const;
  CPoint Map(CPoint p) const { return Map(p.x, p.y); }
  // The rectangle's corners mapped (no rotation) or the bounds of its mapped
  // corners.
  CRect MapRect(const CRect& rc) const;
  // Lengths along x and y, mapped.
  double ScaleX() const;
  double ScaleY() const;
  void MappingChanged() { m_mappingDirty = true; }
  void Realise();

  // ---- records ----
  void Record(uint32_t type, CMetaReader& r);
  void Polys(uint32_t type, CMetaReader& r, bool small);
  void PolyPolys(CMetaReader& r, bool small, bool polygon);
  bool ReadPoints(CMetaReader& r, uint32_t count, bool small, std::vector<CPoint>& out);
  void BoxFigure(uint32_t type, CMetaReader& r);
  void CurvedFigure(uint32_t type, const CRect& box, CPoint start, CPoint end, CSize corner);
  void Text(CMetaReader& r, bool wide);
  void SaveState();
  void RestoreState(int relative);
  void SetWorld(CMetaReader& r, bool modify);

  // ---- objects (EmfPlayerObjects.cpp) ----
  bool HandleInTable(uint32_t index) const { return index != 0 && index < m_emf.HandleCount(); }
  // The object at a valid index, or null when none was made there.
  const SEmfObject* ObjectAt(uint32_t index) const;
  void CreatePen(CMetaReader& r);
  void ExtCreatePen(CMetaReader& r);
  void CreateBrush(CMetaReader& r);
  // A monochrome brush takes the text and background colours in force when
  // it is selected.
  void CreatePatternBrush(CMetaReader& r, bool mono);
  void CreateFont(CMetaReader& r);
  void SelectObject(uint32_t index);
  void DeleteObject(uint32_t index);
  const CBrush* BrushAt(uint32_t index) const;
  // A bitmap of the record: info block and pixels at their offsets.
  static std::optional<CDib> RecordDib(CMetaReader& r, uint32_t offInfo, uint32_t infoSize, uint32_t offBits,
                                       uint32_t bitsSize, bool* topDown);

  // ---- regions, clipping and bitmaps (EmfPlayerAreas.cpp) ----
  // Rectangles of region data in logical (or, for clipping, reference
  // device) units, as a region of the device context's device pixels.
  std::optional<CRgn> ReadRegion(CMetaReader& r, uint32_t size, bool referenceUnits);
  void RegionRecord(uint32_t type, CMetaReader& r);
  void SelectClip(const CRgn* rgn, int mode);
  void ClipRect(CMetaReader& r, bool exclude);
  void OffsetClip(CMetaReader& r);
  void ClipPath(CMetaReader& r);
  void StretchDib(CMetaReader& r);
  void Blt(CMetaReader& r, bool stretch);
  void DibToDevice(CMetaReader& r);
  // The bitmap's source rectangle (rows counted as the record counts them)
  // stretched over the logical destination.
  void DrawDib(const CDib& dib, bool topDown, const CRect& dest, const CRect& src, DWORD rop);

  CDC& m_dc;
  const CEmfFile& m_emf;
  CRect m_rc;
  SXform m_dest;     // reference device pixels to the rectangle
  SXform m_toDc;     // logical units to the device context's logical units
  bool m_mappingDirty = true;
  bool m_penDirty = true;
  bool m_fontDirty = true;
  bool m_inPath = false;  // between the metafile's BeginPath and its EndPath
  SPlayState m_state;
  std::vector<SPlayState> m_saved;
  int m_ignoredSaves = 0;
  // Only the entries the records make: the table's size is the header's word,
  // which a short file may set to 65535.
  std::unordered_map<uint32_t, SEmfObject> m_objects;
  std::optional<CRgn> m_initialClip;
  std::vector<CPoint> m_points;
};
