// Placing rows around page objects that wrap text, and the line-break rules
// between a filled row and the text that follows it.

#include <algorithm>
#include <iterator>

#include "base/CellText.h"
#include "model/TablePage.h"
#include "text/CellMeter.h"
#include "text/RunCompare.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"

namespace {

// Cell codes (first byte + 256 x second byte) that may not start a line.
constexpr uint16_t kNoLineStart[] = {
    '!', ',', '.', ':', ';', '?', '%', ')', ']', '}',
    0xA2A1, 0xA3A1, 0xAFA1, 0xB1A1, 0xB3A1, 0xB5A1, 0xB7A1, 0xB9A1, 0xBBA1, 0xBDA1,
    0xBFA1, 0xA1A3, 0xACA3, 0xAEA3, 0xBAA3, 0xBBA3, 0xBFA3, 0xA9A3, 0xDDA3, 0xFDA3};
// ... and that may not end one.
constexpr uint16_t kNoLineEnd[] = {'(', '[', '{', 0xAEA1, 0xB0A1, 0xB2A1, 0xB4A1, 0xB6A1,
                                   0xB8A1, 0xBAA1, 0xBCA1, 0xBEA1, 0xA8A3, 0xDBA3, 0xFBA3};

// Rows are stacked below one another and cut into free segments around page objects, and text is
// moved over the break between two neighbouring rows when a rule forbids that break. PlaceRow does
// the geometry and answers 0 when the row does not fit. ApplyLineBreakRules drives the three break
// rules, which pick their runs through RuleTail and RuleHead and shift whole two-byte cells
// through MoveTail. LineBreakRulesMayMove asks the same questions without changing a row.
bool InList(const uint16_t* first, const uint16_t* last, uint16_t code) { return std::find(first, last, code) != last; }
bool IsNoLineStart(uint16_t code) { return InList(std::begin(kNoLineStart), std::end(kNoLineStart), code); }
bool IsNoLineEnd(uint16_t code) { return InList(std::begin(kNoLineEnd), std::end(kNoLineEnd), code); }

// ASCII letters and digits alone count as word characters; a cell with a nonzero second byte gives
// a code above 'z' and fails.
bool IsWordCode(uint16_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9');
}

// Touching edges do not overlap: a row from 10 to 20 is clear of an object that starts at 20.
bool Overlaps(int top, int bottom, const CRect& r) { return top < r.bottom && r.top < bottom; }

// The rules look at the last run of the line and the first run of the next row.
CSentence* RuleTail(CTextRow& line) {
  CSentence* run = line.GetSentence(line.GetRunCount() - 1);
  // An inline object has no text to move, and a run under two bytes holds no complete cell to
  // test.
  if (run == nullptr || run->GetInlineObject() != nullptr || run->GetSenLength() < 2) return nullptr;
  return run;
}

CSentence* RuleHead(CTextRow& next) {
  CSentence* run = next.GetSentence(0);
  if (run == nullptr || run->GetInlineObject() != nullptr || run->GetSenLength() < 2) return nullptr;
  // Nothing crosses a paragraph mark: the text before it belongs to another
  // paragraph, and the mark must stay at the front of its run.
  if (run->IsParagraphMark()) return nullptr;
  return run;
}

// Moves the last `nByte` bytes of the line's last run to the front of the
// next row. False when nothing may move.
bool MoveTail(CTextRow& line, CTextRow& next, int nByte) {
  CSentence* tail = line.GetSentence(line.GetRunCount() - 1);
  CSentence* head = next.GetSentence(0);
  if (tail == nullptr || nByte <= 0) return false;
  const int length = tail->GetSenLength();
  nByte = std::min(nByte, length);
  if (nByte == length) {
    // A single one-cell run stays, or the line would be left without text. KeepWordTogether makes
    // its own check before it moves a longer run that is alone on its line.
    if (line.GetRunCount() == 1 && length == 2) return false;
    CSentence* before = line.PrevRun(tail);
    // The run before takes over the width of the removed one, so the line keeps its free segment:
    // 0 to 300 followed by 300 to 420 becomes 0 to 420. A gap between them belongs to a wrapped
    // object and must stay free, so runs that do not touch are left alone.
    if (before != nullptr && before->GetRight() == tail->GetLeft()) {
      const CRect b = before->GetRect();
      before->SetRectDirect(b.left, b.top, b.right + tail->GetRect().Width(), b.bottom);
    }
    std::unique_ptr<CSentence> moved = line.RemoveRun(tail, false);
    // Equal formats are merged into the next row's first run; otherwise the removed run itself
    // passes to the next row, which then owns it.
    if (head != nullptr && SameRunFormat(*moved, *head)) {
      head->SetSenText(moved->GetSenText() + head->GetSenText());
    } else {
      next.PrependRun(std::move(moved));
    }
    return true;
  }
  const std::string& text = tail->GetSenText();
  // The part is copied out before the tail is shortened. For 8 bytes and `nByte` 4, the tail keeps
  // bytes 0 to 3 and bytes 4 to 7 move.
  std::string part = text.substr(size_t(length - nByte));
  tail->SetSenText(text.substr(0, size_t(length - nByte)));
  if (head != nullptr && SameRunFormat(*tail, *head)) {
    head->SetSenText(part + head->GetSenText());
  } else {
    // The new run keeps the tail's character format and single-byte flag, so the moved text does
    // not take on the look of the next row. Its rectangle is still empty.
    auto run = std::make_unique<CSentence>(nullptr, &next, CRect(), std::move(part), tail->GetCharFormat());
    run->SetSingleByteFlag(tail->GetSingleByteFlag());
    next.PrependRun(std::move(run));
  }
  return true;
}

}  // namespace

