// The editing operations of one text object: text access, copies of runs,
// rows built from text and inserted at a position, deletion of ranges, and
// typing with its keys. Inserted text is first built as rows, the row at the
// insertion point is split there and the new rows go between the halves;
// the reflow that follows packs everything into lines again.
#include <algorithm>

#include "base/CellText.h"
#include "model/ChainStructure.h"
#include "model/DocInfo.h"
#include "model/UndoManager.h"
#include "model/UndoMode.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/OleDate.h"
#include "text/Emend.h"
#include "text/TextObj.h"
#include "text/TextToolCaret.h"

namespace {

// A character takes two bytes in cell form, either a single byte followed by zero or a double-byte
// pair. Lengths, offsets and indices here count bytes, so they move in steps of two, and dividing
// by this gives characters.
constexpr int kCellBytes = 2;
// The first-line indent of a new paragraph, in characters.
constexpr int kNewParagraphIndent = 2;
constexpr int kTabSpaces = 4;
constexpr UINT kKeyBack = 8;
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyShift = 16;
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyDelete = 46;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// Both bytes are compared, so i + 1 must lie inside the string; the callers check that in their
// loop conditions.
bool IsMarkCell(const std::string& cells, size_t i) { return cells[i] == '\r' && cells[i + 1] == '\0'; }
bool IsDoubleByteCell(const std::string& cells, size_t i) { return IsLeadByte(uint8_t(cells[i])); }

// Plain multi-byte text in cell form by the paste rules: a line feed after a
// carriage return or at the very start is skipped, any other one is a
// paragraph break; a tab is four spaces; other control bytes are dropped.
std::string PlainToCells(const std::string& plain) {
  // For example "a", carriage return, line feed, "b" becomes three cells, 6 bytes: a, one
  // paragraph mark and b. With the line feed alone the result is the same.
  std::string cells;
  cells.reserve(plain.size() * 2);
  for (size_t i = 0; i < plain.size(); ++i) {
    const uint8_t b = uint8_t(plain[i]);
    if (IsLeadByte(b)) {
      // A lead byte at the very end has no second half and is dropped, so that the cells stay
      // whole pairs.
      if (i + 1 >= plain.size()) break;
      cells += plain[i];
      cells += plain[++i];
      continue;
    }
    if (b == kLineFeed) {
      if (i == 0 || uint8_t(plain[i - 1]) == kCarriageReturn) continue;
      cells.append(CSentence::kParagraphMarkCell);
    } else if (b == kTab) {
      // The length is given because the cell contains a zero byte, at which a plain string literal
      // would end.
      for (int k = 0; k < kTabSpaces; ++k) cells.append(" \0", 2);
    } else if (b == kCarriageReturn) {
      cells.append(CSentence::kParagraphMarkCell);
    } else if (b >= 0x20) {
      cells += char(b);
      cells += '\0';
    }
  }
  return cells;
}

// A true result also means that the view and its document exist; MarkInsertedRuns and InsertText
// then use both without testing them again.
bool IsTrackingRevisions(CViewServices* view) {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  return doc != nullptr && doc->GetDocInfo()->m_bTrackRevisions != 0;
}

bool IsOverwriteOn(CViewServices* view) {
  const ITextEditSwitches* switches = TextEditSwitchesOf(view);
  return switches != nullptr && switches->IsOverwrite();
}

}  // namespace

// ---- text access ----

std::string CTextObj::GetCellText(bool strip) const {
  std::string cells = GetCellText();
  if (!strip) return cells;
  // Stripping takes off every paragraph mark at the front but none further on: mark, mark, a,
  // mark, b becomes a, mark, b.
  size_t begin = 0;
  while (begin + 1 < cells.size() && IsMarkCell(cells, begin)) begin += kCellBytes;
  return cells.substr(begin);
}

std::string CTextObj::GetText() const {
  std::string text = GetCellText(true);
  CellsToText(text);
  return text;
}

