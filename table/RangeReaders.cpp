/*
 * Files each range under every band of 64 rows it touches, or in one extra list when it is too
 * tall. Add and Remove both ask Bands where a range belongs, so a removal searches the same lists
 * the addition filled. A look-up by position reads the tall list and a single band.
 */
#include "table/RangeReaders.h"

#include <algorithm>

// Rows 60 to 130 give bands 0 to 2. A range over more than 16 bands is refused, and `last` is then
// not set.
bool CRangeReaders::Bands(const SCellRange& range, int& first, int& last) {
  first = range.top / kBandRows;
  // Bottoms as written may lie far beyond any grid.
  const long long lastBand = (long long)range.bottom / kBandRows;
  if (lastBand - first >= kMaxBands) return false;
  last = int(lastBand);
  return true;
}

void CRangeReaders::SList::Add(const SEntry& entry) {
  entries.push_back(entry);
  left = std::min(left, entry.left);
  right = std::max(right, entry.right);
}

void CRangeReaders::SList::Remove(const SCellRange& range, const CTableCell* reader) {
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const SEntry& e) { return e.Is(range, reader); });
  if (it == entries.end()) return;
  *it = entries.back();
  entries.pop_back();
  // A fresh list has its column span back at INT_MAX and INT_MIN, which no column passes.
  if (entries.empty()) *this = SList();
}

void CRangeReaders::SList::AppendReadersAt(int row, int column, std::vector<CTableCell*>& readers) const {
  if (column < left || column > right) return;
  for (const SEntry& entry : entries) {
    if (entry.Holds(row, column)) readers.push_back(entry.reader);
  }
}

void CRangeReaders::Add(const SCellRange& range, CTableCell* reader) {
  const SEntry entry{range.top, range.left, range.bottom, range.right, reader};
  ++m_nEntries;
  int first = 0, last = 0;
  if (!Bands(range, first, last)) {
    m_tall.Add(entry);
    return;
  }
  if (m_bands.size() <= size_t(last)) m_bands.resize(size_t(last) + 1);
  for (int band = first; band <= last; ++band) m_bands[size_t(band)].Add(entry);
}

void CRangeReaders::Remove(const SCellRange& range, CTableCell* reader) {
  if (m_nEntries == 0) return;
  // Call this only for a pair that Add was given: the count drops before an entry is looked for.
  --m_nEntries;
  int first = 0, last = 0;
  if (!Bands(range, first, last)) {
    m_tall.Remove(range, reader);
    return;
  }
  for (int band = first; band <= last && size_t(band) < m_bands.size(); ++band)
    m_bands[size_t(band)].Remove(range, reader);
}

void CRangeReaders::AppendReadersAt(int row, int column, std::vector<CTableCell*>& readers) const {
  if (m_nEntries == 0 || row < 0 || column < 0) return;
  m_tall.AppendReadersAt(row, column, readers);
  const size_t band = size_t(row / kBandRows);
  if (band < m_bands.size()) m_bands[band].AppendReadersAt(row, column, readers);
}

std::vector<CTableCell*> CRangeReaders::AllReaders() const {
  std::vector<CTableCell*> readers;
  for (const SEntry& entry : m_tall.entries) readers.push_back(entry.reader);
  for (const SList& band : m_bands) {
    for (const SEntry& entry : band.entries) readers.push_back(entry.reader);
  }
  // A reader sits once in each band its range touches; sorting by address brings the copies
  // together for unique.
  std::sort(readers.begin(), readers.end());
  readers.erase(std::unique(readers.begin(), readers.end()), readers.end());
  return readers;
}

void CRangeReaders::Clear() {
  m_bands.clear();
  m_tall = SList();
  m_nEntries = 0;
}