// Works in coordinates relative to the text object. The row goes directly under the one above, or
// at the top margin for index 0, so the rows above must already be placed. A result of 0 leaves
// the row at the position that did not fit.
int CTextLayout::PlaceRow(CViewServices*, int index, CTextRow* row) {
  if (row == nullptr) return 0;
  row->SetClipped(0);
  const int width = row->GetRect().Width();
  const int height = row->GetRect().Height();
  const int left = Text().TextBox().m_nLeftMargin;
  const CTextRow* above = index > 0 ? Text().GetRow(index - 1) : nullptr;
  int top = above != nullptr ? above->GetBottom() : Text().TextBox().m_nTopMargin;
  row->SetRectDirect(left, top, left + width, top + height);
  if (row->GetBottom() > GetBandBottom()) return 0;
  // Text inside a parent object, or without a page, is not wrapped around page objects.
  if (Text().GetParent() != nullptr) return 1;

  const CTablePage* page = Text().GetPage();
  if (page == nullptr) return 1;
  struct CWrap {
    CRect rect;
    int mode;
  };
  std::vector<CWrap> wraps;
  const int innerRight = Text().m_rect.Width() - Text().TextBox().m_nRightMargin;
  for (const auto& obj : page->Objects()) {
    if (obj.get() == &Text() || obj->GetWrapType() == kWrapNone) continue;
    CRect r = obj->GetWrapRect();
    // Wrap rectangles come in page coordinates and are shifted to the object's origin. Objects
    // entirely left or right of the text area are dropped here.
    r.OffsetRect(-Text().m_rect.left, -Text().m_rect.top);
    if (r.right > left && r.left < innerRight) wraps.push_back({r, obj->GetWrapType()});
  }
  if (wraps.empty()) return 1;

  const int textWidth = Text().GetTextWidth();
  // Objects that fill the line push the row below them; one can push it
  // into another, so the pass repeats until the row stays. The guard keeps a
  // damaged file's huge object from holding the program.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    // Each move puts the row's top at the bottom of an object it overlapped, so the row can only
    // go down and the loop ends. It restarts because the new position may hit an object already
    // passed.
    for (bool moved = true; moved;) {
      moved = false;
      for (const CWrap& w : wraps) {
        const bool across = w.mode == kWrapTopBottom || (w.rect.left <= left && w.rect.right >= innerRight);
        if (!across || !Overlaps(row->GetTop(), row->GetBottom(), w.rect)) continue;
        top = std::max(row->GetTop(), w.rect.bottom);
        row->SetRectDirect(left, top, left + width, top + height);
        moved = true;
      }
    }
    // Unlike the first band check, this one applies to chained text alone; free text may be pushed
    // past the band by wrapped objects.
    if (Text().IsChained() && row->GetBottom() > GetBandBottom()) return 0;
    // Segments are measured from the left margin; rows from the object's top.
    for (const CWrap& w : wraps) {
      const bool across = w.mode == kWrapTopBottom || (w.rect.left <= left && w.rect.right >= innerRight);
      if (across || !Overlaps(row->GetTop(), row->GetBottom(), w.rect)) continue;
      const int oLeft = w.rect.left - left;
      const int oRight = w.rect.right - left;
      // The index advances only when a run stays: after a removal the next run has moved into
      // place `i`.
      for (int i = 0; i < row->GetRunCount();) {
        CSentence* s = row->GetSentence(i);
        const CRect sr = s->GetRect();
        if (oRight <= sr.left || oLeft >= sr.right) {
          ++i;
          continue;
        }
        row->SetClipped(1);
        // The object covers the whole run, so no segment is left of it.
        if (oLeft <= sr.left && oRight >= sr.right) {
          row->RemoveRunAt(i, true);
          continue;
        }
        if (oLeft <= sr.left) {
          // The object covers the run's left end. Text may stand only to the left of it in this
          // mode, and nothing is left there, so the run goes; otherwise it starts at the object's
          // right edge.
          if (w.mode == kWrapLeftSide) {
            row->RemoveRunAt(i, true);
            continue;
          }
          s->SetRectDirect(oRight, sr.top, sr.right, sr.bottom);
        } else if (oRight >= sr.right) {
          if (w.mode == kWrapRightSide) {
            row->RemoveRunAt(i, true);
            continue;
          }
          s->SetRectDirect(sr.left, sr.top, oLeft, sr.bottom);
        } else if (w.mode == kWrapBothSides) {
          s->SetRectDirect(sr.left, sr.top, oLeft, sr.bottom);
          // An object from 300 to 500 splits a run from 0 to 1000 into 0 to 300 and 500 to 1000.
          // The extra step skips the new right part for this object; the objects after it still
          // test it.
          row->InsertRunAt(i + 1,
                           std::make_unique<CSentence>(nullptr, row, CRect(oRight, sr.top, sr.right, sr.bottom)));
          ++i;
        } else if (w.mode == kWrapLeftSide) {
          s->SetRectDirect(sr.left, sr.top, oLeft, sr.bottom);
        } else if (w.mode == kWrapRightSide) {
          s->SetRectDirect(oRight, sr.top, sr.right, sr.bottom);
        } else if (w.mode == kWrapLargerSide) {
          // Equal sides go to the right. For a run from 0 to 1000 and an object from 300 to 500,
          // 300 is less than 500, so 500 to 1000 is kept.
          if (oLeft - sr.left > sr.right - oRight) {
            s->SetRectDirect(sr.left, sr.top, oLeft, sr.bottom);
          } else {
            s->SetRectDirect(oRight, sr.top, sr.right, sr.bottom);
          }
        }
        ++i;
      }
    }
    if (row->GetRunCount() > 0) return 1;
    row->SetClipped(0);
    // Objects have used up the whole row, so it moves down one starting row height, gets a fresh
    // run of full text width and is cut again at the new position.
    top = row->GetTop() + CTextObj::kStartRowHeight;
    row->SetRectDirect(left, top, left + width, top + height);
    if (Text().IsChained() && row->GetBottom() > GetBandBottom()) return 0;
    row->AppendRun(std::make_unique<CSentence>(nullptr, row, CRect(0, 0, textWidth, CTextObj::kStartRowHeight)));
  }
  return 1;
}

