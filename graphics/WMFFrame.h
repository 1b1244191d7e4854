#pragma once
// A metafile picture on a page: a CMetaFile stretched over the object's
// rectangle, with a frame pen. The placement mode is stored but drawing always
// stretches.

#include <memory>
#include <span>
#include <string>

#include "graphics/MetaFile.h"
#include "model/BasicObj.h"

class CWMFFrame : public CBasicObj {
  DECLARE_SERIAL(CWMFFrame)
 public:
  static constexpr int kDefaultPlacement = CMetaFile::kTopLeft;

  CWMFFrame();
  // With a non-empty path the metafile loads that Windows metafile file.
  CWMFFrame(const CRect& rect, const std::string& path);
  // Takes the metafile over.
  CWMFFrame(const CRect& rect, CBasicObj* parent, std::unique_ptr<CMetaFile> metafile);
  ~CWMFFrame() override;

  void Serialize(CArchive& ar) override;
  // Null without a metafile; the metafile is copied through its record.
  std::unique_ptr<CBasicObj> Clone() const override;
  // The base's fields and the frame pen, not the placement mode.
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;

  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int which) const override;
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int which) const override;
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int which) const override;
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  CMetaFile* GetMetaFile() const { return m_pMetaFile.get(); }
  int GetPlacement() const { return m_nPlacement; }
  void SetPlacement(int placement) { m_nPlacement = placement; }

 private:
  int m_nPlacement = kDefaultPlacement;
  std::unique_ptr<CMetaFile> m_pMetaFile;
  int m_nFrameStyle = 5;  // no frame
  COLORREF m_crFrameColor = 0;
  int m_nFrameWidth = 1;
};

// The metafile picture of a file's bytes, for the picture import: a new
// CWMFFrame at the rectangle holding the Windows metafile, or null when the
// bytes are no Windows metafile that converts.
std::unique_ptr<CWMFFrame> CreateMetaFilePicture(std::span<const uint8_t> bytes, const CRect& rect);
