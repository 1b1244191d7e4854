#pragma once
// The PDF file target: every primitive as the page description's own
// operators in device pixels, text as glyph numbers of fonts embedded once a
// document, pictures as images. Fonts and glyphs come from the faces that
// measure and draw text on screen, so the pages keep their layout.

#include <QRawFont>
#include <QRegion>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/qt/PagedSurface_p.h"
#include "platform/qt/PdfFile_p.h"

class CPdfFont;
class CQtFontFace;

class CPdfSurface : public CPagedSurface {
 public:
  // The file (native name) is written from Begin on; the paper is in 0.1 mm.
  CPdfSurface(std::string fileName, int paperWidthTenthMm, int paperHeightTenthMm, int dpi);
  ~CPdfSurface() override;
  CPdfSurface(const CPdfSurface&) = delete;
  CPdfSurface& operator=(const CPdfSurface&) = delete;

  int Caps(int index) const override;
  CRect Bounds() const override { return CRect(0, 0, m_paperPx.cx, m_paperPx.cy); }

  void Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) override;
  void FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) override;
  void Stroke(const std::vector<CStroke>& strokes, const CDCState& st) override;
  void PatBlt(const CRect& rc, DWORD rop, const CDCState& st) override;
  void SetPixel(int x, int y, COLORREF color, const CDCState& st) override;
  void DrawText(const CTextDraw& text, const CDCState& st) override;
  void Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect, DWORD rop,
            const CDCState& st) override;
  void TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                       const CDCState& st) override;
  void AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                 const CDCState& st) override;
  void PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) override;

  void SetTitle(const QString& title) override { m_title = title; }
  bool Begin() override;
  bool NewPage() override;
  bool End() override;
  bool Active() const override { return m_file.IsOpen(); }

 private:
  enum class Alpha { kOpaque, kStraight, kPremultiplied };
  struct SMatrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    CPointF Map(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  };

  void OpenPage();
  void ClosePage();
  // Applies the clip (none for null); false when nothing can be drawn.
  bool Ready(const CDCState& st);
  void Clip(const QRegion* region);
  void SetFill(COLORREF color);
  void SetStroke(COLORREF color);
  // The brush as the fill colour or pattern; false for a hollow brush.
  bool SetBrush(const CBrush& brush, const CDCState& st);
  void Point(double x, double y);
  void Rect(double x, double y, double w, double h);
  void Quad(const SMatrix& m, double x, double y, double w, double h);
  void Matrix(const SMatrix& m);
  // How a face's glyphs are drawn: the document's font of its file (none for
  // a face without glyphs), and what the face makes up for a style its file
  // lacks.
  struct SFaceFont {
    QRawFont raw;  // tells a face from another at the same address
    CPdfFont* font = nullptr;
    int resource = -1;
    bool embolden = false;
    double slant = 0;
  };
  const SFaceFont& FontOf(const CQtFontFace& face);
  void GlyphOutlines(const CTextDraw& t, const SMatrix& frame, double stretch);
  // An image of the part of the pixels; its resource number.
  int AddImage(const CPixelView& src, const CRect& part, Alpha alpha, std::optional<COLORREF> key = {});
  void PaintImageAt(int image, const CRect& dst, bool mirrorX, bool mirrorY, double opacity);
  std::string TilePattern(const CBrush& brush, const CDCState& st);

  std::string m_fileName;
  int m_dpi;
  CSize m_paperPx;
  double m_widthPt;
  double m_heightPt;
  QString m_title;
  CPdfFile m_file;
  int m_pagesId = 0;
  int m_resourcesId = 0;
  std::vector<int> m_pageIds;
  bool m_pageStarted = false;
  bool m_pageOpen = false;
  std::string m_page;  // the content of the page being drawn
  // What the content stream has set, so that it is not said again.
  std::optional<QRegion> m_clip;
  std::optional<COLORREF> m_fill;
  std::optional<COLORREF> m_stroke;
  std::string m_strokeStyle;
  std::vector<std::unique_ptr<CPdfFont>> m_fonts;
  std::unordered_map<const CQtFontFace*, SFaceFont> m_fontOfFace;
  std::vector<int> m_fontIds;
  std::vector<int> m_imageIds;
  std::map<std::string, size_t> m_patterns;  // by what the tile shows
  std::vector<int> m_patternIds;
  std::map<int, int> m_opacities;  // constant alpha 0..255 to its state's number
  std::vector<int> m_stateIds;
};
