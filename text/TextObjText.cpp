// What a text object answers about its text: the text itself in cell and
// plain form, its length and stamp, the positions in it and their
// character indexes, and the caret's place among them.

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "base/CellText.h"
#include "model/ChainStructure.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"

namespace {

constexpr int kCellBytes = 2;

bool IsMarkCell(std::string_view cells, size_t i) { return cells[i] == '\r' && cells[i + 1] == '\0'; }

}  // namespace

// ---- text access ----

std::string CTextObj::GetCellText(bool strip) const {
  std::string cells = GetCellText();
  if (!strip) return cells;
  // Only marks at the very front are dropped. Those between paragraphs stay, so "\r\0A\0\r\0B\0"
  // gives "A\0\r\0B\0".
  size_t begin = 0;
  while (begin + 1 < cells.size() && IsMarkCell(cells, begin)) begin += kCellBytes;
  return cells.substr(begin);
}

std::string CTextObj::GetText() const {
  if (m_deferred.Holds()) {
    // A waiting text holds no paragraph mark: its characters are the text,
    // written straight from what it keeps.
    std::string text(m_deferred.CellBytes(), '\0');
    // The buffer is sized for the cell form, and TextAt returns the end of what it wrote, so the
    // unused tail is cut off here.
    text.resize(size_t(m_deferred.TextAt(text.data(), text.size()) - text.data()));
    return text;
  }
  std::string text = GetCellText(true);
  CellsToText(text);
  return text;
}

// cellsLeft counts bytes of cell text, two per cell, not characters and not bytes written to out.
// Marks skipped at the front do not use it up. The result is the number of bytes written.
size_t CTextObj::CopyLaidText(char* out, size_t cellsLeft) const {
  char* end = out;
  bool leading = true;
  // Runs hold whole cells, so each converts alone as it would within the
  // whole text.
  for (const auto& row : m_laidRows) {
    for (const auto& run : row->Runs()) {
      const std::string_view cells = run->GetSenText();
      size_t begin = 0;
      if (leading) {
        while (begin + 1 < cells.size() && IsMarkCell(cells, begin)) begin += kCellBytes;
        // Skipping goes on into the next run only while a run holds nothing but marks. With runs
        // "\r\0" and "A\0", the first ends at 2 of 2 and leading stays true; the second stops at 0
        // of 2 and ends it.
        leading = begin == cells.size();
      }
      const std::string_view taken = cells.substr(begin, cellsLeft);
      cellsLeft -= taken.size();
      end = CellsToTextAt(taken, end);
    }
  }
  return size_t(end - out);
}

std::string CTextObj::GetRangeCellText(const TextPos& start, const TextPos& end) const {
  if (!IsValidPos(start) || !IsValidPos(end)) return {};
  int from = PosToIndex(start);
  int to = PosToIndex(end);
  // The two positions may come in either order; an invalid one has already given an empty result.
  if (to < from) std::swap(from, to);
  return GetCellText().substr(size_t(from), size_t(to - from));
}

std::string CTextObj::GetRangeText(const TextPos& start, const TextPos& end) const {
  std::string text = GetRangeCellText(start, end);
  CellsToText(text);
  return text;
}

std::string CTextObj::GetSelText() const {
  if (!IsActive() || !HasNonEmptySelection()) return {};
  TextPos start;
  TextPos end;
  GetSelection(start, end, true);
  return GetRangeText(start, end);
}

// Counts bytes of cell text, paragraph marks included. Although const, it stores the result in
// m_nCachedLength, which NoteTextChanged sets back to -1.
int CTextObj::MeasureLength() const {
  // Every change of the text, waiting or laid, forgets the length.
  int length = 0;
  if (m_deferred.Holds()) {
    length = int(m_deferred.CellBytes());
  } else {
    for (const auto& row : m_laidRows) length += row->GetTextLength();
  }
  m_nCachedLength = length;
  return length;
}

namespace {
// One counter serves all text objects, so two changes never share a stamp, even in different
// objects.
uint64_t g_lastTextStamp = 0;
}  // namespace

void CTextObj::NoteTextChanged() {
  m_nCachedLength = -1;
  m_nTextStamp = ++g_lastTextStamp;
}