int CTextLayout::KeepWordTogether(CViewServices*, CTextRow& line, CTextRow& next) {
  CSentence* tail = RuleTail(line);
  CSentence* head = RuleHead(next);
  if (tail == nullptr || head == nullptr) return 0;
  const std::string& text = tail->GetSenText();
  const size_t length = text.size() & ~size_t(1);
  // A word is broken only when there are word characters on both sides of the break.
  if (!IsWordCode(CellCode(text, length - 2)) || !IsWordCode(CellCode(head->GetSenText(), 0))) return 0;
  // Walks back cell by cell to the start of the word, within the last run. With "A cd" before
  // "ef", `begin` goes from 8 to 4, and the 4 bytes of "cd" move to give "cdef".
  size_t begin = length;
  while (begin >= 2 && IsWordCode(CellCode(text, begin - 2))) begin -= 2;
  // A word that fills a line's only run, apart from a leading paragraph mark, stays broken; moving
  // it would leave the line without text.
  const size_t textStart = tail->IsParagraphMark() ? 2 : 0;
  if (line.GetRunCount() == 1 && begin <= textStart) return 0;
  return MoveTail(line, next, int(length - begin)) ? 1 : 0;
}

int CTextLayout::AvoidLineStartPunct(CViewServices*, CTextRow& line, CTextRow& next) {
  CSentence* tail = RuleTail(line);
  CSentence* head = RuleHead(next);
  if (tail == nullptr || head == nullptr) return 0;
  // Instead of pulling the punctuation back into a full line, the line's last cell goes down to
  // stand before it.
  if (!IsNoLineStart(CellCode(head->GetSenText(), 0))) return 0;
  // A paragraph mark stays at the front of its line.
  if (tail->GetSenLength() == 2 && tail->IsParagraphMark()) return 0;
  return MoveTail(line, next, 2) ? 1 : 0;
}

