/*
 * Runs a chart as a container: it fills and frames its own rectangle and passes drawing,
 * refreshing and recalculation on to its parts. Mouse events go to an inner tool that exists from
 * activation until the chart is deactivated or editing ends. The selected part steers the
 * keyboard: while active it takes the keys itself, otherwise they delete or move it as an object.
 * AddTitle and AddLegend build formatted text boxes and add them as further parts.
 */
#include "chart/TableChart.h"

#include "base/ItemList.h"
#include "base/StyledLines.h"
#include "chart/ChartColors.h"
#include "chart/ChartTexts.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "model/Attribute.h"
#include "model/InnerSelectTool.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"
#include "text/TextFrame.h"

IMPLEMENT_SERIAL(CTableChart, CFilledObj, CTableChart::kSchema)

namespace {

constexpr UINT kKeyBackspace = 8;
constexpr UINT kKeyDelete = 46;
// The key data of a Delete key made up by the chart: scan code 83, extended.
constexpr UINT kDeleteKeyData = 339;
// Where typing, the title and the legend put their text boxes, in chart
// coordinates.
const CRect kTypingBox(0, 0, 300, 80);
const CRect kTitleBox(225, 20, 625, 120);
const CRect kLegendBox(780, 150, 960, 350);
constexpr int kTitleAlignment = 1;  // centred
constexpr int kTitleWeight = 700;
constexpr int kTitleFontSize = 18;
constexpr int kTitleLineSpace = 0;
constexpr int kLegendLineSpace = 2;
// A legend row starts with its paragraph mark and the square, two bytes each.
constexpr int kLegendMarkBytes = 4;
constexpr char kLegendSquare[] = "\xA1\xF6";  // ■

// A legend of more rows than the box holds grows downward to show them all,
// with the last row's spacing below it.
void GrowToRows(CTextFrame& box) {
  int total = 0;
  // The needed height is the sum of the row heights, so the rows must be laid out already. In a
  // box from 150 to 350, rows of 240 in all with a last spacing of 2 move the bottom to 392.
  for (int i = 0; i < box.GetRowCount(); ++i) total += box.GetRow(i)->GetRect().Height();
  CRect rect = box.GetRect();
  if (total <= rect.Height() || box.GetLastRow() == nullptr) return;
  rect.bottom = rect.top + total + box.GetLastRow()->GetLineSpace();
  box.SetRect(rect);
}

}  // namespace

void FillLegendBox(CViewServices* view, CTextFrame& box, const std::string& text, int lastEntry) {
  // The text must be in the box before the colouring, because each range addresses the mark of
  // entry i in it. A negative lastEntry colours nothing.
  box.PrependText(view, text);
  for (int i = 0; i <= lastEntry; ++i) {
    box.ApplyAttributeToRange(view, kAttribTextColor, CAttribValue(int32_t(ChartColor(i))), TextPos{i, 0, 0},
                              TextPos{i, 0, kLegendMarkBytes});
  }
  box.SetLineSpace(view, kLegendLineSpace);
  box.Reflow(view, 0, false);
}

CTableChart::CTableChart() = default;

CTableChart::CTableChart(CVexelData*, const CRect& rect, CBasicObj* parent) : CFilledObj(rect, parent) {
  m_bNoFill = 0;
  m_crFill = kDefaultFill;
}

CTableChart::~CTableChart() = default;

// ---- records ----

void CTableChart::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    ar << int32_t(m_nReserved);
    WriteChildArray(ar);
    ar << int32_t(m_nBorderStyle) << uint32_t(m_crBorder) << int32_t(m_nBorderWidth);
    WriteWrapBlock(ar);
    ar << m_strFieldName;
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a chart of an unknown schema");
  CFilledObj::Serialize(ar);
  int32_t reserved = 0, style = 0, width = 0;
  uint32_t color = 0;
  ar >> reserved;
  ReadChildArray(ar);
  ar >> style >> color >> width;
  m_nReserved = reserved;
  m_nBorderStyle = style;
  m_crBorder = color;
  m_nBorderWidth = width;
  // Each newer schema appends one item: 2000 ends with the border, 2001 adds the wrap block and
  // 2002 the field name. What a record lacks keeps the value the object already had.
  if (schema >= kSchemaWithoutField) ReadWrapBlock(ar);
  if (schema >= kSchema) ar >> m_strFieldName;
}

// ---- copying ----

