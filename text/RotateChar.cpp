/*
 * Draws a single character at an angle by giving the turn to the font, while the stored rectangle
 * stays level. Size, width scale and character width determine that rectangle through RecalcRect,
 * which the font setters reach by way of ChangeFont. Drawing, bounds, handles and drag feedback
 * each turn the same rectangle about its centre, so they agree on where the character is. Changes
 * that move or resize the character repaint its old area before the state changes and the new area
 * after.
 */
#include "text/RotateChar.h"

#include "base/CellText.h"
#include "base/FontSize.h"
#include "base/Geometry.h"
#include "model/DocumentUi.h"
#include "model/ModelTexts.h"
#include "model/UndoManager.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringTable.h"
#include "text/FontSizeCode.h"
#include "text/TurnedBox.h"

// The schema number must stay equal to kSchema, which Serialize compares with the number found in
// the archive.
IMPLEMENT_SERIAL(CRotateChar, CBasicObj, 2001)

namespace {

// Records of this schema end after the width scale; the effect and wrap settings are read only
// under kSchema.
constexpr int kOldSchema = 2000;
constexpr int kSchema = 2001;
constexpr int kDefaultSize = 16;
constexpr int kFullScale = 100;
constexpr int kTurnStepDegrees = 10;
constexpr int kTenthsPerDegree = 10;
constexpr UINT kPropertiesCommand = 33158;
constexpr int kPropertiesText = 41539;

// The side of a character cell of the size, in 0.1 mm.
int CellSide(int sizeCode) { return (FontSizeToHeight(sizeCode) + 5) / 10; }

}  // namespace

// The box is a full square cell although "A" is a single-byte character; the halving comes with
// the first RecalcRect.
CRotateChar::CRotateChar() : m_strText("A"), m_strFaceName(kSongTypeface) {
  m_rect.SetRect(0, 0, CellSide(kDefaultSize), CellSide(kDefaultSize));
}

// The text is stored as given, without the cut to one character that SetText makes. Of the
// rectangle only the top-left corner survives.
CRotateChar::CRotateChar(CViewServices*, const CRect& rect, CBasicObj* parent, std::string text)
    : CBasicObj(rect, parent), m_strText(std::move(text)), m_strFaceName(kSongTypeface) {
  m_rect.right = m_rect.left + CellSide(kDefaultSize);
  m_rect.bottom = m_rect.top + CellSide(kDefaultSize);
}

CRotateChar::~CRotateChar() = default;

void CRotateChar::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    // The order of these writes is the file format and has to match the reads below item by item.
    ar << int32_t(m_nAngle) << m_strText << m_strFaceName;
    ar << int32_t(m_nFontSize) << uint32_t(m_crColor) << int32_t(m_nWeight) << int32_t(m_nItalic)
       << int32_t(m_nUnderline) << int32_t(m_nStrikeOut) << int32_t(m_nCharScale) << int32_t(m_nEffect);
    ar << uint16_t(GetWrapType()) << GetWrapMargins();
    return;
  }
  const int schema = ar.GetObjectSchema();
  // Checked before anything is read, so a record of unknown layout is not misread.
  if (schema != kOldSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a rotated character of an unknown schema");
  CBasicObj::Serialize(ar);
  // Values are read into locals and assigned at the end, so an archive that fails midway leaves
  // the character's own fields untouched, though the base part has been read by then.
  int32_t angle = 0, size = 0, weight = 0, italic = 0, underline = 0, strikeOut = 0, scale = 0, effect = 0;
  uint32_t color = 0;
  std::string text, face;
  ar >> angle >> text >> face >> size >> color >> weight >> italic >> underline >> strikeOut >> scale;
  if (schema == kSchema) {
    uint16_t wrapType = 0;
    CRect wrapMargins;
    ar >> effect >> wrapType >> wrapMargins;
    SetWrapType(wrapType);
    SetWrapMargins(wrapMargins);
  }
  m_nAngle = angle;
  m_strText = std::move(text);
  m_strFaceName = std::move(face);
  // The size is converted under both schemas but saved as it is held, so the conversion has to
  // leave saved sizes unchanged for a save and load to round-trip.
  m_nFontSize = LegacySizeToPoints(size);
  m_crColor = color;
  m_nWeight = weight;
  m_nItalic = italic;
  m_nUnderline = underline;
  m_nStrikeOut = strikeOut;
  m_nCharScale = scale;
  // Stays 0 for the older schema, which does not store an effect.
  m_nEffect = effect;
}