// The positions may come in either order. They are turned into byte indices of the whole text,
// marks included, so a range over several rows is one substring; an invalid position gives an
// empty string.
std::string CTextObj::GetRangeCellText(const TextPos& start, const TextPos& end) const {
  if (!IsValidPos(start) || !IsValidPos(end)) return {};
  int from = PosToIndex(start);
  int to = PosToIndex(end);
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

int CTextObj::GetLength() const {
  // A negative value means that the length is not known. The sum is kept until NoteTextChanged
  // drops it, so a change of the text that skips that call leaves a stale length, which the
  // clamping of indices below relies on.
  if (m_nCachedLength >= 0) return m_nCachedLength;
  int length = 0;
  for (const auto& row : m_rows) length += row->GetTextLength();
  m_nCachedLength = length;
  return length;
}

namespace {
// One counter serves all text objects, so a stamp is not given out twice, and an object whose
// stamp equals LatestTextStamp is the one that changed last.
uint64_t g_lastTextStamp = 0;
}  // namespace

void CTextObj::NoteTextChanged() {
  m_nCachedLength = -1;
  m_nTextStamp = ++g_lastTextStamp;
}

uint64_t CTextObj::LatestTextStamp() { return g_lastTextStamp; }

void CTextObj::SetChainId(int id) {
  // Setting the same id again does not report a change of the chain's structure.
  if (id != m_nChainId) NoteChainStructureChanged();
  m_nChainId = id;
}

// The search begins with the object itself and stops at the nearest text object; a text further
// out, around that one, is not told.
void NoteTextChangedAbove(CBasicObj* obj) {
  for (CBasicObj* at = obj; at != nullptr; at = at->GetParent()) {
    if (auto* text = dynamic_cast<CTextObj*>(at)) {
      text->NoteTextChanged();
      return;
    }
  }
}

int CTextObj::GetCharCount() const {
  int count = 0;
  for (const auto& row : m_rows) {
    count += row->GetTextLength() / kCellBytes;
    // The mark that opens a paragraph is not a character of the text: a row of mark, a, b has 6
    // bytes, so 3 cells, and counts 2.
    if (row->GetRunCount() > 0 && row->StartsParagraph()) --count;
  }
  return count;
}

// ---- copies of runs ----

void CTextObj::CopyRangeRuns(CViewServices* view, const TextPos& from, const TextPos& to,
                             std::vector<std::unique_ptr<CTextRow>>& rows) const {
  if (from == to || !IsValidPos(from) || !IsValidPos(to)) return;
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  // The part of one row between two places, in a new row of its format.
  auto copyPart = [&](int r, const TextPos& a, const TextPos& b) {
    const CTextRow* source = GetRow(r);
    if (source == nullptr) return;
    // A row wanted from end to end is cloned whole instead of being put together from its runs.
    if (a == TextPos{r, 0, 0} && b == RowEndPos(r)) {
      std::unique_ptr<CBasicObj> clone = source->Clone();
      if (auto* row = dynamic_cast<CTextRow*>(clone.get())) {
        // The cast gives a second pointer to the same row, so the first owner must let go before
        // the list takes the row over.
        clone.release();
        rows.emplace_back(row);
      }
      return;
    }
    auto row = std::make_unique<CTextRow>(view, CRect(0, 0, 0, kStartRowHeight));
    row->SetParaFormat(source->GetParaFormat());
    for (int i = a.run; i <= b.run && i < source->GetRunCount(); ++i) {
      const CSentence* run = source->GetSentence(i);
      const int length = run->GetSenLength();
      // Only the first and the last run are cut; those between are taken whole. From run 1, offset
      // 2 to run 3, offset 4 this copies run 1 from byte 2, all of run 2 and the first 4 bytes of
      // run 3. Offsets outside a run are drawn back to its ends.
      const int begin = i == a.run ? std::clamp(a.offset, 0, length) : 0;
      const int stop = i == b.run ? std::clamp(b.offset, 0, length) : length;
      if (stop <= begin) continue;
      if (begin == 0 && stop == length) {
        row->AppendRun(std::make_unique<CSentence>(*run));
      } else {
        row->AppendRun(std::make_unique<CSentence>(view, row.get(), CRect(),
                                                   run->GetSenText().substr(size_t(begin), size_t(stop - begin)),
                                                   run->Format()));
      }
    }
    // A part in which nothing was left to copy adds no row, so the caller does not meet rows
    // without runs from here.
    if (row->GetRunCount() > 0) rows.push_back(std::move(row));
  };
  if (start.row == end.row) {
    copyPart(start.row, start, end);
    return;
  }
  // Over several rows the first gives its end, the last its beginning and those between are copied
  // whole, in reading order.
  copyPart(start.row, start, RowEndPos(start.row));
  for (int r = start.row + 1; r < end.row; ++r) copyPart(r, TextPos{r, 0, 0}, RowEndPos(r));
  copyPart(end.row, TextPos{end.row, 0, 0}, end);
}

void CTextObj::CopyAllRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const {
  if (m_rows.empty() || m_rows.back()->GetRunCount() == 0) return;
  CopyRangeRuns(view, TextPos{0, 0, 0}, GetEndPos(), rows);
}

// ---- insertion ----

int CTextObj::InsertObjectsAt(CViewServices* view, const TextPos& position,
                              std::vector<std::unique_ptr<CTextRow>>& rows) {
  // The bytes are counted while the rows are still here. Callers add the result to the index they
  // inserted at to find the caret's new place.
  int bytes = 0;
  for (const auto& row : rows) bytes += row ? row->GetTextLength() : 0;
  // The rows are taken over at once, and the caller's list is empty afterwards whatever the
  // result.
  std::vector<std::unique_ptr<CTextRow>> taken = std::move(rows);
  rows.clear();
  std::erase(taken, nullptr);
  if (taken.empty()) return 0;
  if (m_rows.empty()) {
    for (auto& row : taken) InsertRowAt(GetRowCount(), std::move(row));
    return bytes;
  }
  TextPos pos = position;
  // A position outside the text is drawn to its nearest end, so an insertion can be asked for past
  // the last row.
  if (pos < TextPos{0, 0, 0}) pos = TextPos{0, 0, 0};
  if (pos > GetEndPos()) pos = GetEndPos();
  CTextRow* row = GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (run == nullptr) return 0;
  int at = pos.row;
  // At either edge of a row nothing is split, which would leave a half without runs; only the
  // index at which the new rows go in differs.
  if (pos == TextPos{pos.row, 0, 0}) {
    // Before the row.
  } else if (pos == RowEndPos(pos.row)) {
    at = pos.row + 1;
  } else {
    // Everything after the position moves into a row of the same format.
    auto tail = std::make_unique<CTextRow>(view, row->GetRect());
    tail->SetParaFormat(row->GetParaFormat());
    int from = pos.run + 1;
    const int length = run->GetSenLength();
    // Three cases: at offset 0 the whole run moves to the tail, at the run's end it stays whole,
    // and in between it is split. A run of "abcd" cut at offset 4 keeps "ab" and the tail starts
    // with "cd".
    if (pos.offset == 0) {
      from = pos.run;
    } else if (pos.offset < length) {
      // The piece is copied before the run is shortened, so it carries the run's format and can
      // still take the text behind the cut.
      auto piece = std::make_unique<CSentence>(*run);
      piece->SetSenText(run->GetSenText().substr(size_t(pos.offset)));
      run->SetSenText(run->GetSenText().substr(0, size_t(pos.offset)));
      tail->AppendRun(std::move(piece));
    }
    for (auto& moved : row->TakeRunsFrom(from)) tail->AppendRun(std::move(moved));
    at = pos.row + 1;
    InsertRowAt(at, std::move(tail));
  }
  // The index advances with each row, which keeps their order and puts them ahead of the tail
  // inserted above.
  for (auto& inserted : taken) InsertRowAt(at++, std::move(inserted));
  return bytes;
}

std::vector<std::unique_ptr<CTextRow>> CTextObj::BuildRows(CViewServices* view, const std::string& cells,
                                                           const RowAttrib& para, const SenAttrib& format) {
  std::vector<std::unique_ptr<CTextRow>> rows;
  SenAttrib plainFormat = format;
  // New runs do not take over the follow object of the run whose format they copy.
  plainFormat.m_pFollowObj = nullptr;
  CSentence* run = nullptr;
  bool afterMark = false;
  // Works cell by cell. A mark opens a new row, and text ahead of the first mark gets a row
  // without one: a, mark, b gives the rows "a" and "mark b". An odd byte at the end is ignored.
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    const std::string cell = cells.substr(i, kCellBytes);
    const bool mark = IsMarkCell(cells, i);
    if (mark || rows.empty()) {
      auto row = std::make_unique<CTextRow>(view, CRect(0, 0, 0, kStartRowHeight));
      row->SetParaFormat(para);
      row->SetRowFirstIndent(para.m_nFirstIndent);
      auto first = std::make_unique<CSentence>(view, row.get(), CRect(), cell, plainFormat);
      run = first.get();
      row->AppendRun(std::move(first));
      rows.push_back(std::move(row));
      afterMark = mark;
      continue;
    }
    // A run holds one class of characters; the layout merges equal formats again.
    const std::string& text = run->GetSenText();
    const size_t last = text.size() - kCellBytes;
    // The first character after a mark joins the mark's run whatever its class, and sets the class
    // for what follows. A mark, a double-byte character and then "a" give two runs: the mark with
    // the double-byte character, and "a".
    const bool sameClass = afterMark || IsDoubleByteCell(text, last) == IsDoubleByteCell(cells, i);
    afterMark = false;
    if (sameClass) {
      run->SetSenText(text + cell);
      continue;
    }
    auto next = std::make_unique<CSentence>(view, rows.back().get(), CRect(), cell, plainFormat);
    run = next.get();
    rows.back()->AppendRun(std::move(next));
  }
  // The flags are set once the runs have their full text, as each run may have grown cell by cell
  // above.
  for (const auto& row : rows) {
    for (const auto& r : row->Runs()) r->SetSingleByteFlag(IsSingleByteChar(r->GetSenText()) ? 1 : 0);
  }
  return rows;
}