int CTextLayout::AvoidLineEndPunct(CViewServices*, CTextRow& line, CTextRow& next) {
  CSentence* tail = RuleTail(line);
  CSentence* head = RuleHead(next);
  if (tail == nullptr || head == nullptr) return 0;
  const std::string& text = tail->GetSenText();
  // Rounds an odd length down to whole cells and reads the last one; an opening bracket there
  // moves down to the text it opens.
  if (!IsNoLineEnd(CellCode(text, (text.size() & ~size_t(1)) - 2))) return 0;
  return MoveTail(line, next, 2) ? 1 : 0;
}

bool CTextLayout::LineBreakRulesMayMove(const CSentence& tail, const CSentence& head) {
  if (tail.GetInlineObject() != nullptr || head.GetInlineObject() != nullptr) return false;
  if (tail.GetSenLength() < 2 || head.GetSenLength() < 2 || head.IsParagraphMark()) return false;
  const std::string& text = tail.GetSenText();
  const uint16_t last = CellCode(text, (text.size() & ~size_t(1)) - 2);
  const uint16_t first = CellCode(head.GetSenText(), 0);
  // Says that a move is possible, not certain: the rules can still refuse, for instance when the
  // line holds a single cell.
  return (IsWordCode(last) && IsWordCode(first)) || IsNoLineStart(first) || IsNoLineEnd(last);
}

int CTextLayout::ApplyLineBreakRules(CViewServices* view, int rowIndex) {
  CTextRow* line = Text().GetRow(rowIndex);
  CTextRow* next = Text().GetRow(rowIndex + 1);
  if (line == nullptr || next == nullptr) return 0;
  // Empty runs go first, since an empty last run would make RuleTail answer null and switch the
  // rules off. Running backwards keeps the remaining indexes valid, and a touching neighbour takes
  // over the width.
  for (int i = line->GetRunCount() - 1; i >= 0; --i) {
    CSentence* run = line->GetSentence(i);
    if (!run->GetSenText().empty() || run->GetInlineObject() != nullptr) continue;
    CSentence* before = line->GetSentence(i - 1);
    if (before != nullptr && before->GetRight() == run->GetLeft()) {
      const CRect b = before->GetRect();
      before->SetRectDirect(b.left, b.top, b.right + run->GetRect().Width(), b.bottom);
    }
    line->RemoveRunAt(i, true);
  }
  int moved = 0;
  // A moved cell may itself be barred from starting a line, so the rules repeat. With "A B,"
  // before ")", the comma moves, then "B", leaving "A " and "B,)". Each repeat has taken a cell
  // from the line, so the loop ends.
  for (;;) {
    moved |= KeepWordTogether(view, *line, *next);
    const int start = AvoidLineStartPunct(view, *line, *next);
    moved |= start;
    if (start == 0) break;
  }
  moved |= AvoidLineEndPunct(view, *line, *next);
  // Moved text changes what the line's runs hold, so they are laid out again; the next row is not
  // laid out here.
  if (moved != 0) line->LayoutRuns(view, false);
  return moved;
}
