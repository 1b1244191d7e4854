// The rebuild of a table's index, its rows and columns, from the cells'
// rectangles. A large table's cells lie scattered in memory and each visit
// to one costs, so every cell is visited twice: once to read its rectangle,
// once to link it to its row and column. Everything between works on a
// compact copy of the rectangles, and orders it without a sort whenever the
// cells already lie in the order of their rows or of their columns.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "table/TableCell.h"
#include "table/TableGrid.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

struct SPlace {
  CRect rect;
  CTableCell* cell = nullptr;
  CTableRC* row = nullptr;
  CTableRC* col = nullptr;
};

using Order = std::vector<uint32_t>;

// Where a line starts (top of a row, left of a column) and where a cell lies
// along it.
int StartOf(const SPlace& place, bool rows) { return rows ? place.rect.top : place.rect.left; }
int AlongOf(const SPlace& place, bool rows) { return rows ? place.rect.left : place.rect.top; }

// The places by line, along each line, then as owned: overlapping cells of
// a damaged file keep the order of ownership.
Order LineOrder(const std::vector<SPlace>& places, bool rows) {
  Order order(places.size());
  std::iota(order.begin(), order.end(), 0U);
  const auto before = [&places, rows](uint32_t a, uint32_t b) {
    const int startA = StartOf(places[a], rows), startB = StartOf(places[b], rows);
    if (startA != startB) return startA < startB;
    const int alongA = AlongOf(places[a], rows), alongB = AlongOf(places[b], rows);
    return alongA != alongB ? alongA < alongB : a < b;
  };
  if (!std::is_sorted(order.begin(), order.end(), before)) std::sort(order.begin(), order.end(), before);
  return order;
}

bool IsLineOrder(const std::vector<SPlace>& places, bool rows) {
  for (size_t i = 1; i < places.size(); ++i) {
    const int start = StartOf(places[i], rows), previous = StartOf(places[i - 1], rows);
    if (start < previous || (start == previous && AlongOf(places[i], rows) < AlongOf(places[i - 1], rows))) return false;
  }
  return true;
}

// The index of the value in the ascending positions, searched onwards from
// `at`: a line's cells mostly stand at the next position.
size_t Seek(const std::vector<int>& starts, size_t at, int value) {
  for (size_t step = 0; step < 4 && at < starts.size(); ++step, ++at) {
    if (starts[at] >= value) return at;
  }
  return size_t(std::lower_bound(starts.begin() + long(std::min(at, starts.size())), starts.end(), value) -
                starts.begin());
}

// Each place's crossing line: the index of its position along its line among
// the distinct positions, ascending. In a table of whole rows and columns
// every line has them all, so the first line's serve; else all are sorted.
std::vector<uint32_t> CrossLines(const std::vector<SPlace>& places, const Order& order, bool rows, size_t& count) {
  std::vector<int> starts;
  for (size_t i = 0; i < order.size() && StartOf(places[order[i]], rows) == StartOf(places[order[0]], rows); ++i) {
    const int along = AlongOf(places[order[i]], rows);
    if (starts.empty() || starts.back() != along) starts.push_back(along);
  }
  std::vector<uint32_t> line(order.size());
  bool known = true;
  for (size_t i = 0, at = 0; i < order.size() && known; ++i) {
    if (i > 0 && StartOf(places[order[i]], rows) != StartOf(places[order[i - 1]], rows)) at = 0;
    const int along = AlongOf(places[order[i]], rows);
    at = Seek(starts, at, along);
    known = at < starts.size() && starts[at] == along;
    line[i] = uint32_t(at);
  }
  if (!known) {
    starts.clear();
    for (const SPlace& place : places) starts.push_back(AlongOf(place, rows));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (size_t i = 0; i < order.size(); ++i)
      line[i] = uint32_t(std::lower_bound(starts.begin(), starts.end(), AlongOf(places[order[i]], rows)) -
                         starts.begin());
  }
  count = starts.size();
  return line;
}