RowAttrib CTextObj::ParaFormatAt(const TextPos& pos) const {
  const CTextRow* row = GetRow(pos.row);
  return row != nullptr ? row->GetParaFormat() : m_defaultPara;
}

SenAttrib CTextObj::CharFormatAt(const TextPos& pos) const {
  const CTextRow* row = GetRow(pos.row);
  const CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  // Without a run at the position, as in an empty text, the format for the next typed character is
  // used.
  SenAttrib format = run != nullptr ? run->GetCharFormat() : TypingFormat();
  format.m_pFollowObj = nullptr;
  return format;
}

void CTextObj::MarkInsertedRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const {
  if (!IsChained() || !IsTrackingRevisions(view)) return;
  const std::string user = view->GetDocData()->GetUserName();
  // The time is read once, so that the runs of one insertion carry the same revision time.
  const double now = OleDateNow();
  for (const auto& row : rows) {
    for (const auto& run : row->Runs()) run->AddEmend(user, kEmendInserted, now);
  }
}

int CTextObj::InsertString(CViewServices* view, const TextPos& pos, const std::string& cells, const RowAttrib* para,
                           const SenAttrib* format) {
  // Takes text that is already in cell form and neither marks revisions nor reflows; the caller
  // does both. A missing paragraph or character format is taken from the position, and it is read
  // before the insertion changes the rows.
  if (cells.empty()) return 0;
  const RowAttrib rowFormat = para != nullptr ? *para : ParaFormatAt(pos);
  const SenAttrib runFormat = format != nullptr ? *format : CharFormatAt(pos);
  std::vector<std::unique_ptr<CTextRow>> rows = BuildRows(view, cells, rowFormat, runFormat);
  return InsertObjectsAt(view, pos, rows);
}