std::unique_ptr<CBasicObj> CTableChart::Clone() const {
  auto copy = std::make_unique<CTableChart>(nullptr, m_rect, m_pParent);
  copy->CopyFrom(*this);
  return copy;
}

void CTableChart::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* chart = DynamicDowncast<CTableChart>(&source);
  // A chart copied onto itself must leave before RemoveAllChildren empties the list that the loop
  // below reads.
  if (chart == nullptr || chart == this) return;
  RemoveAllChildren(0, 1);
  m_nReserved = chart->m_nReserved;
  m_nBorderStyle = chart->m_nBorderStyle;
  m_crBorder = chart->m_crBorder;
  m_nBorderWidth = chart->m_nBorderWidth;
  for (const auto& part : chart->Children()) AddChild(part->Clone());
  m_strFieldName = chart->m_strFieldName;
}

// ---- drawing ----

void CTableChart::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  FillRectangle(view, *dc);
  const COLORREF border = PrintColor(view, dc, m_crBorder);
  const CRect px = view->RectToPixels(m_rect);
  // The frame and the parts are drawn from the chart's own corner, so the origin moves there for
  // them and goes back before the base class draws.
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  if (m_nBorderStyle != kNoFrame)
    DrawRectFrame(view, *dc, CRect(0, 0, px.Width(), px.Height()), m_nBorderStyle, m_nBorderWidth, border);
  for (auto part = Children().rbegin(); part != Children().rend(); ++part) {
    (*part)->Draw(view, dc);
    if (IsChildSelected(part->get())) (*part)->DrawTracker(view, dc, 1, 1);
  }
  dc->SetViewportOrg(oldOrg);
  CFilledObj::Draw(view, dc);
}

void CTableChart::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// ---- editing ----

void CTableChart::SetActive(CViewServices* view, int flag) {
  // A repeated activation keeps the tool there is, along with any state it holds; only flag 0
  // drops it.
  CFilledObj::SetActive(view, flag);
  if (flag == 0)
    m_pInnerTool.reset();
  else if (!m_pInnerTool)
    m_pInnerTool = std::make_unique<CInnerSelectTool>(*this);
}

void CTableChart::EndEdit(CViewServices* view) {
  CFilledObj::EndEdit(view);
  SelectChild(view, nullptr, 0);
  m_pInnerTool.reset();
}

void CTableChart::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  // Without a tool the event is dropped. With the chart's corner at (100, 50), the point (130, 90)
  // reaches the tool as (30, 40).
  if (m_pInnerTool) m_pInnerTool->OnLButtonDown(view, flags, ChartRelative(point));
}

void CTableChart::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (m_pInnerTool) m_pInnerTool->OnLButtonUp(view, flags, ChartRelative(point));
}

void CTableChart::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (m_pInnerTool) m_pInnerTool->OnMouseMove(view, flags, ChartRelative(point));
}

void CTableChart::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (m_pInnerTool) m_pInnerTool->OnLButtonDblClk(view, flags, ChartRelative(point));
  // Activation comes after the tool's turn, so a tool it creates does not receive the double click
  // that opened the chart.
  if (!IsActive()) Activate(view);
}

void CTableChart::InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) {
  if (!IsActive()) return;
  CBasicObj* part = GetSelChild();
  // With a selection, text goes on only to a single text box that is being edited; otherwise it is
  // dropped and no new box is made.
  if (part != nullptr) {
    if (ChildSelection().size() == 1 && AsTextFrame(part) != nullptr && part->IsActive())
      part->InsertText(view, std::move(text), repeat, flags);
    return;
  }
  auto box = std::make_unique<CTextFrame>(view != nullptr ? view->GetDocData() : nullptr, kTypingBox, this);
  CTextFrame* typed = box.get();
  AddChild(std::move(box));
  SelectChild(view, typed, 0);
  // The record is made from the selection, so the new box must be added and selected before this
  // call.
  if (view != nullptr) view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, ChildSelection());
  typed->Activate(view);
  // Offset 2 puts the caret behind the two-byte paragraph mark that starts the row.
  typed->SetCaretPosition(TextPos{0, 0, 2});
  typed->InsertText(view, std::move(text), repeat, flags);
  if (view != nullptr) view->SetModified();
}

void CTableChart::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  // An active part gets Delete and the arrow keys too, so here they neither remove nor move the
  // part as a whole.
  if (CBasicObj* part = ActivePart()) {
    part->OnKeyDown(view, key, repeat, flags);
    return;
  }
  if (key == kKeyBackspace || key == kKeyDelete) DeleteSelectedPart(view);
  else MoveSelectedParts(view, key);
}