std::unique_ptr<CBasicObj> CRotateChar::Clone() const {
  auto copy = std::make_unique<CRotateChar>();
  copy->CopyFrom(*this);
  return copy;
}

void CRotateChar::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* s = DynamicDowncast<CRotateChar>(&source);
  // A source of another class contributes only its base part; copying onto itself stops here.
  if (s == nullptr || s == this) return;
  m_nAngle = s->m_nAngle;
  m_strText = s->m_strText;
  m_strFaceName = s->m_strFaceName;
  m_nFontSize = s->m_nFontSize;
  m_crColor = s->m_crColor;
  m_nWeight = s->m_nWeight;
  m_nItalic = s->m_nItalic;
  m_nUnderline = s->m_nUnderline;
  m_nStrikeOut = s->m_nStrikeOut;
  m_nCharScale = s->m_nCharScale;
  m_nEffect = s->m_nEffect;
}

void CRotateChar::SetText(CViewServices* view, const std::string& text) {
  std::string cells = text;
  TextToCells(cells);
  if (cells.empty()) return;
  // In cell form each character takes two bytes, so the cut keeps exactly the first one and cannot
  // split a Chinese character. "AB" becomes four bytes, is cut to two and turns back into "A".
  cells.resize(2);
  CellsToText(cells);
  m_strText = std::move(cells);
  // Marks the area of the old box; RecalcRect then marks that of the new one.
  if (view != nullptr) view->InvalidateObject(this, 0);
  RecalcRect(view);
}

// ---- the character's font ----

template <class Store>
void CRotateChar::ChangeFont(CViewServices* view, Store&& store) {
  // Has to precede store(): once the box has been fitted anew, the area the character used to
  // cover is no longer known, and a shrinking character would leave traces.
  if (view != nullptr) view->InvalidateObject(this, 0);
  store();
  RecalcRect(view);
}

void CRotateChar::SetFontWeight(CViewServices* view, int weight) {
  ChangeFont(view, [&] { m_nWeight = weight; });
}

void CRotateChar::SetItalic(CViewServices* view, int flag) {
  ChangeFont(view, [&] { m_nItalic = flag; });
}

void CRotateChar::SetFontName(CViewServices* view, std::string face) {
  ChangeFont(view, [&] { m_strFaceName = std::move(face); });
}

void CRotateChar::SetUnderline(CViewServices* view, int style) {
  ChangeFont(view, [&] { m_nUnderline = style; });
}

void CRotateChar::SetStrikeOut(CViewServices* view, int flag) {
  ChangeFont(view, [&] { m_nStrikeOut = flag; });
}

void CRotateChar::SetCharScale(CViewServices* view, int percent) {
  ChangeFont(view, [&] { m_nCharScale = percent; });
}

void CRotateChar::SetFontSize(CViewServices* view, int sizeCode) {
  ChangeFont(view, [&] { m_nFontSize = sizeCode; });
}

