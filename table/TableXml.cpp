// Tables and their rows from the XML report form. Widened cells lay their
// text out again without being activated, so the import leaves no cell in
// editing and the view's caret where it was.

#include <algorithm>

#include "base/ColorNames.h"
#include "base/NumberConvert.h"
#include "base/XmlDocument.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableXmlImport.h"

namespace {

// The smallest default cell size the import takes: a cell's minimum width,
// and the smallest row height.
constexpr int kMinDefaultWidth = CTableCell::kMinSize;
constexpr int kMinDefaultHeight = CTableRC::kMinRowHeight;

// `right` is a coordinate, not a width; the other three edges stay. The text has to be laid out
// again because its line breaks depend on the cell's width.
void WidenTo(CViewServices* view, CTableCell& cell, int right) {
  cell.SetRectDirect(cell.GetLeft(), cell.GetTop(), right, cell.GetBottom());
  cell.Reflow(view, 0, false);
}

}  // namespace

// Children are handled in the order they stand in the XML, so the table's own rectangle and the
// default sizes affect the rows only when they come before TableRowArray. Unknown tags are passed
// over.
void CTableXmlImport::ImportXml(CViewServices* view, CXmlDocument& xml) {
  if (!xml.StepIn()) return;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "BasicObj") {
      m_table.CBasicObj::ImportXml(xml);
    } else if (tag == "BorderObj") {
      ImportBorderXml(xml);
    } else if (tag == "DefaultCellWidth") {
      m_table.m_nDefaultCellWidth = std::max(TextToInt(xml.GetChildData()), kMinDefaultWidth);
    } else if (tag == "DefaultCellHeight") {
      m_table.m_nDefaultCellHeight = std::max(TextToInt(xml.GetChildData()), kMinDefaultHeight);
    } else if (tag == "DefaultCellAlignment") {
      m_table.m_nDefaultCellAlignment = TextToInt(xml.GetChildData());
    } else if (tag == "VisibleAllCellLine") {
      m_table.m_bShowAllCellLines = TextToInt(xml.GetChildData());
    } else if (tag == "TableRowArray") {
      // An array that can't be entered is skipped without a StepOut, which must match a successful
      // StepIn.
      if (!xml.StepIn()) continue;
      int y = 0;
      while (xml.FindChildElement()) {
        if (xml.GetChildTagName() != "TableRow") continue;
        // A provisional rectangle: the row's import settles the height, and the next row starts at
        // the resulting bottom. Rows 30 and 50 high begin at 0 and 30, and a third would begin at
        // 80.
        const CRect rowRect(0, y, m_table.GetRect().Width(), y + m_table.m_nDefaultCellHeight);
        auto row = std::make_unique<CTableRC>(view != nullptr ? view->GetDocData() : nullptr, rowRect, &m_table);
        row->ImportXml(view, xml, m_table);
        y = row->GetRect().bottom;
        m_table.AppendRow(std::move(row));
      }
      xml.StepOut();
    } else if (tag == "ObjName") {
      m_table.SetFieldName(xml.GetChildData());
    }
  }
  xml.StepOut();
  // Rows are rebuilt first because the fitting measures them; a second rebuild is needed only when
  // it has changed a cell.
  m_table.RebuildRowsCols();
  if (FitCellsToWidth(view, m_table.GetRect().Width())) m_table.RebuildRowsCols();
}

void CTableXmlImport::ImportBorderXml(CXmlDocument& xml) {
  if (!xml.StepIn()) return;
  static constexpr const char* kSideNames[CTableFrame::kSides] = {"Left", "Top", "Right", "Bottom"};
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    const std::string data = xml.GetChildData();
    // A key is a side's name plus a suffix, so "TopVisible" matches at side 1 and sets that side
    // alone.
    for (int side = 0; side < CTableFrame::kSides; ++side) {
      const std::string name = kSideNames[side];
      if (tag == name + "Visible") {
        m_table.m_bBorderVisible[side] = TextToInt(data);
      } else if (tag == name + "Color") {
        m_table.m_crBorder = ColorFromName(data);
      } else if (tag == name + "LineStyle") {
        // One style, colour and width serve all four sides: the last key wins.
        m_table.m_nBorderStyle = TextToInt(data);
      } else if (tag == name + "LineWidth") {
        m_table.m_nBorderWidth = TextToInt(data);
      }
    }
  }
  xml.StepOut();
}