// From the places in the order of one kind of line, their order in the other
// kind: walking the lines in order and dealing each cell to the crossing line
// of its position gives each crossing line its cells by start, then as owned.
Order CrossOrder(const std::vector<SPlace>& places, const Order& order, bool rows) {
  size_t count = 0;
  const std::vector<uint32_t> line = CrossLines(places, order, rows, count);
  std::vector<size_t> offsets(count + 1, 0);
  for (const uint32_t l : line) ++offsets[l + 1];
  std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());
  Order cross(order.size());
  for (size_t i = 0; i < order.size(); ++i) cross[offsets[line[i]]++] = order[i];
  return cross;
}

// The lines of the places in line order, each place told its line.
std::vector<std::unique_ptr<CTableRC>> MakeLines(std::vector<SPlace>& places, const Order& order, bool rows,
                                                 CTableFrame* table) {
  std::vector<std::unique_ptr<CTableRC>> lines;
  for (size_t first = 0; first < order.size();) {
    const int start = StartOf(places[order[first]], rows);
    size_t end = first;
    while (end < order.size() && StartOf(places[order[end]], rows) == start) ++end;
    auto line = std::make_unique<CTableRC>(nullptr, CRect(), table);
    std::vector<CTableCell*> cells;
    cells.reserve(end - first);
    CRect bounds = places[order[first]].rect;
    for (size_t k = first; k < end; ++k) {
      SPlace& place = places[order[k]];
      cells.push_back(place.cell);
      bounds.left = std::min(bounds.left, place.rect.left);
      bounds.top = std::min(bounds.top, place.rect.top);
      bounds.right = std::max(bounds.right, place.rect.right);
      bounds.bottom = std::max(bounds.bottom, place.rect.bottom);
      (rows ? place.row : place.col) = line.get();
    }
    line->SetOrderedCells(std::move(cells), bounds);
    lines.push_back(std::move(line));
    first = end;
  }
  return lines;
}

}  // namespace

namespace {
// Every line of the same extent across and each cell starting where the one
// before it ended, read from the copy rather than from the cells.
bool AreLinesRegular(const std::vector<SPlace>& places, const Order& order, bool rows) {
  for (size_t i = 0, head = 0; i < order.size(); ++i) {
    const CRect& r = places[order[i]].rect;
    if (i == 0 || StartOf(places[order[i]], rows) != StartOf(places[order[i - 1]], rows)) {
      head = i;
      continue;
    }
    const CRect& first = places[order[head]].rect;
    const CRect& previous = places[order[i - 1]].rect;
    if (rows ? (r.Height() != first.Height() || r.left != previous.right)
             : (r.Width() != first.Width() || r.top != previous.bottom))
      return false;
  }
  return true;
}
}  // namespace

bool CTableGrid::Rebuild(const std::vector<std::unique_ptr<CTableCell>>& cells) {
  // The cells the table owns are the carrier, not the old rows: a cell
  // that only a column held is not lost.
  std::vector<SPlace> places;
  places.reserve(cells.size());
  for (const auto& cell : cells) {
    cell->SetParent(&m_table);
    places.push_back({cell->CellRect(), cell.get()});
  }
  Order rowOrder, colOrder;
  if (IsLineOrder(places, true)) {
    rowOrder.resize(places.size());
    std::iota(rowOrder.begin(), rowOrder.end(), 0U);
    colOrder = CrossOrder(places, rowOrder, true);
  } else {
    colOrder = LineOrder(places, false);
    rowOrder = CrossOrder(places, colOrder, false);
  }
  m_cols = MakeLines(places, colOrder, false, &m_table);
  m_rows = MakeLines(places, rowOrder, true, &m_table);
  int right = 0, bottom = 0;
  for (const SPlace& place : places) {
    place.cell->SetRowLink(place.row);
    place.cell->SetColLink(place.col);
    const CRect& r = place.rect;
    if (r.right >= CTableFrame::kFarEdge || r.bottom >= CTableFrame::kFarEdge) continue;
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
  }
  m_table.m_rect.right = m_table.m_rect.left + right;
  m_table.m_rect.bottom = m_table.m_rect.top + bottom;
  return AreLinesRegular(places, rowOrder, true) && AreLinesRegular(places, colOrder, false);
}
