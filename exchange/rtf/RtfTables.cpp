// The reader's tables: rows and cells from their keywords, built into a
// table of the document that stands inline in the body text, and the
// placing of every object the reader makes.

#include <algorithm>
#include <cstdlib>

#include "exchange/rtf/RtfReader.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

namespace {

int Clamped(int64_t value) { return int(std::clamp<int64_t>(value, INT32_MIN / 2, INT32_MAX / 2)); }
int TwipsToTenths(int64_t twips) { return Clamped(twips * 254 / 1440); }
int TwipsToTenthsUp(int64_t twips) { return Clamped((twips * 254 + 1439) / 1440); }

// The row of the body text that holds an inline object.
const CBasicObj* HoldingRow(const CBasicObj* object) {
  const CBasicObj* run = object != nullptr ? object->GetParent() : nullptr;
  return run != nullptr ? run->GetParent() : nullptr;
}

}  // namespace

CRtfReader::STableState::STableState() = default;
CRtfReader::STableState::~STableState() = default;

void CRtfReader::OnTableKeyword() {
  STableState& t = m_table;
  const RtfKeyword keyword = Keyword();
  switch (keyword) {
    case RtfKeyword::kCellAlignTop:
    case RtfKeyword::kCellAlignCentre:
    case RtfKeyword::kCellAlignBottom:
      t.alignments.push_back(keyword == RtfKeyword::kCellAlignTop ? 0 : keyword == RtfKeyword::kCellAlignCentre ? 1 : 2);
      return;
    default:
      break;
  }
  if (!t.open) {
    t.open = true;
    m_state.para.alignment = 0;
  }
  t.inRow = true;
  switch (keyword) {
    case RtfKeyword::kRowDefinition:
      DefineRow();
      break;
    case RtfKeyword::kCellBoundary:
      AddCellBoundary();
      break;
    case RtfKeyword::kRowHeight:
      t.rowHeight = m_nParam == kNoValue || m_nParam == 0 ? kDefaultRowHeight : std::abs(std::max(m_nParam, -INT32_MAX));
      break;
    case RtfKeyword::kCell:
      EndCell();
      break;
    case RtfKeyword::kRow:
      EndRow();
      break;
    default:
      // Merged cells, the row's left edge and the in-table mark change nothing more.
      break;
  }
}

void CRtfReader::DefineRow() {
  STableState& t = m_table;
  t.bounds.clear();
  t.alignments.clear();
  if (t.table == nullptr) StartTable(CRect(100, 100, 100, 100));
  t.boundary = t.rowLeft;
}

void CRtfReader::AddCellBoundary() {
  STableState& t = m_table;
  if (m_nParam == kNoValue) return;
  // A boundary left of the one before would give the cell no width.
  if (m_nParam <= t.boundary) return;
  const int left = TwipsToTenths(int64_t(t.boundary) - t.rowLeft);
  const int right = TwipsToTenths(int64_t(m_nParam) - t.rowLeft);
  t.boundary = m_nParam;
  const int top = t.height;
  t.bounds.emplace_back(left, top, right, Clamped(int64_t(top) + TwipsToTenthsUp(t.rowHeight)));
}

bool CRtfReader::ContinuesTable(int rowHeight) const {
  const STableState& t = m_table;
  const CTextObj* body = BodyText();
  if (body == nullptr) return false;
  if (!t.inline_) return int64_t(body->GetRect().bottom) >= int64_t(t.table->GetRect().top) + t.height + rowHeight;
  const CBasicObj* row = HoldingRow(t.table);
  const int rowTop = row != nullptr ? row->GetRect().top : 0;
  return int64_t(body->GetRect().Height()) >= int64_t(t.height) + rowTop + rowHeight;
}

void CRtfReader::StartTable(const CRect& rect) {
  STableState& t = m_table;
  CVexelData* document = m_pView != nullptr ? m_pView->GetDocData() : nullptr;
  auto table = std::make_unique<CTableFrame>(document, rect);
  CTableFrame* made = table.get();
  const Placement placement = PlaceAtBodyEnd(std::move(table));
  if (placement == Placement::kNone) return;
  t.table = made;
  t.inline_ = placement == Placement::kInline;
  t.height = rect.Height();
}