int CTextObj::InsertFormattedText(CViewServices* view, const TextPos& pos, const std::string& plain,
                                  const RowAttrib& para, const SenAttrib& format) {
  const std::string cells = PlainToCells(plain);
  if (cells.empty()) return 0;
  std::vector<std::unique_ptr<CTextRow>> rows = BuildRows(view, cells, para, format);
  // A paragraph mark on its own, as BreakParagraph inserts it, is not marked as a revision.
  if (cells != CSentence::kParagraphMarkCell) MarkInsertedRuns(view, rows);
  return InsertObjectsAt(view, pos, rows);
}

int CTextObj::InsertTextAt(CViewServices* view, const TextPos& pos, const std::string& plain) {
  return InsertFormattedText(view, pos, plain, ParaFormatAt(pos), CharFormatAt(pos));
}

int CTextObj::PrependText(CViewServices* view, const std::string& plain) {
  return InsertTextAt(view, TextPos{0, 0, 0}, plain);
}

int CTextObj::AppendText(CViewServices* view, const std::string& plain) {
  return InsertTextAt(view, GetEndPos(), plain);
}

int CTextObj::InsertTextAtIndex(CViewServices* view, int index, const std::string& plain) {
  // The index counts bytes of the cell text. It is clamped, so a negative one inserts at the front
  // and one that is too large appends.
  return InsertTextAt(view, IndexToPos(std::clamp(index, 0, GetLength())), plain);
}

