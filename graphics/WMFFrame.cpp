/*
 * Keeps a Windows metafile as a page object and draws it stretched over the object's rectangle,
 * with an optional frame on top. The metafile is owned by the object and comes from a path, from
 * bytes in memory or from an archive record. Cloning reuses the archive route, writing the
 * metafile to memory and reading it back, and then copies the base fields and the pen. The pen
 * setters change one field and invalidate the object when a view is given.
 */
#include "graphics/WMFFrame.h"

#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringTable.h"
#include "platform/WindowServices.h"

IMPLEMENT_SERIAL(CWMFFrame, CBasicObj, 2001)

namespace {

// Equals the initial m_nFrameStyle, so a new picture has no frame until a style is set.
constexpr int kNoFrame = 5;
constexpr UINT kPicturePropertiesCommand = 33158;
constexpr int kPicturePropertiesText = 41541;

}  // namespace

CWMFFrame::CWMFFrame() : m_pMetaFile(std::make_unique<CMetaFile>()) {}

CWMFFrame::CWMFFrame(const CRect& rect, const std::string& path)
    : CBasicObj(rect), m_pMetaFile(std::make_unique<CMetaFile>()) {
  if (!path.empty()) m_pMetaFile->LoadWmfFile(path);
}

CWMFFrame::CWMFFrame(const CRect& rect, CBasicObj* parent, std::unique_ptr<CMetaFile> metafile)
    : CBasicObj(rect, parent), m_pMetaFile(std::move(metafile)) {}

CWMFFrame::~CWMFFrame() = default;

void CWMFFrame::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << int32_t(m_nFrameStyle) << uint32_t(m_crFrameColor) << int32_t(m_nFrameWidth) << int32_t(m_nPlacement);
    ar.WriteObject(m_pMetaFile.get());
    return;
  }
  // Every schema has this one layout.
  int32_t style = 0, width = 0, placement = 0;
  uint32_t color = 0;
  // Must follow the order of the storing branch. The locals are assigned only after the metafile
  // has been read too.
  ar >> style >> color >> width >> placement;
  std::unique_ptr<CMetaFile> metafile = ar.ReadOwned<CMetaFile>();
  m_nFrameStyle = style;
  m_crFrameColor = color;
  m_nFrameWidth = width;
  m_nPlacement = placement;
  m_pMetaFile = std::move(metafile);
}

std::unique_ptr<CBasicObj> CWMFFrame::Clone() const {
  // The pointer can be null when the object was built from, or read, a null metafile.
  if (!m_pMetaFile) return nullptr;
  // The copy goes through the metafile's record in memory.
  CArchive out(CArchive::store);
  out.WriteObject(m_pMetaFile.get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  CArchive in(bytes);
  auto copy = std::make_unique<CWMFFrame>(GetRect(), nullptr, in.ReadOwned<CMetaFile>());
  copy->CopyFrom(*this);
  return copy;
}

void CWMFFrame::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  // A source of another class passes on only its base fields.
  if (const auto* frame = dynamic_cast<const CWMFFrame*>(&source)) {
    m_nFrameStyle = frame->m_nFrameStyle;
    m_crFrameColor = frame->m_crFrameColor;
    m_nFrameWidth = frame->m_nFrameWidth;
  }
}

void CWMFFrame::Draw(CViewServices* view, CDC* dc) {
  if (dc == nullptr) return;
  const bool printing = dc->IsPrinting() || (view != nullptr && (view->IsPrinting() || view->IsPrintPreview()));
  if (printing && IsNoPrint()) return;
  // Without a view the rectangle is used unscaled, as device units.
  const CRect rc = view != nullptr ? view->RectToPixels(GetRect()) : GetRect();
  if (m_pMetaFile) m_pMetaFile->Play(*dc, rc, CMetaFile::kStretch);
  // Monochrome printing blackens only the frame; the picture was already played in its own
  // colours.
  const COLORREF color = printing && view != nullptr && view->IsBlackPrint() ? 0 : m_crFrameColor;
  if (m_nFrameStyle != kNoFrame) {
    // The frame is drawn from (0, 0), so the origin moves to the picture's corner: with the old
    // origin at (10, 10) and rc starting at (40, 30), it becomes (50, 40). It is put back before
    // the tracker is drawn.
    const CPoint old = dc->GetViewportOrg();
    dc->SetViewportOrg(old.x + rc.left, old.y + rc.top);
    DrawRectFrame(view, *dc, CRect(0, 0, rc.Width(), rc.Height()), m_nFrameStyle, m_nFrameWidth, color);
    dc->SetViewportOrg(old);
  }
  // Selection handles belong to the screen only, never to paper or preview.
  if (view != nullptr && view->IsInitialised() && !printing && view->IsObjectSelected(this))
    DrawTracker(view, dc, 1, 0);
}

// The last argument is ignored in all the pen methods, since the one pen serves every side.
void CWMFFrame::SetLineStyle(CViewServices* view, int style, int) {
  m_nFrameStyle = style;
  if (view != nullptr) view->InvalidateObject(this, 0);
}
int CWMFFrame::GetLineStyle(int) const { return m_nFrameStyle; }
void CWMFFrame::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crFrameColor = color;
  if (view != nullptr) view->InvalidateObject(this, 0);
}
COLORREF CWMFFrame::GetLineColor(int) const { return m_crFrameColor; }
void CWMFFrame::SetLineWidth(CViewServices* view, int width, int) {
  m_nFrameWidth = width;
  if (view != nullptr) view->InvalidateObject(this, 0);
}
int CWMFFrame::GetLineWidth(int) const { return m_nFrameWidth; }

void CWMFFrame::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPicturePropertiesCommand, LoadStringRes(kPicturePropertiesText) + "(&O)...", MF_STRING, {}});
}

void CWMFFrame::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kPicture);
}

std::unique_ptr<CWMFFrame> CreateMetaFilePicture(std::span<const uint8_t> bytes, const CRect& rect) {
  auto metafile = std::make_unique<CMetaFile>();
  // On failure the half-made metafile is freed here and no object is created.
  if (!metafile->ReadWmf(bytes)) return nullptr;
  return std::make_unique<CWMFFrame>(rect, nullptr, std::move(metafile));
}