bool CTableXmlImport::FitCellsToWidth(CViewServices* view, int width) {
  int widest = 0;
  for (const auto& row : m_table.m_grid.Rows()) widest = std::max(widest, row->GetRect().Width());
  // One row wider than the target stops the whole fitting: for a width of 600, a row of 640 leaves
  // even a row of 400 untouched.
  if (width < widest) return false;
  bool changed = false;
  for (const auto& row : m_table.m_grid.Rows()) {
    const CRect r = row->GetRect();
    CTableCell* last = row->GetLastCell();
    // A row is widened when its last cell reaches its end. At 400 wide, a last cell ending at 400
    // is stretched to 600, while one ending at 350 is left. Comparing an edge with a width suits
    // rows that start at 0, as imported rows do.
    if (last == nullptr || r.Width() >= width || last->GetRight() != r.Width()) continue;
    row->SetRectDirect(r.left, r.top, r.left + width, r.bottom);
    WidenTo(view, *last, r.left + width);
    changed = true;
  }
  return changed;
}

// Reads the row's height and cells, places the cells from left to right and fills the row out to
// the table's width. RowHeight shapes the cells' starting rectangles only if it comes before them;
// the row itself gets the height at the end in either case.
void CTableRC::ImportXml(CViewServices* view, CXmlDocument& xml, CTableFrame& table) {
  if (!xml.StepIn()) return;
  CVexelData* document = view != nullptr ? view->GetDocData() : nullptr;
  const int top = m_rect.top;
  const int tableWidth = table.GetRect().Width();
  int height = table.GetDefaultCellHeight();
  int x = 0;
  while (xml.FindChildElement()) {
    const std::string tag = xml.GetChildTagName();
    if (tag == "RowHeight") {
      height = std::max(TextToInt(xml.GetChildData()), kMinRowHeight);
    } else if (tag == "TableCellArray") {
      if (!xml.StepIn()) continue;
      while (xml.FindChildElement()) {
        if (xml.GetChildTagName() != "TableCell") continue;
        auto cell = std::make_unique<CTableCell>(document, CRect(0, top, table.GetDefaultCellWidth(), top + height),
                                                 &table);
        // The lines are switched off before the cell's own import, so that line styles read from
        // the XML can still replace this default.
        if (table.GetShowAllCellLines() == 0) {
          cell->Record().m_nRightLineStyle = kLineNone;
          cell->Record().m_nBottomLineStyle = kLineNone;
        }
        cell->ImportXml(view, xml, &table);
        // A left edge of 0 is taken as no position given, and the cell is put after its neighbour.
        // Two such cells 80 wide end up at 0 to 80 and 80 to 160.
        if (cell->GetLeft() == 0) cell->OffsetRect(x, 0);
        x = cell->GetRight();
        // The table's cell store takes ownership, and the row gets what OwnCell returns.
        AddCell(table.Cells().OwnCell(std::move(cell)));
      }
      xml.StepOut();
    }
  }
  CTableCell* last = GetLastCell();
  if (last != nullptr && last->GetRight() < tableWidth) {
    WidenTo(view, *last, tableWidth);
    RecalcRect();
  }
  // A row without cells still gets one, as wide as the table.
  if (last == nullptr) {
    AddCell(table.Cells().OwnCell(
        std::make_unique<CTableCell>(document, CRect(0, top, tableWidth, top + table.GetDefaultCellHeight()), &table)));
  }
  // Set after the cells are in, so the height is applied to a complete row.
  SetHeight(height);
  xml.StepOut();
}
