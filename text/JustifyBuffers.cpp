/*
 * Spreads the characters of a justified run over its width. The calls build on one another in the
 * order codes, natural widths, slack, positions, device widths. They share m_values, which holds
 * widths in tenths of the run's unit until WidthsToPositions overwrites them with starting
 * positions in whole units, so the steps cannot be swapped or repeated. Single-byte text uses one
 * entry a cell, double-byte text two.
 */
#include "text/JustifyBuffers.h"

#include <algorithm>

#include "base/CellText.h"
#include "base/PixelScale.h"
#include "text/TextMetrics.h"

void CJustifyBuffers::BuildCodeArray(const std::string& cells, bool singleByte) {
  Release();
  m_singleByte = singleByte;
  const size_t n = cells.size() / 2;
  m_codes.resize(n);
  for (size_t i = 0; i < n; ++i) m_codes[i] = MakeCharCode(uint8_t(cells[2 * i]), uint8_t(cells[2 * i + 1]));
  // Room for the end position, which double-byte text writes twice.
  m_values.assign(size_t(EntryCount()) + 2, 0);
  m_deviceWidths.assign(size_t(EntryCount()), 0);
}

int CJustifyBuffers::ComputeNaturalWidths() {
  int natural = 0;
  if (m_singleByte) {
    for (size_t i = 0; i < m_codes.size(); ++i) {
      const uint16_t code = m_codes[i];
      m_values[i] = code < 256 ? CTextMetrics::SingleByteWidth(uint8_t(code)) : 0;
      natural += m_values[i];
    }
    return natural;
  }
  const int full = CTextMetrics::GetCellWidth();
  for (size_t i = 0; i < m_codes.size(); ++i) {
    m_values[2 * i] = full / 2;
    // The second half takes the odd unit, so the two add up to the full width: 35 gives 17 and 18.
    m_values[2 * i + 1] = full - full / 2;
    natural += full;
  }
  return natural;
}

bool CJustifyBuffers::IsGap(int cell) const {
  const uint16_t code = m_codes[size_t(cell)];
  const uint16_t next = m_codes[size_t(cell) + 1];
  // Two neighbouring ASCII letters get no gap, which keeps words together; a space, or a code of
  // 128 or more on either side, opens one. The next cell is read too, so callers stop before the
  // last.
  return code >= 32 && (code >= 128 || next >= 128 || code == 32);
}

int CJustifyBuffers::CountGaps() const {
  int gaps = 0;
  for (int i = 0; i + 1 < CellCount(); ++i)
    if (IsGap(i)) ++gaps;
  return gaps;
}

void CJustifyBuffers::DistributeSlack(int naturalWidth, int runWidth) {
  int gaps = CountGaps();
  if (gaps == 0) return;
  int slack = std::max(0, runWidth * 10 - naturalWidth);
  // A run of 103 with a natural width of 1000 has a slack of 30; four gaps get 7, 7, 7 and 9.
  const int share = slack / gaps;
  // The shares go to exactly the cells that were counted, so the last of
  // them always takes the remainder and the run ends at its right edge.
  for (int i = 0; i + 1 < CellCount() && gaps > 0; ++i) {
    if (!IsGap(i)) continue;
    const int give = gaps == 1 ? slack : share;
    // In double-byte text the second half is widened, which puts the added space after the
    // character.
    const size_t entry = m_singleByte ? size_t(i) : size_t(2 * i + 1);
    m_values[entry] += give;
    slack -= give;
    --gaps;
  }
}

void CJustifyBuffers::WidthsToPositions() {
  long long s = 0;
  if (m_singleByte) {
    for (size_t i = 0; i < m_codes.size(); ++i) {
      const int width = m_values[i];
      // Rounding the running sum, not each width, keeps errors from adding up: widths 14, 14, 14
      // give 0, 1, 3 and the end 4.
      m_values[i] = int((s + 5) / 10);
      s += width;
    }
    m_values[m_codes.size()] = int((s + 5) / 10);
    return;
  }
  for (size_t i = 0; i < m_codes.size(); ++i) {
    const int first = m_values[2 * i], second = m_values[2 * i + 1];
    m_values[2 * i] = int((s + 5) / 10);
    m_values[2 * i + 1] = int((first + s + 5) / 10);
    s += first + second;
  }
  m_values[2 * m_codes.size()] = int((s + 5) / 10);
  m_values[2 * m_codes.size() + 1] = int((s + 5) / 10);
}

int CJustifyBuffers::PositionsToDeviceWidths(const CPixelScale* view) {
  const int n = EntryCount();
  std::vector<int> px(size_t(n) + 1);
  for (int i = 0; i <= n; ++i)
    px[size_t(i)] = view != nullptr ? view->PointToPixels(CPoint(m_values[size_t(i)], 0)).x : m_values[size_t(i)];
  m_deviceWidths.resize(size_t(n));
  // Differences of converted positions add up to the converted span, which widths rounded one by
  // one might not.
  for (int i = 0; i < n; ++i) m_deviceWidths[size_t(i)] = px[size_t(i) + 1] - px[size_t(i)];
  return n;
}

std::string CJustifyBuffers::PlainText() const {
  std::string text;
  text.reserve(m_codes.size() * 2);
  for (uint16_t code : m_codes) {
    text.push_back(char(code & 0xFF));
    if (!m_singleByte) text.push_back(char(code >> 8));
  }
  return text;
}

void CJustifyBuffers::Release() {
  m_codes.clear();
  m_values.clear();
  m_deviceWidths.clear();
}