uint64_t CTextObj::LatestTextStamp() { return g_lastTextStamp; }

void CTextObj::SetChainId(int id) {
  if (id != m_nChainId) NoteChainStructureChanged();
  m_nChainId = id;
}

// Starts with obj itself and tells only the nearest text object. One that encloses that text
// object is not told, and nothing happens when the chain has none.
void NoteTextChangedAbove(CBasicObj* obj) {
  // By the run-time class: each run and row of a layout asks on its way up,
  // and a cast through the interfaces that fails costs a search of them all.
  for (CBasicObj* at = obj; at != nullptr; at = at->GetParent()) {
    if (auto* text = DynamicDowncast<CTextObj>(at)) {
      text->NoteTextChanged();
      return;
    }
  }
}

int CTextObj::GetCharCount() const {
  // A deferred text holds no paragraph mark.
  if (m_deferred.Holds()) return int(m_deferred.CellBytes()) / kCellBytes;
  int count = 0;
  for (const auto& row : LaidRows()) {
    count += row->GetTextLength() / kCellBytes;
    // The mark that opens a paragraph is a cell but not a character. A row "\r\0A\0B\0" is 6
    // bytes, so 3 cells and 2 characters. A row without runs has no mark to take off.
    if (row->GetRunCount() > 0 && row->StartsParagraph()) --count;
  }
  return count;
}

// ---- positions ----

int CTextObj::PosToIndex(const TextPos& pos) const {
  // The index is a byte offset into the cell text, marks included. With rows of 6 and 4 bytes, {1,
  // 0, 2} gives 6 + 2 = 8. A row past the last gives the whole length.
  if (pos.row == -1 || pos.run == -1 || pos.offset == -1) return -1;
  int index = 0;
  const auto& rows = LaidRows();
  for (int r = 0; r < pos.row && size_t(r) < rows.size(); ++r) index += rows[size_t(r)]->GetTextLength();
  const CTextRow* row = GetRow(pos.row);
  if (row == nullptr) return index;
  for (int i = 0; i < pos.run && i < row->GetRunCount(); ++i) index += row->GetSentence(i)->GetSenLength();
  return index + std::max(0, pos.offset);
}

// pos is read as well as written: its incoming row decides which side of a row break is meant. Set
// it before the call, or use the overload that returns the position.
void CTextObj::IndexToPos(int index, TextPos& pos) const {
  if (index < 0) {
    pos = TextPos::None();
    return;
  }
  if (index == 0) {
    pos = TextPos{0, 0, 0};
    return;
  }
  int remaining = index;
  const auto& rows = LaidRows();
  for (int r = 0; r < int(rows.size()); ++r) {
    const CTextRow* row = rows[size_t(r)].get();
    const int rowLength = row->GetTextLength();
    if (remaining > rowLength) {
      remaining -= rowLength;
      continue;
    }
    // An index on a row break fits both the end of one row and the start of the next. With rows of
    // 6 and 4 bytes, index 6 becomes the end of row 0, unless pos came in with row 1; then it
    // becomes {1, 0, 0}.
    if (remaining == rowLength && r + 1 < GetRowCount() && pos.row == r + 1) {
      pos = TextPos{r + 1, 0, 0};
      return;
    }
    for (int i = 0; i < row->GetRunCount(); ++i) {
      const int length = row->GetSentence(i)->GetSenLength();
      // The <= makes a boundary between two runs the end of the earlier one, never offset 0 of the
      // later.
      if (remaining <= length) {
        pos = TextPos{r, i, remaining};
        return;
      }
      remaining -= length;
    }
  }
  // An index beyond the text lands at its end.
  pos = GetEndPos();
}

// The fresh pos has row -1, so a row break resolves to the end of the earlier row.
TextPos CTextObj::IndexToPos(int index) const {
  TextPos pos;
  IndexToPos(index, pos);
  return pos;
}

TextPos CTextObj::GetEndPos() const {
  if (LaidRows().empty()) return TextPos{0, 0, 0};
  return RowEndPos(GetRowCount() - 1);
}

