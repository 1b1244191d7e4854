// The table's record, its copies and the adoption of loaded cells.

#include "platform/Archive.h"
#include "platform/CacheFetch.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "text/TextFetchAhead.h"

namespace {
// Rows of cells between the one being written and the one whose cell
// objects are fetched; each later stage of the cells' text one row nearer.
constexpr size_t kCellObjectsAhead = CTextFetchAhead::kStorageStages + 1;

// Fetches, while row `at` is written, what writing the rows after it reads:
// a large table's cells and their text lie scattered in memory, and each is
// found only through the one before, so a save that waited for each in turn
// would cost far more per cell than one of a small table.
void FetchRowsAhead(const std::vector<std::unique_ptr<CTableRC>>& rows, size_t at) {
  if (at + kCellObjectsAhead < rows.size()) {
    for (const CTableCell* cell : rows[at + kCellObjectsAhead]->Cells()) FetchBytes(cell, sizeof(CTableCell));
  }
  for (int stage = 0; stage < CTextFetchAhead::kStorageStages; ++stage) {
    const size_t row = at + kCellObjectsAhead - 1 - size_t(stage);
    if (row >= rows.size()) continue;
    for (const CTableCell* cell : rows[row]->Cells()) CTextFetchAhead::StorageStage(*cell, stage);
  }
}

// Each schema adds fields at the end of the one before.
constexpr int kSchemaBase = 2000;
constexpr int kSchemaAutoFormat = 2001;
constexpr int kSchemaWrap = 2002;
}  // namespace

void CTableFrame::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    ar.WriteCount(m_grid.Rows().size());
    for (size_t r = 0; r < m_grid.Rows().size(); ++r) {
      FetchRowsAhead(m_grid.Rows(), r);
      ar.WriteObject(m_grid.Rows()[r].get());
    }
    for (int visible : m_bBorderVisible) ar << int32_t(visible);
    ar << int32_t(m_nBorderStyle) << uint32_t(m_crBorder) << int32_t(m_nBorderWidth) << m_nTableNo;
    ar << int32_t(m_nAutoFormat);
    ar << uint16_t(GetWrapType()) << GetWrapMargins();
    ar << m_strName;
    return;
  }
  // Records carry no length: a layout this reader does not know cannot be
  // stepped over without misreading everything after it.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaBase || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a table of an unknown schema");
  CFilledObj::Serialize(ar);
  DeleteRowsCols();
  std::vector<std::unique_ptr<CTableRC>> rows;
  ReadObjectArray(ar, rows);
  // The stored rows only carry the cells: the table owns them and builds
  // its index from their rectangles.
  for (auto& row : rows) {
    if (!row) continue;
    for (auto& cell : row->TakeLoadedCells()) m_cells.OwnCell(std::move(cell));
    m_storedRows.push_back(std::move(row));
  }
  ReadFields(ar, schema);
  RebuildRowsCols();
}

void CTableFrame::ReadFields(CArchive& ar, int schema) {
  int32_t visible[kSides] = {};
  int32_t style = 0, width = 0;
  uint32_t color = 0;
  uint16_t number = 0;
  ar >> visible[0] >> visible[1] >> visible[2] >> visible[3] >> style >> color >> width >> number;
  for (int side = 0; side < kSides; ++side) m_bBorderVisible[side] = visible[side];
  SetBorder(style, color, width);
  m_nTableNo = number;
  if (schema >= kSchemaAutoFormat) {
    int32_t autoFormat = 0;
    ar >> autoFormat;
    m_nAutoFormat = autoFormat;
  }
  if (schema >= kSchemaWrap) {
    uint16_t wrapType = 0;
    CRect wrapMargins;
    ar >> wrapType >> wrapMargins;
    SetWrapType(wrapType);
    SetWrapMargins(wrapMargins);
  }
  if (schema >= kSchema) ar >> m_strName;
}

std::unique_ptr<CBasicObj> CTableFrame::Clone() const {
  auto copy = std::make_unique<CTableFrame>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CTableFrame::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* table = DynamicDowncast<CTableFrame>(&source);
  if (table == nullptr || table == this) return;
  DeleteRowsCols();
  m_nAutoFormat = table->m_nAutoFormat;
  for (int side = 0; side < kSides; ++side) m_bBorderVisible[side] = table->m_bBorderVisible[side];
  SetBorder(table->m_nBorderStyle, table->m_crBorder, table->m_nBorderWidth);
  CopyCellsFrom(*table);
}

void CTableFrame::CopyCellsFrom(const CTableFrame& source) {
  for (const auto& row : source.m_grid.Rows()) {
    for (const CTableCell* cell : row->Cells()) {
      std::unique_ptr<CTableCell> copy = DynamicDowncast<CTableCell>(cell->Clone());
      if (!copy) return;
      m_cells.AdoptCell(std::move(copy));
    }
  }
}