void CTextObj::SetText(CViewServices* view, const std::string& plain) {
  // An empty string changes nothing; it does not clear the text.
  if (plain.empty()) return;
  std::string cells = plain;
  TextToCells(cells);
  ResetText(view, cells);
  Reflow(view, 0, false);
}

// ---- deletion ----

void CTextObj::DeleteInRow(CViewServices* view, const TextPos& start, const TextPos& end,
                           std::vector<std::unique_ptr<CTextRow>>* removed) {
  CTextRow* row = GetRow(start.row);
  // Expects an ordered range inside one row. An empty range also ends here, which DeleteRange
  // relies on when its last row is only touched at offset 0.
  if (row == nullptr || start.row != end.row || !(start < end)) return;
  if (start == TextPos{start.row, 0, 0} && end == RowEndPos(start.row)) {
    std::unique_ptr<CTextRow> taken;
    RemoveRow(row, removed == nullptr, &taken);
    if (removed != nullptr && taken) removed->push_back(std::move(taken));
  } else {
    // The copy for the caller is made before the runs are cut.
    if (removed != nullptr) CopyRangeRuns(view, start, end, *removed);
    CSentence* first = row->GetSentence(start.run);
    CSentence* last = row->GetSentence(end.run);
    if (first == nullptr || last == nullptr) return;
    if (start.run == end.run) {
      const std::string& text = first->GetSenText();
      // Joins what lies before and behind the range: offsets 2 and 6 in a run of "abcd" leave
      // "ad". A run left without text is removed.
      first->SetSenText(text.substr(0, size_t(start.offset)) + text.substr(size_t(end.offset)));
      if (first->GetSenLength() == 0) row->RemoveRunAt(start.run, true);
    } else {
      const bool dropLast = end.offset >= last->GetSenLength();
      // From run 0, offset 4 to run 2, offset 2, run 2 loses its first 2 bytes, run 1 is removed
      // and run 0 keeps its first 4. An end at or past the last run's length removes that run too.
      if (!dropLast) last->SetSenText(last->GetSenText().substr(size_t(end.offset)));
      const int lastToRemove = dropLast ? end.run : end.run - 1;
      // Counts down, so that a removal does not shift the runs still to be removed.
      for (int i = lastToRemove; i > start.run; --i) row->RemoveRunAt(i, true);
      if (start.offset == 0) {
        row->RemoveRunAt(start.run, true);
      } else {
        first->SetSenText(first->GetSenText().substr(0, size_t(start.offset)));
      }
    }
  }
  // The caret of chained text is not touched here; its callers place it.
  if (IsActive() && !IsChained()) m_caret = start;
  if (view != nullptr) view->SetModified();
}

