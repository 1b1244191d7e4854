#pragma once
// Where a table's rows start (their tops) or its columns start (their
// lefts), copied into one compact array, so that a lookup halves over a few
// cache lines instead of visiting a line object at every step. The copy
// only guides: each answer is checked against the lines themselves, and a
// copy they no longer match is made again from them, so answers stay those
// of halving over the lines.

#include <cstdint>
#include <memory>
#include <vector>

#include "table/TableRC.h"

class CTableLineStarts {
 public:
  enum class Axis { kRows, kCols };

  explicit CTableLineStarts(Axis axis) : m_axis(axis) {}

  // The index of the last line starting at or before `value`, -1 when none.
  int LastAtOrBefore(const std::vector<std::unique_ptr<CTableRC>>& lines, int value) const {
    if (m_starts.size() == lines.size()) {
      const int found = Search(value);
      // On sorted lines the answer is the one index whose line starts at or
      // before the value while the next starts after it: two lines prove it.
      const bool atOrBefore = found < 0 || StartOf(*lines[size_t(found)]) <= value;
      const bool nextAfter = size_t(found + 1) == lines.size() || StartOf(*lines[size_t(found + 1)]) > value;
      if (atOrBefore && nextAfter) return found;
    }
    return RefreshAndSearch(lines, value);
  }

 private:
  int StartOf(const CTableRC& line) const {
    return m_axis == Axis::kRows ? line.LineRect().top : line.LineRect().left;
  }
  int Search(int value) const {
    if (m_starts.empty()) return -1;
    // Most tables have rows of one height and columns of one width: the
    // line where the value would fall on evenly spaced lines is then the
    // answer, found in one step however many lines there are.
    const size_t last = m_starts.size() - 1;
    const int64_t span = int64_t(m_starts[last]) - m_starts[0];
    if (span > 0 && value >= m_starts[0] && value < m_starts[last]) {
      const size_t guess = size_t((int64_t(value) - m_starts[0]) * int64_t(last) / span);
      if (m_starts[guess] <= value && m_starts[guess + 1] > value) return int(guess);
    }
    return Halve(value);
  }
  // Halving without branches on the comparisons, which a random point
  // would mispredict at every step.
  int Halve(int value) const {
    const int* base = m_starts.data();
    for (size_t count = m_starts.size(); count > 1;) {
      const size_t half = count / 2;
      base = base[half] <= value ? base + half : base;
      count -= half;
    }
    return int(base - m_starts.data()) - (*base <= value ? 0 : 1);
  }
  int RefreshAndSearch(const std::vector<std::unique_ptr<CTableRC>>& lines, int value) const;

  Axis m_axis;
  mutable std::vector<int> m_starts;
};
