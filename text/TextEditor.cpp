/*
 * Edits the rows and runs of one text object: it copies ranges, inserts text, swaps whole rows in
 * and out, deletes ranges and answers the editing keys. Inserted text is turned into two-byte
 * cells, built into rows of runs by BuildRows and spliced in by InsertObjectsAt; deletions go
 * through DeleteRange, which works row by row through DeleteInRow. These lower steps neither
 * record undo nor call Reflow, so the typing methods take their snapshot first, change the rows,
 * reflow, and then put the caret back. They carry the caret across an edit as a byte index,
 * because a row, run and offset position goes stale when rows change. Chained texts take separate
 * branches for undo, revision marks and deletion across a link.
 */
#include "text/TextEditor.h"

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
#include "platform/VirtualKeys.h"
#include "platform/WindowServices.h"
#include "text/Emend.h"
#include "text/TextCaret.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"
#include "text/TextToolCaret.h"

namespace {

// Each character takes one cell of two bytes: a single-byte character followed by a zero, or a
// double-byte character as it stands. Offsets and indexes count bytes, so a step of one character
// is a step of two.
constexpr int kCellBytes = 2;
// The first-line indent of a new paragraph, in characters: one value for
// every text of the process, which the host may change.
int16_t& NewParagraphIndent() {
  static int16_t indent = 2;
  return indent;
}
constexpr int kTabSpaces = 4;
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// Both tests take a byte index that must lie on a cell boundary. The mark test also reads the byte
// after it.
bool IsMarkCell(const std::string& cells, size_t i) { return cells[i] == '\r' && cells[i + 1] == '\0'; }
bool IsDoubleByteCell(const std::string& cells, size_t i) { return IsLeadByte(uint8_t(cells[i])); }

// Plain multi-byte text in cell form by the paste rules: a line feed after a
// carriage return or at the very start is skipped, any other one is a
// paragraph break; a tab is four spaces; other control bytes are dropped.
std::string PlainToCells(const std::string& plain) {
  std::string cells;
  // One byte gives at most one cell, except a tab, which gives four; text with many tabs can still
  // grow past this.
  cells.reserve(plain.size() * 2);
  for (size_t i = 0; i < plain.size(); ++i) {
    const uint8_t b = uint8_t(plain[i]);
    if (IsLeadByte(b)) {
      // A lead byte with no second byte after it cannot form a cell, so it is dropped and the loop
      // ends.
      if (i + 1 >= plain.size()) break;
      cells += plain[i];
      cells += plain[++i];
      continue;
    }
    if (b == kLineFeed) {
      // The carriage return has already made the mark, so "A\r\nB" gives three cells, A, mark and
      // B, and not an empty paragraph between them.
      if (i == 0 || uint8_t(plain[i - 1]) == kCarriageReturn) continue;
      cells.append(CSentence::kParagraphMarkCell);
    } else if (b == kTab) {
      // The length of 2 is needed: without it the literal would end at its zero byte and only half
      // a cell would be added.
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

// A null view or a view without a document counts as not tracking, so a true result also tells the
// caller that both exist.
bool IsTrackingRevisions(CViewServices* view) {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  return doc != nullptr && doc->GetDocInfo()->m_bTrackRevisions != 0;
}

bool IsOverwriteOn(CViewServices* view) {
  const ITextEditSwitches* switches = TextEditSwitchesOf(view);
  return switches != nullptr && switches->IsOverwrite();
}

}  // namespace

// ---- copies of runs ----

void CTextEditor::CopyRangeRuns(CViewServices* view, const TextPos& from, const TextPos& to,
                             std::vector<std::unique_ptr<CTextRow>>& rows) const {
  // The two ends may come in either order. Equal or invalid ends add nothing, and copies are
  // appended, so rows already in the list stay.
  if (from == to || !Text().IsValidPos(from) || !Text().IsValidPos(to)) return;
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  // The part of one row between two places, in a new row of its format.
  auto copyPart = [&](int r, const TextPos& a, const TextPos& b) {
    const CTextRow* source = Text().GetRow(r);
    if (source == nullptr) return;
    // A row covered from start to end is cloned whole; the path below carries over just the
    // paragraph format and the runs.
    if (a == TextPos{r, 0, 0} && b == Text().RowEndPos(r)) {
      std::unique_ptr<CBasicObj> clone = source->Clone();
      if (auto* row = dynamic_cast<CTextRow*>(clone.get())) {
        // Ownership leaves the clone only once the cast has succeeded; otherwise the clone is
        // destroyed on return and no row is added.
        clone.release();
        rows.emplace_back(row);
      }
      return;
    }
    auto row = std::make_unique<CTextRow>(view, CRect(0, 0, 0, CTextObj::kStartRowHeight));
    row->SetParaFormat(source->GetParaFormat());
    for (int i = a.run; i <= b.run && i < source->GetRunCount(); ++i) {
      const CSentence* run = source->GetSentence(i);
      const int length = run->GetSenLength();
      // Only the first and last runs of the range are cut. From run 1 offset 2 to run 3 offset 4,
      // run 1 gives its bytes from 2 on, run 2 gives everything and run 3 gives bytes 0 to 4.
      const int begin = i == a.run ? std::clamp(a.offset, 0, length) : 0;
      const int stop = i == b.run ? std::clamp(b.offset, 0, length) : length;
      // A range that starts at the end of a run or stops at the start of one would otherwise leave
      // an empty run in the copy.
      if (stop <= begin) continue;
      // A whole run is copy-constructed; a cut one is built anew from its piece of text and its
      // format.
      if (begin == 0 && stop == length) {
        row->AppendRun(std::make_unique<CSentence>(*run));
      } else {
        row->AppendRun(std::make_unique<CSentence>(view, row.get(), CRect(),
                                                   run->GetSenText().substr(size_t(begin), size_t(stop - begin)),
                                                   run->Format()));
      }
    }
    if (row->GetRunCount() > 0) rows.push_back(std::move(row));
  };
  if (start.row == end.row) {
    copyPart(start.row, start, end);
    return;
  }
  // The first row gives its end, the rows between are taken whole and the last gives its
  // beginning, so the copies come out in text order.
  copyPart(start.row, start, Text().RowEndPos(start.row));
  for (int r = start.row + 1; r < end.row; ++r) copyPart(r, TextPos{r, 0, 0}, Text().RowEndPos(r));
  copyPart(end.row, TextPos{end.row, 0, 0}, end);
}

// Adds nothing when the text has no rows or when its last row holds no runs.
void CTextEditor::CopyAllRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const {
  if (Text().LaidRows().empty() || Text().LaidRows().back()->GetRunCount() == 0) return;
  Text().CopyRangeRuns(view, TextPos{0, 0, 0}, Text().GetEndPos(), rows);
}

// ---- insertion ----

int CTextEditor::InsertObjectsAt(CViewServices* view, const TextPos& position,
                              std::vector<std::unique_ptr<CTextRow>>& rows) {
  // The lengths are summed before the rows are moved away. The sum is returned in bytes, so a
  // caller can add it to a caret index, as InsertText does.
  int bytes = 0;
  for (const auto& row : rows) bytes += row ? row->GetTextLength() : 0;
  // The caller's list is emptied here whatever follows; from this point the rows belong to this
  // method and then to the text.
  std::vector<std::unique_ptr<CTextRow>> taken = std::move(rows);
  rows.clear();
  std::erase(taken, nullptr);
  if (taken.empty()) return 0;
  // With no rows there is no position to resolve, so the new rows are appended in their order and
  // the position is ignored.
  if (Text().LaidRows().empty()) {
    for (auto& row : taken) Text().InsertRowAt(Text().GetRowCount(), std::move(row));
    return bytes;
  }
  TextPos pos = position;
  // A position outside the text is pulled to its nearest end rather than refused.
  if (pos < TextPos{0, 0, 0}) pos = TextPos{0, 0, 0};
  if (pos > Text().GetEndPos()) pos = Text().GetEndPos();
  CTextRow* row = Text().GetRow(pos.row);
  CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  if (run == nullptr) return 0;
  int at = pos.row;
  // At a row's start or end nothing needs splitting: the new rows go before it or after it. Only a
  // place inside the row cuts it in two.
  if (pos == TextPos{pos.row, 0, 0}) {
    // Before the row.
  } else if (pos == Text().RowEndPos(pos.row)) {
    at = pos.row + 1;
  } else {
    // Everything after the position moves into a row of the same format.
    auto tail = std::make_unique<CTextRow>(view, row->GetRect());
    tail->SetParaFormat(row->GetParaFormat());
    int from = pos.run + 1;
    const int length = run->GetSenLength();
    // The run at the position moves whole when the offset is 0, is cut when the offset lies inside
    // it, and stays whole when the offset is at its end. With offset 4 in a run of 10 bytes, 4
    // stay and 6 go to the tail, followed by the later runs.
    if (pos.offset == 0) {
      from = pos.run;
    } else if (pos.offset < length) {
      // The piece is copied from the run before the run is shortened, so both halves keep its
      // format and the second half can still be read.
      auto piece = std::make_unique<CSentence>(*run);
      piece->SetSenText(run->GetSenText().substr(size_t(pos.offset)));
      run->SetSenText(run->GetSenText().substr(0, size_t(pos.offset)));
      tail->AppendRun(std::move(piece));
    }
    for (auto& moved : row->TakeRunsFrom(from)) tail->AppendRun(std::move(moved));
    at = pos.row + 1;
    // The tail goes in first and the index stays on it, so each new row pushes it down. Splitting
    // row 2 puts the tail at 3; two inserted rows then take 3 and 4, and the tail ends at 5.
    Text().InsertRowAt(at, std::move(tail));
  }
  for (auto& inserted : taken) Text().InsertRowAt(at++, std::move(inserted));
  return bytes;
}

// Turns cells into rows that are not yet part of the text. Each paragraph mark opens a row and is
// the first cell of its first run; cells before the first mark get a row of their own. Empty input
// gives no rows.
std::vector<std::unique_ptr<CTextRow>> CTextEditor::BuildRows(CViewServices* view, const std::string& cells,
                                                           const RowAttrib& para, const SenAttrib& format) {
  std::vector<std::unique_ptr<CTextRow>> rows;
  SenAttrib plainFormat = format;
  // The format often comes from a run already in the text; the new runs must not take over the
  // object that run points to.
  plainFormat.m_pFollowObj = nullptr;
  CSentence* run = nullptr;
  bool afterMark = false;
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    const std::string cell = cells.substr(i, kCellBytes);
    const bool mark = IsMarkCell(cells, i);
    if (mark || rows.empty()) {
      auto row = std::make_unique<CTextRow>(view, CRect(0, 0, 0, CTextObj::kStartRowHeight));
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
    // The cell after a mark joins the mark's run whatever its class. So a mark, a Latin letter and
    // a Chinese character give two runs: mark with letter, then the character.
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
  // The flag depends on the complete text of a run, so it is set only after the last cell has been
  // added.
  for (const auto& row : rows) {
    for (const auto& r : row->Runs()) r->SetSingleByteFlag(IsSingleByteChar(r->GetSenText()) ? 1 : 0);
  }
  return rows;
}

// Where the position names no row, as in an empty text, the text's default paragraph format is
// used.
RowAttrib CTextEditor::ParaFormatAt(const TextPos& pos) const {
  const CTextRow* row = Text().GetRow(pos.row);
  return row != nullptr ? row->GetParaFormat() : Text().GetDefaultParaFormat();
}

// Falls back to the typing format when there is no run at the position. The object pointer is
// cleared so that it does not spread to text inserted with this format.
SenAttrib CTextEditor::CharFormatAt(const TextPos& pos) const {
  const CTextRow* row = Text().GetRow(pos.row);
  const CSentence* run = row != nullptr ? row->GetSentence(pos.run) : nullptr;
  SenAttrib format = run != nullptr ? run->GetCharFormat() : Text().TypingFormat();
  format.m_pFollowObj = nullptr;
  return format;
}

// Marks runs as inserted only in a chained text with tracking on. The time is read once, so the
// runs of one insertion carry the same stamp. It must run before InsertObjectsAt, which takes the
// rows away.
void CTextEditor::MarkInsertedRuns(CViewServices* view, std::vector<std::unique_ptr<CTextRow>>& rows) const {
  if (!Text().IsChained() || !IsTrackingRevisions(view)) return;
  const std::string user = view->GetDocData()->GetUserName();
  const double now = OleDateNow();
  for (const auto& row : rows) {
    for (const auto& run : row->Runs()) run->AddEmend(user, kEmendInserted, now);
  }
}

// Takes text already in cell form and adds no revision mark of its own. A null paragraph or
// character format means the one found at the position. Returns the bytes inserted.
int CTextEditor::InsertString(CViewServices* view, const TextPos& pos, const std::string& cells, const RowAttrib* para,
                           const SenAttrib* format) {
  if (cells.empty()) return 0;
  const RowAttrib rowFormat = para != nullptr ? *para : ParaFormatAt(pos);
  const SenAttrib runFormat = format != nullptr ? *format : CharFormatAt(pos);
  std::vector<std::unique_ptr<CTextRow>> rows = BuildRows(view, cells, rowFormat, runFormat);
  return Text().InsertObjectsAt(view, pos, rows);
}

int CTextEditor::InsertFormattedText(CViewServices* view, const TextPos& pos, const std::string& plain,
                                  const RowAttrib& para, const SenAttrib& format) {
  const std::string cells = PlainToCells(plain);
  if (cells.empty()) return 0;
  std::vector<std::unique_ptr<CTextRow>> rows = BuildRows(view, cells, para, format);
  // A paragraph mark inserted alone, as BreakParagraph does, gets no revision mark; a mark that
  // comes with other text does.
  if (cells != CSentence::kParagraphMarkCell) MarkInsertedRuns(view, rows);
  return Text().InsertObjectsAt(view, pos, rows);
}

int CTextEditor::InsertTextAt(CViewServices* view, const TextPos& pos, const std::string& plain) {
  return Text().InsertFormattedText(view, pos, plain, ParaFormatAt(pos), CharFormatAt(pos));
}

int CTextEditor::PrependText(CViewServices* view, const std::string& plain) {
  return Text().InsertTextAt(view, TextPos{0, 0, 0}, plain);
}

int CTextEditor::AppendText(CViewServices* view, const std::string& plain) {
  return Text().InsertTextAt(view, Text().GetEndPos(), plain);
}

// The index counts bytes of the cell form, not of the plain text passed in, and is clamped to the
// text, so an index too large appends.
int CTextEditor::InsertTextAtIndex(CViewServices* view, int index, const std::string& plain) {
  return Text().InsertTextAt(view, Text().IndexToPos(std::clamp(index, 0, Text().GetLength())), plain);
}

// Replaces the whole text and lays it out from the first row. An empty string changes nothing, so
// this cannot be used to clear the text.
void CTextEditor::SetText(CViewServices* view, const std::string& plain) {
  if (plain.empty()) return;
  std::string cells = plain;
  TextToCells(cells);
  Text().ResetText(view, cells);
  Text().Reflow(view, 0, false);
}

// ---- the rows handed out and back whole ----

// Rows handed out and back whole, so that a record of an edit keeps the
// very rows the edit replaced instead of copies of them.
std::vector<std::unique_ptr<CTextRow>> CTextEditor::TakeText(CViewServices* view) {
  CTextObj& text = Text();
  if (text.LaidRows().empty()) return {};
  const CTextRow* first = text.LaidRows().front().get();
  const CSentence* run = first->GetSentence(0);
  // The formats must be read before SwapRows takes the rows away. They become the typing format
  // and the default paragraph settings, so text entered into the emptied object still looks like
  // its old first row.
  SenAttrib format = run != nullptr ? run->GetCharFormat() : text.TypingFormat();
  format.m_pFollowObj = nullptr;
  const int alignment = first->GetAlignment();
  const int lineSpace = first->GetLineSpace();
  std::vector<std::unique_ptr<CTextRow>> taken = SwapRows({});
  text.InvalidateSelf(view);
  text.SetTypingFormat(format);
  RowAttrib para = text.GetDefaultParaFormat();
  para.m_nAlignment = alignment;
  para.m_nLineSpace = lineSpace;
  text.SetDefaultParaOnly(para);
  return taken;
}

// Puts the given rows in and returns the former ones, with ownership moving both ways. An empty
// list clears the text.
std::vector<std::unique_ptr<CTextRow>> CTextEditor::SwapRows(std::vector<std::unique_ptr<CTextRow>> rows) {
  CTextObj& text = Text();
  // The current row points into the rows about to leave, so it is reset before the exchange.
  text.m_pCurrentRow = nullptr;
  std::swap(text.LaidRows(), rows);
  for (const auto& row : text.LaidRows()) row->SetParent(&text);
  text.NoteTextChanged();
  // After the swap this list holds the former rows; they lose their parent because they may now
  // outlive their place in the text.
  for (const auto& row : rows) row->SetParent(nullptr);
  return rows;
}

// ---- deletion ----

void CTextEditor::DeleteInRow(CViewServices* view, const TextPos& start, const TextPos& end,
                           std::vector<std::unique_ptr<CTextRow>>* removed) {
  CTextRow* row = Text().GetRow(start.row);
  // Both ends must lie in the same row with the start before the end; anything else is left alone.
  if (row == nullptr || start.row != end.row || !(start < end)) return;
  // A row covered completely is taken out itself and handed to the list; a part of a row is saved
  // as a copy, which has to be made before the runs are cut.
  if (start == TextPos{start.row, 0, 0} && end == Text().RowEndPos(start.row)) {
    std::unique_ptr<CTextRow> taken;
    Text().RemoveRow(row, removed == nullptr, &taken);
    if (removed != nullptr && taken) removed->push_back(std::move(taken));
  } else {
    if (removed != nullptr) Text().CopyRangeRuns(view, start, end, *removed);
    CSentence* first = row->GetSentence(start.run);
    CSentence* last = row->GetSentence(end.run);
    if (first == nullptr || last == nullptr) return;
    if (start.run == end.run) {
      const std::string& text = first->GetSenText();
      first->SetSenText(text.substr(0, size_t(start.offset)) + text.substr(size_t(end.offset)));
      if (first->GetSenLength() == 0) row->RemoveRunAt(start.run, true);
    } else {
      const bool dropLast = end.offset >= last->GetSenLength();
      // The last run is trimmed while its index still holds, then runs are removed from the
      // highest index down, and the first is handled at the end. From run 1 offset 2 to run 3
      // offset 4, run 3 loses its first 4 bytes, run 2 goes and run 1 keeps 2 bytes.
      if (!dropLast) last->SetSenText(last->GetSenText().substr(size_t(end.offset)));
      const int lastToRemove = dropLast ? end.run : end.run - 1;
      for (int i = lastToRemove; i > start.run; --i) row->RemoveRunAt(i, true);
      // With a start at offset 0 nothing of the first run would remain, so it is removed instead
      // of being left empty.
      if (start.offset == 0) {
        row->RemoveRunAt(start.run, true);
      } else {
        first->SetSenText(first->GetSenText().substr(0, size_t(start.offset)));
      }
    }
  }
  if (Text().IsActive() && !Text().IsChained()) Text().CaretPos() = start;
  if (view != nullptr) view->SetModified();
}

// The ends may come in either order; equal or invalid ones do nothing. Removed rows are appended
// to the list when one is given. Undo and Reflow are left to callers such as DeletePrevChar.
void CTextEditor::DeleteRange(CViewServices* view, const TextPos& from, const TextPos& to,
                           std::vector<std::unique_ptr<CTextRow>>* removed) {
  if (!Text().IsValidPos(from) || !Text().IsValidPos(to) || from == to) return;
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
  // Each part is collected apart because the deletion runs backwards. Passing null on tells
  // DeleteInRow to keep nothing.
  auto collect = [&](std::vector<std::unique_ptr<CTextRow>>& part) { return removed != nullptr ? &part : nullptr; };
  DeleteInRow(view, TextPos{end.row, 0, 0}, end, collect(head));
  for (int r = end.row - 1; r > start.row; --r) {
    std::unique_ptr<CTextRow> taken;
    Text().RemoveRow(Text().GetRow(r), removed == nullptr, &taken);
    // The rows are visited from the last to the first, so each goes to the front to restore text
    // order.
    if (taken) middle.insert(middle.begin(), std::move(taken));
  }
  DeleteInRow(view, start, Text().RowEndPos(start.row), collect(tail));
  if (removed != nullptr) {
    // The names follow the rows and not the range: the end of the first row comes first, then the
    // whole rows, then the beginning of the last row.
    for (auto* part : {&tail, &middle, &head}) {
      for (auto& row : *part) removed->push_back(std::move(row));
    }
  }
  if (view != nullptr) view->SetModified();
}

void CTextEditor::DeleteIndexRange(CViewServices* view, int from, int to) {
  Text().DeleteRange(view, Text().IndexToPos(from), Text().IndexToPos(to), nullptr);
}

void CTextEditor::DeleteSelectedText(CViewServices* view) {
  if (!Text().HasNonEmptySelection()) return;
  TextPos start;
  TextPos end;
  Text().GetSelection(start, end, true);
  // The index is taken before the deletion, while the start position still matches the rows. In a
  // chained text the caret is not placed here; InsertText does that itself after the call.
  const int index = Text().PosToIndex(start);
  Text().DeleteRange(view, start, end, nullptr);
  if (!Text().IsChained()) PlaceCaretAtIndex(index);
  Text().ClearSelectionMarks(view, false);
}

// Counts characters, clamps both ends to the text and accepts them in either order. Characters 1
// to 3 become bytes 2 to 6.
void CTextEditor::DeleteCharRange(CViewServices* view, int fromChar, int toChar) {
  const int chars = Text().GetLength() / kCellBytes;
  fromChar = std::clamp(fromChar, 0, chars);
  toChar = std::clamp(toChar, 0, chars);
  if (fromChar == toChar) return;
  if (toChar < fromChar) std::swap(fromChar, toChar);
  Text().DeleteIndexRange(view, fromChar * kCellBytes, toChar * kCellBytes);
}

void CTextEditor::DeleteLeadingChars(CViewServices* view, int count) { DeleteCharRange(view, 0, count); }

void CTextEditor::DeleteCharsToEnd(CViewServices* view, int fromChar) {
  // The count starts at the start position of the first row, not at byte 0: if that position has
  // offset 2, character 0 means the second cell and the first one is kept.
  const int base = Text().RowStartPos(0).offset / kCellBytes;
  DeleteCharRange(view, base + std::max(0, fromChar), Text().GetLength() / kCellBytes);
}

void CTextEditor::DeleteCharsAt(CViewServices* view, int fromChar, int count) {
  const int base = Text().RowStartPos(0).offset / kCellBytes + std::max(0, fromChar);
  // A negative count becomes 0, which gives an empty range that DeleteCharRange ignores.
  DeleteCharRange(view, base, base + std::max(0, count));
}

// ---- typing and keys ----

void CTextEditor::PlaceCaretAtIndex(int index) {
  TextPos pos = Text().CaretPos();
  Text().IndexToPos(index, pos);
  Text().CaretPos() = pos;
  if (!Text().SetCaretPosition(pos)) Text().CaretPos() = pos;
}

// Has to be called before the edit, since it records the text as it stands. Chained texts are not
// recorded here.
void CTextEditor::RecordUndoSnapshot(CViewServices* view) {
  if (!Text().IsChained() && view != nullptr) view->UndoManager().RecordTextObj(UndoMode::NewEdit, &Text());
}

void CTextEditor::RecordEditOrForget(CViewServices* view) {
  if (view == nullptr) return;
  if (Text().IsChained()) {
    // Body text is recorded only by the text tool, by indexes over the
    // chain; an edit it did not record would leave those records wrong.
    view->UndoManager().ClearUndo();
    view->UndoManager().ClearRedo();
  } else {
    view->UndoManager().RecordTextObj(UndoMode::NewEdit, &Text());
  }
}

// Makes text typed next continue the format of the run at the caret. With no run there, the typing
// format stays as it was.
void CTextEditor::TakeTypingFormatAtCaret() {
  const CTextRow* row = Text().GetRow(Text().CaretPos().row);
  const CSentence* run = row != nullptr ? row->GetSentence(Text().CaretPos().run) : nullptr;
  if (run != nullptr) Text().EditState().typingFormat = run->GetCharFormat();
}

void CTextEditor::InsertText(CViewServices* view, std::string cells, UINT, UINT) {
  if (!Text().IsActive() || cells.empty() || (!Text().LaidRows().empty() && Text().GetCurrentRow() == nullptr)) return;
  RecordUndoSnapshot(view);
  // Typed text carries the typist's revision while marking is on, the first
  // text of an empty body as much as any other.
  auto markTypingFormat = [&] {
    if (!IsTrackingRevisions(view)) {
      // The typing format may have been copied from a run that carries a revision, so with
      // tracking off that must be removed or new text would show as revised.
      Text().EditState().typingFormat.SetEmendInfo(nullptr);
    } else if (Text().IsChained()) {
      Text().EditState().typingFormat.AddEmend(view->GetDocData()->GetUserName(), kEmendInserted, OleDateNow());
    }
  };
  if (Text().LaidRows().empty()) {
    Text().ClearSelectionMarks(view, false);
    markTypingFormat();
    Text().StartText(view, std::move(cells));
    Text().InvalidateSelf(view);
    Text().RefreshCaret(view);
    if (view != nullptr) view->SetModified();
    return;
  }
  if (!Text().IsChained() && IsOverwriteOn(view)) {
    const int index = Text().PosToIndex(Text().CaretPos());
    // Removes as many bytes as are about to be typed, but stops at the end of the text. One
    // character at index 4 of a 10-byte text replaces bytes 4 to 6; at index 10 nothing is
    // removed.
    Text().DeleteIndexRange(view, index, std::min(Text().GetLength(), index + int(cells.size())));
    PlaceCaretAtIndex(index);
  }
  if (Text().HasNonEmptySelection()) {
    Text().DeleteSelectedText(view);
    if (Text().IsChained()) PlaceCaretAtIndex(Text().PosToIndex(Text().CaretPos()));
  } else {
    Text().ClearSelectionMarks(view, false);
  }
  // Runs after the deletion and before either insertion path, since both take their format from
  // the typing format.
  markTypingFormat();
  CTextRow* row = Text().GetCurrentRow();
  if (row == nullptr || row->GetSentence(Text().CaretPos().run) == nullptr) {
    // The deletion emptied the row: the text goes in as rows of its own.
    const int index = Text().PosToIndex(Text().CaretPos());
    const int n = Text().InsertString(view, Text().CaretPos(), cells, nullptr, &Text().EditState().typingFormat);
    Text().Reflow(view, 0, false);
    PlaceCaretAtIndex(index + n);
  } else {
    // The row must know which run holds the caret before it takes the text.
    row->SetCurrentRun(row->GetSentence(Text().CaretPos().run));
    row->InsertText(view, std::move(cells), 1, 0);
    Text().Reflow(view, Text().CaretPos().row, false);
  }
  if (!Text().IsChained()) Text().RefreshCaret(view);
}

void CTextEditor::InsertTab(CViewServices* view) {
  std::string spaces;
  for (int k = 0; k < kTabSpaces; ++k) spaces.append(" \0", 2);
  // The tab is typed as four spaces, so undo, overwriting and revision marks work as for other
  // typed text.
  Text().InsertText(view, spaces);
}

void CTextEditor::BreakParagraph(CViewServices* view) {
  if (!Text().IsActive()) return;
  RecordUndoSnapshot(view);
  if (Text().LaidRows().empty()) {
    Text().StartText(view, std::string());
    Text().Reflow(view, 0, false);
    Text().InvalidateSelf(view);
    Text().RefreshCaret(view);
    return;
  }
  if (Text().HasNonEmptySelection()) {
    Text().DeleteSelectedText(view);
    Text().Reflow(view, 0, false);
  }
  // Read after the selection is gone, so the new paragraph copies the one where the caret ended
  // up; only the first-line indent is replaced by the shared value.
  RowAttrib para = ParaFormatAt(Text().CaretPos());
  para.m_nFirstIndent = NewParagraphIndent();
  const int index = Text().PosToIndex(Text().CaretPos());
  Text().InsertFormattedText(view, Text().CaretPos(), std::string(1, char(kCarriageReturn)), para,
                             CharFormatAt(Text().CaretPos()));
  Text().Reflow(view, 0, false);
  // The caret goes behind the new mark: a break at index 6 puts the mark in bytes 6 to 8 and the
  // caret at 8.
  PlaceCaretAtIndex(index + kCellBytes);
  Text().CaretMoved(view);
  if (view != nullptr) view->SetModified();
}

// Shared start of both delete keys. Returns -1 when there is no run at the caret, 1 when a
// selection was deleted and the key has done its work, and 0 when the caller still has to delete
// one character.
int CTextEditor::BeginCharDeletion(CViewServices* view) {
  CTextRow* row = Text().GetCurrentRow();
  if (row == nullptr || row->GetSentence(Text().CaretPos().run) == nullptr) return -1;
  RecordUndoSnapshot(view);
  if (!Text().HasNonEmptySelection()) return 0;
  Text().DeleteSelectedText(view);
  Text().Reflow(view, Text().CaretPos().row, false);
  return 1;
}

void CTextEditor::DeleteNextChar(CViewServices* view) {
  const int begun = BeginCharDeletion(view);
  if (begun < 0) return;
  if (begun == 0 && Text().CaretPos() >= Text().GetEndPos()) {
    CTextObj* next = Text().IsChained() ? CTextLayout(Text()).GetNextLink() : nullptr;
    // At the end of this text the key acts on the first character of the next linked text,
    // provided that text holds rows. The caret is handed over first because the deletion works at
    // the caret of the text it is called on.
    if (next == nullptr || !next->HoldsRows()) return;
    CTextCaret(Text()).HandCaretTo(view, next, TextPos{0, 0, 0});
    next->DeleteNextChar(view);
    return;
  }
  if (begun == 0) {
    const int index = Text().PosToIndex(Text().CaretPos());
    Text().DeleteIndexRange(view, index, index + kCellBytes);
    PlaceCaretAtIndex(index);
    Text().Reflow(view, Text().CaretPos().row, false);
  }
  Text().InvalidateSelf(view);
  Text().CaretMoved(view);
}

void CTextEditor::DeletePrevChar(CViewServices* view) {
  const int begun = BeginCharDeletion(view);
  if (begun < 0) return;
  if (begun == 0) {
    const int index = Text().PosToIndex(Text().CaretPos());
    if (index < kCellBytes) {
      // With no character before the caret, the deletion moves to the end of the previous linked
      // text; without one the key does nothing.
      CTextObj* previous = Text().m_nChainId > 0 ? CTextLayout(Text()).GetPrevLink() : nullptr;
      if (previous == nullptr) return;
      CTextCaret(Text()).HandCaretTo(view, previous, previous->GetEndPos());
      previous->DeletePrevChar(view);
      return;
    }
    // A paragraph mark goes too, which joins the paragraph with the one before.
    Text().DeleteIndexRange(view, index - kCellBytes, index);
    // Placed twice: first so that Reflow starts from the right row, then again because Reflow may
    // move the cell to another row. From index 8, bytes 6 to 8 go and the caret ends at 6.
    PlaceCaretAtIndex(index - kCellBytes);
    Text().Reflow(view, std::max(0, Text().CaretPos().row), false);
    PlaceCaretAtIndex(index - kCellBytes);
  }
  Text().InvalidateSelf(view);
  Text().CaretMoved(view);
}

void CTextEditor::OnKeyDown(CViewServices* view, UINT key, UINT, UINT) {
  switch (key) {
    case VK_BACK: Text().DeletePrevChar(view); break;
    case VK_TAB: Text().InsertTab(view); break;
    case VK_RETURN: Text().BreakParagraph(view); break;
    case VK_SHIFT: Text().BeginShiftSelect(); break;
    case VK_END:
      Text().ClearSelectionMarks(view, true);
      Text().MoveToRowEnd(view);
      break;
    case VK_HOME:
      Text().ClearSelectionMarks(view, true);
      Text().MoveToRowStart(view);
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      Text().ClearSelectionMarks(view, true);
      if (key == VK_LEFT) Text().MoveCaretLeft(view);
      if (key == VK_UP) Text().MoveCaretUp(view);
      if (key == VK_RIGHT) Text().MoveCaretRight(view);
      if (key == VK_DOWN) Text().MoveCaretDown(view);
      break;
    case VK_DELETE: Text().DeleteNextChar(view); break;
    // An unhandled key returns here and leaves the typing format alone; after a handled one the
    // format is taken again from the run now at the caret.
    default: return;
  }
  TakeTypingFormatAtCaret();
}

int16_t GetParagraphBreakIndent() { return NewParagraphIndent(); }

// Affects later paragraph breaks in every text of the process; paragraphs already made keep their
// indent.
void SetParagraphBreakIndent(int16_t indent) { NewParagraphIndent() = indent; }
