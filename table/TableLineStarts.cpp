/*
 * Resizes the copy to the line count, refills each start, then searches it.
 */
#include "table/TableLineStarts.h"

int CTableLineStarts::RefreshAndSearch(const std::vector<std::unique_ptr<CTableRC>>& lines, int value) const {
  m_starts.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) m_starts[i] = StartOf(*lines[i]);
  return Search(value);
}