void CRtfReader::EndCell() {
  STableState& t = m_table;
  const size_t number = t.cell++;
  std::unique_ptr<CTableCell> cell = std::move(t.text);
  // A cell without its boundary is dropped with its text.
  if (number >= t.bounds.size()) return;
  if (t.table != nullptr && number == 0 && !ContinuesTable(t.bounds[0].Height())) {
    // The row starts a table of its own, at its top when it stands in the text.
    t.table->RebuildRowsCols();
    t.table = nullptr;
    if (t.inline_) {
      for (CRect& bound : t.bounds) bound.OffsetRect(0, -bound.top);
      // Below the full one, not beside it.
      EndTableParagraph();
    }
  }
  const CRect bound = t.bounds[number];
  if (t.table == nullptr) {
    StartTable(CRect(0, 0, 100, bound.Height()));
    if (t.table == nullptr) return;
    if (CTextObj* body = BodyText()) body->Reflow(m_pView, std::max(0, body->GetRowCount() - 1), true);
  }
  m_state.para.alignment = 0;
  const bool hasText = cell != nullptr;
  if (!hasText) cell = std::make_unique<CTableCell>(m_pView->GetDocData(), bound, t.table);
  cell->SetRectDirect(bound.left, bound.top, bound.right, bound.bottom);
  cell->SetParent(t.table);
  if (hasText) {
    cell->Record().m_nVertAlign = number < t.alignments.size() ? t.alignments[number] : kCellAlignCentre;
    cell->Reflow(m_pView, 0, false);
  }
  if (bound.right >= CTableFrame::kFarEdge || bound.bottom >= CTableFrame::kFarEdge) return;
  t.height = std::max(t.height, bound.bottom);
  t.table->Cells().AdoptCell(std::move(cell));
}

void CRtfReader::EndRow() {
  STableState& t = m_table;
  if (t.table != nullptr) {
    t.table->RebuildRowsCols();
    if (CTextObj* body = BodyText()) body->Reflow(m_pView, std::max(0, body->GetRowCount() - 1), true);
  }
  t.text.reset();
  t.inRow = false;
  t.cell = 0;
  t.boundary = t.rowLeft;
}

void CRtfReader::CloseTable() {
  STableState& t = m_table;
  CTableFrame* table = t.table;
  const bool inlineTable = t.inline_;
  if (table != nullptr) table->RebuildRowsCols();
  t.text.reset();
  t.table = nullptr;
  t.open = false;
  t.inRow = false;
  t.cell = 0;
  t.height = 0;
  t.rowHeight = kDefaultRowHeight;
  t.boundary = t.rowLeft;
  t.bounds.clear();
  t.alignments.clear();
  CTextObj* body = BodyText();
  if (table == nullptr || body == nullptr) return;
  if (inlineTable) {
    // What follows a table starts below it, not beside it.
    EndTableParagraph();
    return;
  }
  // Only the rows from the table's on can have moved.
  body->Reflow(m_pView, std::max(0, body->GetRowCount() - 1), true);
}

void CRtfReader::EndTableParagraph() {
  // The table's paragraph has the plain format its first row reset to, not
  // the one of the paragraph that follows it.
  const SParaBlock following = m_state.para;
  m_state.para = SParaBlock();
  AppendTo(BodyText(), "\r");
  m_state.para = following;
}

CTextObj* CRtfReader::CellText() {
  STableState& t = m_table;
  if (!t.text) t.text = std::make_unique<CTableCell>(m_pView->GetDocData(), CRect(0, 0, 200, 200), nullptr);
  return t.text.get();
}

CTextObj* CRtfReader::TextTarget() {
  if (m_table.open && m_table.inRow) return CellText();
  if (m_table.open) CloseTable();
  return BodyText();
}

CRtfReader::Placement CRtfReader::PlaceAtBodyEnd(std::unique_ptr<CBasicObj> object) {
  CTextObj* body = BodyText();
  if (body == nullptr || !object) return Placement::kNone;
  CBasicObj* placed = object.get();
  const CRect rect = placed->GetRect();
  // The body text takes an object lower than its band; a taller one is free
  // (and the body text's refusal, a message, is not shown).
  if (placed->GetBoundRect().Height() < body->GetRect().Height() - body->TextBox().m_nTopMargin) {
    placed->OffsetRect(-rect.left, -rect.top);
    const TextPos end = body->GetEndPos();
    if (body->EmbedObjectAt(m_pView, object, end.row, end.run, end.offset) != 0) return Placement::kInline;
    if (!object) return Placement::kNone;
    placed->OffsetRect(rect.left, rect.top);
  }
  return PlaceFree(std::move(object)) ? Placement::kFree : Placement::kNone;
}

bool CRtfReader::PlaceFree(std::unique_ptr<CBasicObj> object) {
  CTextObj* body = BodyText();
  CTablePage* page = body == nullptr ? nullptr : body->GetPage() != nullptr ? body->GetPage() : body->GetPage(m_pView);
  if (page == nullptr || !object) return false;
  page->AddObject(m_pView, std::move(object), false);
  return true;
}