void CTextObj::DeleteRange(CViewServices* view, const TextPos& from, const TextPos& to,
                           std::vector<std::unique_ptr<CTextRow>>* removed) {
  if (!IsValidPos(from) || !IsValidPos(to) || from == to) return;
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  if (start.row == end.row) {
    DeleteInRow(view, start, end, removed);
    return;
  }
  // Last row first, so that the rows before keep their indices.
  std::vector<std::unique_ptr<CTextRow>> head;
  std::vector<std::unique_ptr<CTextRow>> middle;
  std::vector<std::unique_ptr<CTextRow>> tail;
  // Without a list from the caller the parts are not collected either, and DeleteInRow gets null
  // and makes no copies.
  auto collect = [&](std::vector<std::unique_ptr<CTextRow>>& part) { return removed != nullptr ? &part : nullptr; };
  DeleteInRow(view, TextPos{end.row, 0, 0}, end, collect(head));
  for (int r = end.row - 1; r > start.row; --r) {
    std::unique_ptr<CTextRow> taken;
    RemoveRow(GetRow(r), removed == nullptr, &taken);
    // The loop runs backwards, so each row goes in front of those already taken, which restores
    // the reading order.
    if (taken) middle.insert(middle.begin(), std::move(taken));
  }
  DeleteInRow(view, start, RowEndPos(start.row), collect(tail));
  if (removed != nullptr) {
    // The removed text is handed over as it was read: the end of the first row, the whole rows,
    // then the beginning of the last.
    for (auto* part : {&tail, &middle, &head}) {
      for (auto& row : *part) removed->push_back(std::move(row));
    }
  }
  if (view != nullptr) view->SetModified();
}

void CTextObj::DeleteIndexRange(CViewServices* view, int from, int to) {
  DeleteRange(view, IndexToPos(from), IndexToPos(to), nullptr);
}

void CTextObj::DeleteSelectedText(CViewServices* view) {
  if (!HasNonEmptySelection()) return;
  TextPos start;
  TextPos end;
  GetSelection(start, end, true);
  // The deletion may remove rows and runs, after which the old position can point elsewhere; the
  // byte index of its start still holds. Chained text keeps its caret as it was, so InsertText
  // resolves it again afterwards.
  const int index = PosToIndex(start);
  DeleteRange(view, start, end, nullptr);
  if (!IsChained()) PlaceCaretAtIndex(index);
  ClearSelectionMarks(view, false);
}

void CTextObj::DeleteCharRange(CViewServices* view, int fromChar, int toChar) {
  const int chars = GetLength() / kCellBytes;
  // Counts are in characters, marks included, and are clamped first, so callers may pass a count
  // beyond the text.
  fromChar = std::clamp(fromChar, 0, chars);
  toChar = std::clamp(toChar, 0, chars);
  if (fromChar == toChar) return;
  if (toChar < fromChar) std::swap(fromChar, toChar);
  DeleteIndexRange(view, fromChar * kCellBytes, toChar * kCellBytes);
}

void CTextObj::DeleteLeadingChars(CViewServices* view, int count) { DeleteCharRange(view, 0, count); }

void CTextObj::DeleteCharsToEnd(CViewServices* view, int fromChar) {
  // Characters are counted from behind the mark of the first row: when the row starts at offset 2
  // the base is 1, so fromChar 0 deletes the text and leaves the mark.
  const int base = RowStartPos(0).offset / kCellBytes;
  DeleteCharRange(view, base + std::max(0, fromChar), GetLength() / kCellBytes);
}

void CTextObj::DeleteCharsAt(CViewServices* view, int fromChar, int count) {
  // The same base as in DeleteCharsToEnd; a negative start or count is taken as 0.
  const int base = RowStartPos(0).offset / kCellBytes + std::max(0, fromChar);
  DeleteCharRange(view, base, base + std::max(0, count));
}

// ---- typing and keys ----

void CTextObj::PlaceCaretAtIndex(int index) {
  TextPos pos = m_caret;
  IndexToPos(index, pos);
  // The caret is set before the call and again if SetCaretPosition refuses the position, so it
  // ends up at the index either way.
  m_caret = pos;
  if (!SetCaretPosition(pos)) m_caret = pos;
}

// Chained text is not recorded here, nor is anything without a view. Callers take the snapshot
// before their first change, since it has to hold the old text.
void CTextObj::RecordUndoSnapshot(CViewServices* view) {
  if (!IsChained() && view != nullptr) view->UndoManager().RecordTextObj(UndoMode::NewEdit, this);
}