void CTableChart::DeleteSelectedPart(CViewServices* view) {
  CBasicObj* part = GetSelChild();
  if (GetLock() != 0 || part == nullptr) return;
  // A part being edited gets a made-up Delete key and decides itself what that removes; the part
  // stays in the chart.
  if (part->IsActive()) {
    part->OnKeyDown(view, kKeyDelete, 1, kDeleteKeyData);
    return;
  }
  // DeleteSelChildren hands over ownership of the removed parts. Those the record does not keep,
  // or all of them without a view, are destroyed when this list goes out of scope.
  std::vector<std::unique_ptr<CBasicObj>> removed = DeleteSelChildren(view);
  // The record takes over what it can bring back; the rest goes now.
  if (view != nullptr) removed = view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  Repaint(view);
}

bool CTableChart::HasSelection() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr && part->HasSelection();
}

std::string CTableChart::GetSelText() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetSelText() : std::string();
}

// ---- parts ----

CBasicObj* CTableChart::ChildAt(CViewServices* view, CPoint point) {
  // A square of one unit stands for the point, as parts are tested against rectangles. The first
  // hit in index order wins, so the part drawn on top is picked.
  const CRect spot(point.x, point.y, point.x + 1, point.y + 1);
  for (const auto& part : Children())
    if (part->IntersectsRect(view, spot)) return part.get();
  return nullptr;
}

int CTableChart::RefreshData(CViewServices* view, int flag) {
  for (const auto& part : Children()) part->RefreshData(view, flag);
  return 1;
}

void CTableChart::Recalc(CViewServices* view, CBasicObj* changedCell) {
  for (const auto& part : Children()) part->Recalc(view, changedCell);
}

void CTableChart::AddMenuItems(CMenuData& menu) {
  // An active chart with nothing selected adds no items.
  if (!IsActive()) {
    AddPropertiesItem(menu, kChartFramePropertiesText);
  } else if (CBasicObj* part = GetSelChild()) {
    part->AddMenuItems(menu);
  }
}

void CTableChart::ShowProperties(CViewServices* view) {
  // A selected part gets the request before the protection test below, so its own sheet has to
  // make that test, as the pie's does through SheetFor.
  if (CBasicObj* part = GetSelChild()) {
    part->ShowProperties(view);
    return;
  }
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return;
  ShowObjectProperties(view, *this, ObjectSheetKind::kChartFrame);
}

void CTableChart::SetLineStyle(CViewServices* view, int style, int) {
  m_nBorderStyle = style;
  Repaint(view);
}

void CTableChart::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crBorder = color;
  Repaint(view);
}

void CTableChart::SetLineWidth(CViewServices* view, int width, int) {
  m_nBorderWidth = width;
  Repaint(view);
}

void CTableChart::AddTitle(CViewServices* view, const std::string& text) {
  auto box = std::make_unique<CTextFrame>(view != nullptr ? view->GetDocData() : nullptr, kTitleBox, this);
  box->PrependText(view, text);
  box->SetAlignment(view, kTitleAlignment);
  box->SetFontWeight(view, kTitleWeight);
  box->SetFontSize(view, kTitleFontSize);
  box->SetFontName(view, kTitleTypeface);
  box->SetLineSpace(view, kTitleLineSpace);
  AddChild(std::move(box));
  if (view != nullptr) view->SetModified();
}

void CTableChart::AddLegend(CViewServices* view, int count, const std::string& text) {
  auto box = std::make_unique<CTextFrame>(view != nullptr ? view->GetDocData() : nullptr, kLegendBox, this);
  std::string legend;
  if (count == -1) {
    const int separators = CountListSeparators(text);
    // Three separators give items 1 and 2, and count becomes 1, the index of the last entry to
    // colour. A single separator gives no items and a count of -1, which colours nothing.
    for (int i = 1; i <= separators - 1; ++i) legend += "\r" + (kLegendSquare + GetListItem(text, i));
    count = separators - 2;
  } else {
    // The loop includes count itself: 2 with the text Row gives Row0, Row1 and Row2.
    for (int i = 0; i <= count; ++i) legend += "\r" + (kLegendSquare + text + std::to_string(i));
  }
  FillLegendBox(view, *box, legend, count);
  // Growing comes after FillLegendBox, whose Reflow lays out the rows that are measured here.
  GrowToRows(*box);
  AddChild(std::move(box));
  if (view != nullptr) view->SetModified();
}