// A missing row or one without runs still yields a position, {rowIndex, 0, 0}, so the result alone
// does not prove that the row exists.
TextPos CTextObj::RowEndPos(int rowIndex) const {
  const CTextRow* row = GetRow(rowIndex);
  if (row == nullptr || row->GetRunCount() == 0) return TextPos{rowIndex, 0, 0};
  const int run = row->GetRunCount() - 1;
  return TextPos{rowIndex, run, row->GetSentence(run)->GetSenLength()};
}

TextPos CTextObj::RowStartPos(int rowIndex) const {
  const CTextRow* row = GetRow(rowIndex);
  const CSentence* first = row != nullptr ? row->GetSentence(0) : nullptr;
  // The 2 is one cell, which puts the start just after the paragraph mark.
  return TextPos{rowIndex, 0, first != nullptr && first->IsParagraphMark() ? 2 : 0};
}

bool CTextObj::IsValidPos(const TextPos& pos) const {
  if (pos.row < 0 || pos.run < 0 || pos.offset < 0) return false;
  return pos <= GetEndPos();
}

// Pulls back a position that is exactly one step too far. In a row of two runs, {3, 2, 0} becomes
// the end of run 1. Other positions are left as they are.
void CTextObj::NormalizePos(TextPos& pos) const {
  if (LaidRows().empty()) return;
  if (pos.row == GetRowCount() && pos.run == 0 && pos.offset == 0) {
    pos = GetEndPos();
    return;
  }
  const CTextRow* row = GetRow(pos.row);
  if (row != nullptr && row->GetRunCount() > 0 && pos.run == row->GetRunCount() && pos.offset == 0)
    pos = RowEndPos(pos.row);
}

// ---- the caret's place ----

int CTextObj::SetCaretPosition(const TextPos& position) {
  if (!IsActive() || position.row == -1 || position.run == -1 || position.offset == -1) return 0;
  if (LaidRows().empty()) {
    CaretPos() = TextPos{0, 0, 0};
    m_pCurrentRow = nullptr;
    return 1;
  }
  TextPos pos = position;
  NormalizePos(pos);
  CTextRow* row = GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  // A failed call clears the current row but leaves the caret where it was. An offset equal to the
  // run's length is allowed: it is the place after the last character.
  if (run == nullptr || pos.offset > run->GetSenLength()) {
    m_pCurrentRow = nullptr;
    return 0;
  }
  CaretPos() = pos;
  m_pCurrentRow = row;
  row->SetCurrentRun(run);
  // Typing takes on the look of the run the caret has entered.
  EditState().typingFormat = run->GetCharFormat();
  return 1;
}

CTextRow* CTextObj::GetCurrentRow() {
  if (!IsActive()) return nullptr;
  // Looked up again from the caret on each call, so a row pointer kept from before the rows were
  // rebuilt is not returned.
  m_pCurrentRow = GetRow(CaretPos().row);
  return m_pCurrentRow;
}

void CTextObj::SetCurrentRow(CTextRow* row) {
  m_pCurrentRow = row;
  // Only the caret's row follows; its run and offset keep their values and may not fit the new
  // row.
  if (row != nullptr) CaretPos().row = FindRowIndex(row);
}

bool CTextObj::IsCaretAtTextStart() {
  if (!IsActive()) return false;
  CTextRow* row = GetCurrentRow();
  // With no row or run under the caret there is nothing before it, so this counts as the start.
  if (LaidRows().empty() || row == nullptr || row->GetSentence(CaretPos().run) == nullptr) return true;
  // Both sides of the first paragraph mark count as the start.
  return CaretPos() == TextPos{0, 0, 0} || CaretPos() == RowStartPos(0);
}

bool CTextObj::IsCaretInFirstRow() const { return IsActive() && CaretPos().row == 0; }

bool CTextObj::IsCaretAtTextEnd() const {
  // An empty text answers true even when inactive, unlike IsCaretAtTextStart, which checks
  // activity first.
  if (LaidRows().empty()) return true;
  return IsActive() && CaretPos() == GetEndPos();
}

bool CTextObj::IsCaretInLastRow() const { return IsActive() && CaretPos().row == GetRowCount() - 1; }