void CTextObj::TakeTypingFormatAtCaret() {
  const CTextRow* row = GetRow(m_caret.row);
  const CSentence* run = row != nullptr ? row->GetSentence(m_caret.run) : nullptr;
  // With no run at the caret the typing format stays as it was.
  if (run != nullptr) EditState().typingFormat = run->GetCharFormat();
}

void CTextObj::InsertText(CViewServices* view, std::string cells, UINT, UINT) {
  // Text with rows needs a current row as well; only an empty text can be typed into without one.
  if (!IsActive() || cells.empty() || (!m_rows.empty() && GetCurrentRow() == nullptr)) return;
  RecordUndoSnapshot(view);
  // Typed text carries the typist's revision while marking is on, the first
  // text of an empty body as much as any other.
  auto markTypingFormat = [&] {
    if (!IsTrackingRevisions(view)) {
      // The typing format is taken from the run at the caret and may carry that run's revision,
      // which must not pass to new text while marking is off.
      EditState().typingFormat.SetEmendInfo(nullptr);
    } else if (IsChained()) {
      EditState().typingFormat.AddEmend(view->GetDocData()->GetUserName(), kEmendInserted, OleDateNow());
    }
  };
  if (m_rows.empty()) {
    ClearSelectionMarks(view, false);
    markTypingFormat();
    StartText(view, std::move(cells));
    InvalidateSelf(view);
    RefreshCaret(view);
    if (view != nullptr) view->SetModified();
    return;
  }
  if (!IsChained() && IsOverwriteOn(view)) {
    const int index = PosToIndex(m_caret);
    // Overwriting removes as many bytes as are typed, but not past the end: 2 bytes typed at index
    // 4 of 10 replace bytes 4 to 6, and at index 10 nothing is removed.
    DeleteIndexRange(view, index, std::min(GetLength(), index + int(cells.size())));
    PlaceCaretAtIndex(index);
  }
  if (HasNonEmptySelection()) {
    DeleteSelectedText(view);
    // DeleteSelectedText leaves a chained caret alone, so it is brought to a valid place before
    // its row and run are looked up.
    if (IsChained()) PlaceCaretAtIndex(PosToIndex(m_caret));
  } else {
    ClearSelectionMarks(view, false);
  }
  // Must come after the deletion and before the insertion, since both ways of inserting below use
  // the typing format.
  markTypingFormat();
  CTextRow* row = GetCurrentRow();
  if (row == nullptr || row->GetSentence(m_caret.run) == nullptr) {
    // The deletion emptied the row: the text goes in as rows of its own.
    const int index = PosToIndex(m_caret);
    const int n = InsertString(view, m_caret, cells, nullptr, &EditState().typingFormat);
    Reflow(view, 0, false);
    PlaceCaretAtIndex(index + n);
  } else {
    // The row inserts at its own current run, which is first set to the run the caret stands in.
    row->SetCurrentRun(row->GetSentence(m_caret.run));
    row->InsertText(view, std::move(cells), 1, 0);
    Reflow(view, m_caret.row, false);
  }
  if (!IsChained()) RefreshCaret(view);
}

void CTextObj::InsertTab(CViewServices* view) {
  std::string spaces;
  for (int k = 0; k < kTabSpaces; ++k) spaces.append(" \0", 2);
  // The spaces go in by a single call, so one tab makes one undo snapshot.
  InsertText(view, spaces);
}

void CTextObj::BreakParagraph(CViewServices* view) {
  if (!IsActive()) return;
  RecordUndoSnapshot(view);
  if (m_rows.empty()) {
    StartText(view, std::string());
    Reflow(view, 0, false);
    InvalidateSelf(view);
    RefreshCaret(view);
    return;
  }
  if (HasNonEmptySelection()) {
    DeleteSelectedText(view);
    // The deletion can leave rows half empty; they are packed again before the caret's formats and
    // index are read.
    Reflow(view, 0, false);
  }
  // The new paragraph takes over the format of the one it is split from, except for the first-line
  // indent.
  RowAttrib para = ParaFormatAt(m_caret);
  para.m_nFirstIndent = kNewParagraphIndent;
  const int index = PosToIndex(m_caret);
  InsertFormattedText(view, m_caret, std::string(1, char(kCarriageReturn)), para, CharFormatAt(m_caret));
  Reflow(view, 0, false);
  // Behind the new mark, which is one cell: a break at index 8 puts the caret at 10, on the new
  // row.
  PlaceCaretAtIndex(index + kCellBytes);
  CaretMoved(view);
  if (view != nullptr) view->SetModified();
}