void CRotateChar::SetFontColor(CViewServices* view, COLORREF color) {
  // Colour does not affect the size, so the box is not fitted again and one repaint is enough.
  m_crColor = color;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CRotateChar::SetTextEffect(CViewServices* view, int effect) {
  if (view != nullptr) view->InvalidateObject(this, 0);
  m_nEffect = effect;
}

void CRotateChar::StepFontSize(CViewServices* view, int grow) {
  // A nonzero grow steps up, zero steps down. The setter does not mark the document modified, so
  // it is done here.
  SetFontSize(view, StepSizeCode(m_nFontSize, grow != 0 ? kSizeGrow : kSizeShrink));
  if (view != nullptr) view->SetModified();
}

void CRotateChar::OnLButtonDblClk(CViewServices* view, UINT, CPoint) {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const std::optional<std::string> text = ui->AskRotateChar(m_strText);
  if (!text || text->empty()) return;
  if (view != nullptr) {
    // Recorded before SetText, while the character still holds its old text for undo to restore.
    view->UndoManager().RecordAttributes(UndoMode::NewEdit, {this});
    view->SetModified();
  }
  SetText(view, *text);
}

void CRotateChar::RecalcRect(CViewServices* view) {
  const int side = CellSide(m_nFontSize);
  // The width scale and the halving add up, and the height ignores both. With a side of 56, a
  // scale of 50 gives a width of 28, or 14 for a single-byte character.
  int width = m_nCharScale != kFullScale ? MulDiv(side, m_nCharScale, kFullScale) : side;
  if (IsSingleByteChar(m_strText)) width /= 2;
  m_rect.right = m_rect.left + width;
  m_rect.bottom = m_rect.top + side;
  if (view != nullptr) view->InvalidateObject(this, 0);
}

bool CRotateChar::CreateFont(CViewServices* view, CFont& font) const {
  // Without a view the height stays in 0.1 mm; with one it is in pixels.
  int height = CellSide(m_nFontSize);
  if (view != nullptr) height = view->ScaleToPixels(height);
  // A font's width is the average character width, about half the height for a full cell, hence
  // the 2 in the divisor: height 40 at scale 50 gives 10. Zero lets the system choose the face's
  // natural width.
  const int width = m_nCharScale != kFullScale ? MulDiv(height, m_nCharScale, 2 * kFullScale) : 0;
  const BYTE charSet = IsSingleByteFace(m_strFaceName) ? DEFAULT_CHARSET : GB2312_CHARSET;
  // A negative height asks for the character height rather than the cell height. The angle is
  // already in tenths of a degree, the unit of escapement.
  font = CFont::Create(-height, width, m_nAngle, 0, m_nWeight, BYTE(m_nItalic != 0), BYTE(m_nUnderline != 0),
                       BYTE(m_nStrikeOut != 0), charSet, m_strFaceName);
  return true;
}

// ---- drawing and geometry ----

void CRotateChar::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const bool printing = view->IsPrintPreview() || dc->IsPrinting();
  // The no-print setting takes effect only in preview and printing; on screen the character still
  // shows.
  if (printing && IsNoPrint()) return;
  const CRect px = view->RectToPixels(m_rect);
  // The text starts at the turned top-left corner and runs along the turn.
  const CPoint origin = RotateRect(px, px.CenterPoint(), PositiveTurn(m_nAngle))[0];
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  CFont font;
  if (CreateFont(view, font)) {
    std::string text = m_strText;
    CellsToText(text);
    const COLORREF color = printing && view->IsBlackPrint() ? COLORREF(0) : m_crColor;
    const CFont oldFont = dc->SelectObject(font);
    const COLORREF oldColor = dc->SetTextColor(color);
    dc->TextOut(origin.x, origin.y, text);
    dc->SetTextColor(oldColor);
    // The old font goes back before the local font is destroyed, as a font must not be deleted
    // while selected in a device context.
    dc->SelectObject(oldFont);
  }
  dc->SelectObject(oldBrush);
  dc->SetBkMode(oldMode);
  CBasicObj::Draw(view, dc);
}

CRect CRotateChar::GetBoundRect() const {
  // Larger than m_rect unless the turn is a multiple of a right angle: a square of side 56 turned
  // by 45 degrees has bounds about 79 wide.
  const auto corners = RotateRect(m_rect, m_rect.CenterPoint(), PositiveTurn(m_nAngle));
  return GetPointsBounds(corners.data(), int(corners.size()));
}

CPoint CRotateChar::GetHandlePoint(CViewServices*, int handle, bool& visible) const {
  return TurnedBoxHandle(m_rect, m_nAngle, handle, CanRotate() && !IsActive(), visible);
}

int CRotateChar::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  return RotationHandleOnly(CBasicObj::HitTest(view, point, handleFlag));
}

void CRotateChar::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  // Works on a copy, so the character keeps its place while it is dragged.
  CRect moved = m_rect;
  moved.OffsetRect(dx, dy);
  DrawTurnedOutline(view, moved, m_nAngle);
}

void CRotateChar::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (GetLock() != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  if (handle == kRotateHandle) {
    InvalidateSelfOrParent(view, false);
    const int degrees = PointAngle(m_rect.CenterPoint(), point);
    // Integer division drops the remainder: 47 degrees become 40, stored as 400 tenths.
    m_nAngle = degrees / kTurnStepDegrees * kTurnStepDegrees * kTenthsPerDegree;
    InvalidateSelfOrParent(view, false);
  } else {
    RecalcRect(view);
  }
  // Halving or a small scale can bring the width down to 0; the box is kept at least one unit wide
  // and high here.
  if (m_rect.right == m_rect.left) m_rect.right = m_rect.left + 1;
  if (m_rect.bottom == m_rect.top) m_rect.bottom = m_rect.top + 1;
  view->SetModified();
}

void CRotateChar::EndEdit(CViewServices* view) {
  CBasicObj::EndEdit(view);
  InvalidateSelfOrParent(view, false);
}

void CRotateChar::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kPropertiesCommand, LoadStringRes(kPropertiesText) + "(&O)...", MF_STRING, {}});
}
