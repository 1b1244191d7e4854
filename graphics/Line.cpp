/*
 * Implements a line as two end points and one pen of style, colour and width. Loading and storing
 * build on a common base-and-pen part, to which the newer record adds a wrap block. The setters
 * change the pen and then ask the view to repaint, while drawing converts the points to pixels and
 * hands them with the pen to the shared styled-line routine. The points keep their direction
 * throughout; just the bounding rectangle is put in order.
 */
#include "graphics/Line.h"

#include <cmath>

#include "base/NumberConvert.h"
#include "base/StyledLines.h"
#include "base/XmlChildElements.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CLine, CBasicObj, CLine::kSchema)

namespace {
constexpr int kHeavyWidth = 4;
constexpr int kHeavierWidth = 8;
constexpr int IDS_LINE_STATUS = 41623;
constexpr int IDS_LINE_PROPERTIES = 41540;
}  // namespace

CLine::CLine(CVexelData*, const CRect& rect, CBasicObj* parent) : CBasicObj(rect, parent) {}

CLine::~CLine() = default;

int CLine::DefaultWidthOf(int style) {
  switch (style) {
    case kLineHeavy:
      return kHeavyWidth;
    case kLineHeavier:
      return kHeavierWidth;
    default:
      return kDefaultWidth;
  }
}

// Both known schemas start with these fields, so their order is fixed: a change here would make
// stored records of either schema unreadable.
void CLine::SerializeV2000(CArchive& ar) {
  CBasicObj::Serialize(ar);
  if (ar.IsStoring()) {
    StorePen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
    return;
  }
  LoadPen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
}

void CLine::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeV2000(ar);
    // The wrap block goes last, where the loader looks for it after the common part.
    WriteWrapBlock(ar);
    return;
  }
  // Records carry no length: a layout this reader does not know cannot be
  // stepped over without misreading everything after it.
  const int schema = ar.GetObjectSchema();
  if (schema != kOldSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a line of an unknown schema");
  SerializeV2000(ar);
  if (schema == kSchema) ReadWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CLine::Clone() const {
  // The constructor ignores its document argument, so null will do here.
  auto copy = std::make_unique<CLine>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CLine::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* line = DynamicDowncast<CLine>(&source);
  // A source that is no CLine passes on its base part alone, and the pen stays as it was.
  if (line == nullptr || line == this) return;
  m_nLineStyle = line->m_nLineStyle;
  m_crLineColor = line->m_crLineColor;
  m_nLineWidth = line->m_nLineWidth;
}

// A vertical line from (50, 10) to (50, 90) has no width, so left becomes 49. A line from (90, 10)
// to (20, 60) gives (20, 10, 90, 60), while m_rect itself keeps its direction.
CRect CLine::GetBoundRect() const {
  CRect bound = m_rect;
  if (bound.left == bound.right) --bound.left;
  if (bound.top == bound.bottom) --bound.top;
  bound.NormalizeRect();
  return bound;
}

void CLine::OnSizeChanged(CViewServices*, const CRect&) {}

void CLine::MoveBy(CViewServices* view, int dx, int dy) {
  if (IsInTableCell()) return;
  CBasicObj::MoveBy(view, dx, dy);
}

void CLine::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const bool printing = view->IsPrinting() || dc->IsPrinting();
  if (printing && IsNoPrint()) return;
  // The black applies to this drawing alone; the stored colour is untouched.
  const COLORREF color = printing && view->IsBlackPrint() ? COLORREF(0) : m_crLineColor;
  const CRect px = view->RectToPixels(m_rect);
  DrawStyledLine(view, *dc, px.TopLeft(), px.BottomRight(), m_nLineStyle, m_nLineWidth, color);
  CBasicObj::Draw(view, dc);
}

// Tolerates a null view, so the setters also work on a line that is not on display.
void CLine::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// Set the style before the width: a width set earlier is overwritten by the style's default.
void CLine::SetLineStyle(CViewServices* view, int style, int) {
  m_nLineStyle = style;
  m_nLineWidth = DefaultWidthOf(style);
  Repaint(view);
}

// A line has a single pen, so the selector argument is ignored here and in the other pen
// accessors.
int CLine::GetLineStyle(int) const { return m_nLineStyle; }

void CLine::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crLineColor = color;
  Repaint(view);
}

COLORREF CLine::GetLineColor(int) const { return m_crLineColor; }

void CLine::SetLineWidth(CViewServices* view, int width, int) {
  m_nLineWidth = width;
  Repaint(view);
}

int CLine::GetLineWidth(int) const { return m_nLineWidth; }

// Coordinates are in 0.1 mm, hence the factor: a line from (0, 0) to (300, 400) is 500 units long
// and shows a length of 50 mm.
std::string CLine::GetStatusText() const {
  const double dx = m_rect.right - m_rect.left;
  const double dy = m_rect.bottom - m_rect.top;
  return FormatString(IDS_LINE_STATUS, {m_rect.left * 0.1, m_rect.top * 0.1, m_rect.right * 0.1, m_rect.bottom * 0.1,
                                        std::sqrt(dx * dx + dy * dy) * 0.1});
}

void CLine::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_LINE_PROPERTIES); }

// Other tags are skipped, and a coordinate without an element keeps its present value. The points
// are taken as given, without sorting, so the direction survives the import.
void CLine::ImportReportXml(CXmlDocument& xml) {
  ForEachChildElement(xml, [this](const std::string& tag, const std::string& text) {
    if (tag == "Left")
      m_rect.left = TextToInt(text);
    else if (tag == "Top")
      m_rect.top = TextToInt(text);
    else if (tag == "Right")
      m_rect.right = TextToInt(text);
    else if (tag == "Bottom")
      m_rect.bottom = TextToInt(text);
  });
}

void CLine::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kLine);
}