// The shared start of both delete keys. It gives -1 when the caret stands in no run, 0 when the
// caller still has to delete one character, and 1 when a selection was deleted instead.
int CTextObj::BeginCharDeletion(CViewServices* view) {
  CTextRow* row = GetCurrentRow();
  if (row == nullptr || row->GetSentence(m_caret.run) == nullptr) return -1;
  RecordUndoSnapshot(view);
  if (!HasNonEmptySelection()) return 0;
  DeleteSelectedText(view);
  Reflow(view, m_caret.row, false);
  return 1;
}

void CTextObj::DeleteNextChar(CViewServices* view) {
  const int begun = BeginCharDeletion(view);
  if (begun < 0) return;
  // At the end of a link the key acts on the first character of the next one, which takes over the
  // caret. After a deleted selection this is skipped, so that one key press does not delete twice.
  if (begun == 0 && m_caret >= GetEndPos()) {
    CTextObj* next = IsChained() ? GetNextLink() : nullptr;
    if (next == nullptr || !next->HoldsRows()) return;
    HandCaretTo(view, next, TextPos{0, 0, 0});
    next->DeleteNextChar(view);
    return;
  }
  if (begun == 0) {
    const int index = PosToIndex(m_caret);
    DeleteIndexRange(view, index, index + kCellBytes);
    PlaceCaretAtIndex(index);
    Reflow(view, m_caret.row, false);
  }
  InvalidateSelf(view);
  CaretMoved(view);
}

void CTextObj::DeletePrevChar(CViewServices* view) {
  const int begun = BeginCharDeletion(view);
  if (begun < 0) return;
  if (begun == 0) {
    const int index = PosToIndex(m_caret);
    // Less than one cell before the caret means the start of this text, and the key goes on at the
    // end of the previous link, if there is one.
    if (index < kCellBytes) {
      CTextObj* previous = m_nChainId > 0 ? GetPrevLink() : nullptr;
      if (previous == nullptr) return;
      HandCaretTo(view, previous, previous->GetEndPos());
      previous->DeletePrevChar(view);
      return;
    }
    // A paragraph mark goes too, which joins the paragraph with the one before.
    DeleteIndexRange(view, index - kCellBytes, index);
    PlaceCaretAtIndex(index - kCellBytes);
    Reflow(view, std::max(0, m_caret.row), false);
    // The first placing gives Reflow the row to start from. The reflow may then move text between
    // rows, so the same index is resolved once more: a deletion at index 6 leaves the caret at 4
    // both times.
    PlaceCaretAtIndex(index - kCellBytes);
  }
  InvalidateSelf(view);
  CaretMoved(view);
}

void CTextObj::OnKeyDown(CViewServices* view, UINT key, UINT, UINT) {
  switch (key) {
    case kKeyBack: DeletePrevChar(view); break;
    case kKeyTab: InsertTab(view); break;
    case kKeyEnter: BreakParagraph(view); break;
    case kKeyShift: BeginShiftSelect(); break;
    case kKeyEnd:
      ClearSelectionMarks(view, true);
      MoveToRowEnd(view);
      break;
    case kKeyHome:
      ClearSelectionMarks(view, true);
      MoveToRowStart(view);
      break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
      // The selection marks go before the move, as MoveCaretLeft and its siblings do not clear
      // them.
      ClearSelectionMarks(view, true);
      if (key == kKeyLeft) MoveCaretLeft(view);
      if (key == kKeyUp) MoveCaretUp(view);
      if (key == kKeyRight) MoveCaretRight(view);
      if (key == kKeyDown) MoveCaretDown(view);
      break;
    case kKeyDelete: DeleteNextChar(view); break;
    // Keys not handled here return at once and keep the typing format; after the others it is
    // taken from the run the caret has reached.
    default: return;
  }
  TakeTypingFormatAtCaret();
}
